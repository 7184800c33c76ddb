#pragma once

#include <QMainWindow>

// The YF line reports no self-check values: its main window has no read-out for them.
class SelfCheckDisplay : public QMainWindow {
public:
    using QMainWindow::QMainWindow;
};
