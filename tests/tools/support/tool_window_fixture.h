#pragma once

#include <QAction>
#include <QSettings>
#include <QStatusBar>
#include <QtTest>
#include <memory>

#include "tool_test_support.h"
#include "widget_lookup.h"

// What a window test of either tool build stands on: an empty settings store, message boxes
// and file dialogs answered, and the build's window, built on demand.
template <typename Window>
class ToolWindowFixture {
protected:
    std::unique_ptr<RecordedPrompts> prompts;
    std::unique_ptr<FileChoice> files;
    std::unique_ptr<Window> window;

    static QSettings Store() {
        return QSettings(QStringLiteral("ConfigParameters"), QStringLiteral("Save"));
    }
    static QString Zh(const char* text) { return QString::fromUtf8(text); }

    void SetUpFixture() {
        Store().clear();
        prompts.reset(new RecordedPrompts);
        files.reset(new FileChoice);
    }
    void TearDownFixture() {
        window.reset();
        files.reset();
        prompts.reset();
    }

    void Start() {
        window.reset(new Window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    template <typename T>
    T* W(const char* name) {
        return Child<T>(*window, name);
    }
    QAction* A(const char* name) { return FindAction(window.get(), QString::fromLatin1(name)); }
    QString Status() { return window->statusBar()->currentMessage(); }
};
