/*
 * Helpers for the tool window tests: an answerer that is the installed file-name answerer from its
 * construction to its destruction, lookups of parentless widgets and of actions by object name,
 * and a step that picks a serial port through the settings dialog.
 */
#include "tool_test_support.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QtTest>

FileChoice::FileChoice() { InstallFileNameAnswerer(this); }

FileChoice::~FileChoice() { InstallFileNameAnswerer(nullptr); }

// Records each request in order and returns the current `next`, so a test sets `next` before the
// action that asks.
QString FileChoice::answer(const FileNameRequest& request) {
    requests << request;
    return next;
}

QWidget* TopLevelWidget(const QString& objectName) {
    // Returns the first widget with that name, or nullptr when none has it.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == objectName) return w;
    }
    return nullptr;
}

QAction* FindAction(QMainWindow* window, const QString& name) {
    return window->findChild<QAction*>(name);
}

void ChooseSerialPort(QMainWindow* window, const QString& path) {
    FindAction(window, QStringLiteral("Configure"))->trigger();
    QWidget* dialog = TopLevelWidget(QStringLiteral("SettingsDialog"));
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    auto* ports = dialog->findChild<QComboBox*>(QStringLiteral("serialPortInfoListBox"));
    // Clearing first makes the typed path replace the list's editable text rather than add to it.
    ports->lineEdit()->clear();
    QTest::keyClicks(ports->lineEdit(), path);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Enter")), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
}
