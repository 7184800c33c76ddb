// libFuzzer target: any file opened as a project, in each editor build. A file the reader takes
// has its list values corrected as the window corrects them, after which nothing is left to
// correct; it must load, draw and save back to a file the reader takes again with the same
// values. The sanitizers catch overflowing geometry. The seeds beside the real project files
// are made by make_project_seeds.py.

#include <cstdlib>

#include "fuzz_reach.h"
#include "outline_geometry.h"
#include "project_file.h"

namespace {
void Check(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzReach::Expect({"project", "list-value correction"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    std::optional<ProjectFile::Content> content = ProjectFile::Decode(bytes);
    if (!content) return 0;
    FuzzReach::Reached("project");
    // The editor may hold values its lists lack too (a scanner's -1, say): here the file's own.
    SENSOR_PARA held;
    for (int i = 0; i < SENSOR_PARA::Count && i < content->sensorSetting.size(); ++i) {
        held.at(i) = content->sensorSetting[i];
    }
    AreaCaseData model;
    ProjectFile::ApplyCases(content->cases, model.areas);
    const QList<AreaCaseRecord> heldAreas = model.areas;
    if (!ProjectFile::CorrectListValues(*content, held, heldAreas).isEmpty()) {
        FuzzReach::Reached("list-value correction");
    }
    Check(ProjectFile::CorrectListValues(*content, held, heldAreas).isEmpty());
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
