// libFuzzer target: any file opened as a project. A file the reader takes must load, draw and
// save back to a file the reader takes again; the sanitizers catch overflowing geometry.

#include <cstdlib>

#include "outline_geometry.h"
#include "project_file.h"

namespace {
void Check(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const std::optional<ProjectFile::Content> content = ProjectFile::Decode(bytes);
    if (!content) return 0;
    AreaCaseData model;
    ProjectFile::ApplyCases(content->cases, model.areas);
    const QSizeF extent(120000, 120000);
    for (const ProjectFile::CaseEntry& entry : content->cases) {
        for (int output = 0; output < AreaCaseRecord::OutputCount; ++output) {
            OutputAreaOf(model.areas[entry.index], output, extent);
        }
    }
    const QByteArray saved =
        ProjectFile::Encode(content->deviceType, content->sensorSetting, model.areas);
    const std::optional<ProjectFile::Content> reread = ProjectFile::Decode(saved);
    Check(reread && reread->deviceType == content->deviceType &&
          reread->sensorSetting == content->sensorSetting);
    return 0;
}
