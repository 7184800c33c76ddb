#include "splash_start.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSplashScreen>

std::unique_ptr<QWidget> ShowWindowAfterSplash(
    QSplashScreen& splash, const std::function<std::unique_ptr<QWidget>()>& buildWindow,
    qint64 minimumMs) {
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QWidget> window = buildWindow();
    while (timer.elapsed() < minimumMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    splash.close();
    window->show();
    return window;
}
