// libFuzzer target: any file found as a settings store at start, read as the editor's store
// and as the store the tools and the launcher share, and taken through RestoreStoredLayouts
// with the layout checks the programs make.
// The seeds are made by make_store_seeds.py: stores as the programs write them, and damaged
// ones.

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QSplitter>
#include <QTemporaryDir>

#include "editor_settings_store.h"
#include "frame_on_screen.h"
#include "fuzz_reach.h"
#include "stored_layout.h"
#include "tool_settings_store.h"

namespace {
struct StoredLayouts {
    EditorSettingsStore::Values editor;
    ToolSettingsStore::Values tool;
    bool editorGeometry = false;
    bool toolGeometry = false;
};

// Restores what the programs restore: a geometry cut to the screen and a window state that
// pass the checks, and splitter sizes that fit; true when the geometry was restored.
bool RestoreCheckedLayout(QMainWindow& window, const QByteArray& geometry,
                          const QByteArray& state) {
    const bool restored = RestoreGeometryOnScreen(&window, geometry);
    if (StoredLayout::IsSoundWindowState(state, 0)) window.restoreState(state, 0);
    return restored;
}

void RestoreCheckedSizes(QSplitter& splitter, const QByteArray& stored) {
    const std::optional<QList<int>> sizes = StoredLayout::SplitterSizes(stored, splitter.count());
    if (sizes) splitter.setSizes(*sizes);
}

// The programs' restore path at start: both stores read, and their layouts put on a window
// and on a splitter of two panes, as far as the checks let them through.
StoredLayouts RestoreStoredLayouts(QMainWindow& window, QSplitter& splitter) {
    StoredLayouts layouts;
    layouts.editor = EditorSettingsStore::Normalised(EditorSettingsStore::Read());
    layouts.tool = ToolSettingsStore::Read();
    layouts.editorGeometry =
        RestoreCheckedLayout(window, layouts.editor.geometry, layouts.editor.windowState);
    RestoreCheckedSizes(splitter, layouts.editor.splitter);
    RestoreCheckedSizes(splitter, layouts.editor.splitter2);
    layouts.toolGeometry =
        RestoreCheckedLayout(window, layouts.tool.geometry, layouts.tool.windowState);
    return layouts;
}

QString StorePath(const char* organisation, const char* application) {
    return QDir(qEnvironmentVariable("XDG_CONFIG_HOME"))
        .filePath(QString("%1/%2.conf").arg(organisation, application));
}

// Each store gets a newer time stamp, or the settings cache could keep the last one read.
void PlaceStore(const QString& path, const QByteArray& bytes) {
    static qint64 stamp = QDateTime::currentMSecsSinceEpoch();
    stamp += 1000;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    file.write(bytes);
    file.setFileTime(QDateTime::fromMSecsSinceEpoch(stamp), QFileDevice::FileModificationTime);
}

bool HoldsLayout(const QByteArray& geometry, const QByteArray& state) {
    return !geometry.isEmpty() || !state.isEmpty();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    static QApplication app(*argc, *argv);
    FuzzReach::Expect({"editor store layout", "tool store layout", "geometry restored"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    PlaceStore(StorePath(EditorSettingsStore::kOrganisation, EditorSettingsStore::kApplication),
               bytes);
    PlaceStore(StorePath(ToolSettingsStore::kOrganisation, ToolSettingsStore::kApplication), bytes);
    QMainWindow window;
    QSplitter splitter;
    splitter.addWidget(new QWidget);
    splitter.addWidget(new QWidget);
    const StoredLayouts layouts = RestoreStoredLayouts(window, splitter);
    const EditorSettingsStore::Values& editor = layouts.editor;
    if (HoldsLayout(editor.geometry, editor.windowState) || !editor.splitter.isEmpty() ||
        !editor.splitter2.isEmpty())
        FuzzReach::Reached("editor store layout");
    if (HoldsLayout(layouts.tool.geometry, layouts.tool.windowState))
        FuzzReach::Reached("tool store layout");
    if (layouts.editorGeometry || layouts.toolGeometry) FuzzReach::Reached("geometry restored");
    return 0;
}
