#pragma once

#include <QAction>
#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QSettings>
#include <QStatusBar>
#include <memory>

#include "editor_records.h"
#include "editor_resources.h"
#include "ethernet_discovery.h"
#include "mainwindow.h"
#include "recorded_prompts.h"
#include "widget_lookup.h"

// A fresh main window over fresh shared records, with every message box answered by the
// test. Discovery finds no local address, so building the window sends no datagram.
struct MainWindowFixture {
    RecordedPrompts prompts;
    std::unique_ptr<MainWindow> window;

    MainWindowFixture() {
        InitEditorResources();
        EthernetDiscovery::SetAddressLookup([] { return QList<QHostAddress>(); });
        QSettings("DorozIdiDivuro", "Parameters").clear();
        areaCaseData = AreaCaseData();
        scanDataBuffers = ScanDataBuffers();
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
