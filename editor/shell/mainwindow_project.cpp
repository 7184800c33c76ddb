// Saving and opening project files.
#include "mainwindow.h"

void MainWindow::openfile() {}

void MainWindow::savefile() {}

void MainWindow::OpenProject() {}
