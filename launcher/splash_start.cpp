#include "splash_start.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSplashScreen>
#include <QTimer>

std::unique_ptr<QWidget> ShowWindowAfterSplash(
    QSplashScreen& splash, const std::function<std::unique_ptr<QWidget>()>& buildWindow,
    qint64 minimumMs) {
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QWidget> window = buildWindow();
    // Sleeps in the event loop until the time is up rather than spinning a core.
    for (qint64 remainingMs = minimumMs - timer.elapsed(); remainingMs > 0;
         remainingMs = minimumMs - timer.elapsed()) {
        QEventLoop wait;
        QTimer::singleShot(static_cast<int>(remainingMs), Qt::PreciseTimer, &wait,
                           &QEventLoop::quit);
        wait.exec();
    }
    splash.close();
    window->show();
    return window;
}
