#pragma once
// The source folder and the build folder of the tree a test belongs to. The build passes
// them in the test's environment rather than in its compiled code, so a test's objects are
// the same in every clone and the compiler cache serves a fresh clone's build.
#include <QDir>
#include <QString>
#include <QtGlobal>

namespace SuiteDirs {

inline QString FromEnvironment(const char* variable) {
    const QString dir = qEnvironmentVariable(variable);
    if (dir.isEmpty()) qFatal("%s is not set: run the test through ctest", variable);
    return dir;
}

// `relative` in the source folder.
inline QString SourcePath(const QString& relative) {
    return FromEnvironment("SUITE_SOURCE_DIR") + "/" + relative;
}

// test-artifacts/<name> in the build folder, where a test leaves what a person may want to
// look at after the run (pictures, logs); the folder is made when missing.
inline QString ArtifactPath(const QString& name) {
    const QString dir = FromEnvironment("SUITE_BINARY_DIR") + "/test-artifacts";
    QDir().mkpath(dir);
    return dir + "/" + name;
}

}  // namespace SuiteDirs
