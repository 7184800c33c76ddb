#include <QGuiApplication>
#include <QTextStream>

#include "stage_files.h"

// launcher-stage-files <folder>: writes the launcher's pictures, information texts and
// manuals into <folder>. Draws off screen, so it runs without a display.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (app.arguments().size() != 2) {
        err << "usage: launcher-stage-files <folder>\n";
        return 2;
    }
    StageFiles files(app.arguments().at(1));
    if (files.WriteAll()) return 0;
    for (const QString& error : files.errors()) err << error << '\n';
    return 1;
}
