// The switch between Chinese and English texts.
#include "mainwindow.h"

void MainWindow::LanguageToEnglish() {}

void MainWindow::LanguageToChinese() {}
