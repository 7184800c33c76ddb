#include <QApplication>
#include <QPixmap>
#include <QSplashScreen>

#include "launcher_texts.h"
#include "mainwindow.h"
#include "regular_file.h"
#include "splash_start.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QPixmap pixmap(IsRegularFile(kSplashPicture) ? kSplashPicture : QString());
    QSplashScreen splash(pixmap);
    splash.show();
    std::unique_ptr<QWidget> window =
        ShowWindowAfterSplash(splash, [] { return std::make_unique<MainWindow>(); });
    const int result = app.exec();
    // The window's destructor writes the settings; it goes before the splash and the app.
    window.reset();
    return result;
}
