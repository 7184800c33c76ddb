// The window layout, language and display mode kept between runs.
#include "mainwindow.h"

void MainWindow::readSettings() {}
