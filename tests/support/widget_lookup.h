#pragma once

#include <QWidget>

// Reaches a widget of a form by its object name; a missing one stops the test at once.
template <typename T>
T* Child(QWidget& window, const char* name) {
    T* widget = window.findChild<T*>(name);
    if (!widget) qFatal("no widget %s", name);
    return widget;
}
