#pragma once

#include <QStringList>

#include "about.h"

// The area editor's logo and About texts; the version and date are the build's.
About::Content EditorAboutContent();

// What each build writes in its About texts beyond version and date: its Chinese product line
// and the notes under the version line, in both languages (editor_release_notes.cpp).
struct EditorReleaseNotes {
    QString productChinese;
    QStringList chinese;
    QStringList english;
};
EditorReleaseNotes BuildReleaseNotes();
