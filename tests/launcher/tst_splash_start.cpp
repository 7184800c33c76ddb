/*
 * Checks ShowWindowAfterSplash, which builds a window while a splash screen is up and keeps the
 * splash for at least kMinimumSplashMs. Start shows a splash and queues a zero-delay timer that
 * fires only when events are processed. It then times wall and process CPU across the call, with a
 * build that sleeps buildMs. A quick build must wait out the rest in the event loop, and a slow
 * one must close the splash without entering it.
 */
#include <QElapsedTimer>
#include <QSplashScreen>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <ctime>

#include "splash_start.h"

class TestSplashStart : public QObject {
    Q_OBJECT

    struct Run {
        bool splashShownDuringBuild = false;
        bool eventsProcessed = false;
        qint64 elapsedMs = 0;
        qint64 cpuMs = 0;  // the process's processor time meanwhile
        bool splashVisibleAfter = true;
        bool windowVisibleAfter = false;
    };

    // Counts every thread of the process; e.g. 1 s and 250000000 ns give 1250 ms.
    static qint64 ProcessCpuMs() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
    }

    Run Start(int buildMs) {
        Run run;
        QPixmap picture(64, 32);
        picture.fill(Qt::darkBlue);
        QSplashScreen splash(picture);
        splash.show();
        // Fires only if the wait loop processes events.
        QTimer::singleShot(0, [&run] { run.eventsProcessed = true; });
        QElapsedTimer clock;
        clock.start();
        const qint64 cpuBefore = ProcessCpuMs();
        std::unique_ptr<QWidget> window = ShowWindowAfterSplash(splash, [&] {
            // Read inside the build, so it shows the splash was up before building began.
            run.splashShownDuringBuild = splash.isVisible();
            // Sleeping uses no CPU, so cpuMs measures only the wait.
            QThread::msleep(buildMs);
            return std::make_unique<QWidget>();
        });
        run.elapsedMs = clock.elapsed();
        run.cpuMs = ProcessCpuMs() - cpuBefore;
        run.splashVisibleAfter = splash.isVisible();
        run.windowVisibleAfter = window->isVisible();
        return run;
    }

private slots:
    void quickBuildKeepsSplashForTwoSeconds() {
        // A 300 ms build leaves most of kMinimumSplashMs to be waited out after building.
        const Run run = Start(300);
        QVERIFY(run.splashShownDuringBuild);
        QVERIFY2(run.elapsedMs >= kMinimumSplashMs, qPrintable(QString::number(run.elapsedMs)));
        QVERIFY(run.eventsProcessed);
        // The wait sleeps in the event loop: a spinning wait burns the whole 1.7 s.
        QVERIFY2(run.cpuMs < kMinimumSplashMs / 4, qPrintable(QString::number(run.cpuMs)));
        QVERIFY(!run.splashVisibleAfter);
        QVERIFY(run.windowVisibleAfter);
    }

    void slowBuildClosesSplashAtOnce() {
        // 100 ms past the minimum, so no wait remains and the queued timer must stay unfired.
        const Run run = Start(kMinimumSplashMs + 100);
        QVERIFY(run.splashShownDuringBuild);
        QVERIFY(!run.eventsProcessed);
        QVERIFY(!run.splashVisibleAfter);
        QVERIFY(run.windowVisibleAfter);
    }
};

QTEST_MAIN(TestSplashStart)
#include "tst_splash_start.moc"
