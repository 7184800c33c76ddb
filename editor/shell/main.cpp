/*
 * Loads the resources before the window is built, then shows the window and its start dialog.
 */
#include <QApplication>

#include "create.h"
#include "editor_resources.h"
#include "mainwindow.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    InitEditorResources();
    MainWindow window;
    window.show();
    window.StartDialog()->show();
    return app.exec();
}
