#pragma once

#include <QAction>
#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QQueue>
#include <QSettings>
#include <QStringList>
#include <QStatusBar>
#include <memory>

#include "editor_records.h"
#include "editor_resources.h"
#include "editor_settings_store.h"
#include "ethernet_discovery.h"
#include "file_name_prompt.h"
#include "mainwindow.h"
#include "recorded_prompts.h"
#include "widget_lookup.h"

// Each test starts as a first run: an empty settings store and the records as built.
inline void StartAsFirstRun() {
    QSettings(EditorSettingsStore::kOrganisation, EditorSettingsStore::kApplication).clear();
    areaCaseData = AreaCaseData();
    scanDataBuffers = ScanDataBuffers();
}

// A fresh main window over fresh shared records, with every message box answered by the
// test. Discovery finds no local address, so building the window sends no datagram.
struct MainWindowFixture {
    RecordedPrompts prompts;
    std::unique_ptr<MainWindow> window;

    MainWindowFixture() {
        InitEditorResources();
        EthernetDiscovery::SetAddressLookup([] { return QList<QHostAddress>(); });
        StartAsFirstRun();
        window = std::make_unique<MainWindow>();
    }

    template <typename T>
    T* Form(const char* name) const {
        return Child<T>(*window, name);
    }
    QAction* Action(const char* name) const { return Form<QAction>(name); }
    QString Status() const { return Form<QStatusBar>("statusBar")->currentMessage(); }

    // The scene's item at stacking level `z` (6: scan outline, 5: intensity).
    QGraphicsItem* SceneItem(qreal z) const {
        for (QGraphicsItem* item : Form<QGraphicsView>("graphicsView")->scene()->items())
            if (item->zValue() == z) return item;
        return nullptr;
    }

    // Boxes shown with `title`.
    int PromptsTitled(const QString& title) const {
        int count = 0;
        for (const PromptRequest& request : prompts.requests) count += request.title == title;
        return count;
    }
    // No box with `title` has shown, also once a box still on its way has.
    bool NoBoxTitled(const QString& title) const {
        RecordedPrompts::LetPendingBoxesShow();
        return PromptsTitled(title) == 0;
    }
};

// The label shows the compiled-in picture.
inline bool ShowsPicture(const QLabel* label, const QString& picture) {
    const QPixmap shown = label->pixmap(Qt::ReturnByValue);
    return !shown.isNull() && shown.toImage() == QPixmap(picture).toImage();
}

// The top-level widget of type T (the dialogs have no parent).
template <typename T>
T* TopLevel() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (T* found = qobject_cast<T*>(widget)) return found;
    return nullptr;
}

// Stands in for the user at the file dialogs: records each request and answers with the next
// queued name (an empty one, a cancelled dialog, when none is queued).
class RecordingFileNames : public FileNameAnswerer {
public:
    RecordingFileNames() { InstallFileNameAnswerer(this); }
    ~RecordingFileNames() override { InstallFileNameAnswerer(nullptr); }
    QString answer(const FileNameRequest& request) override {
        asked.append(request);
        return names.isEmpty() ? QString() : names.dequeue();
    }
    QQueue<QString> names;
    QList<FileNameRequest> asked;
};
