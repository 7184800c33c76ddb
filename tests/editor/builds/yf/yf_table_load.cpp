// yf-table-load: the YF editor as area-editor-yf starts it, connected through its start
// dialog to the YF scanner at 127.0.0.1 (scanner-emulator --profile yf --tcp 8080
// --discovery tcp) and streaming, first with its data table in view, then with the table's
// dock closed from the View menu. For each phase it prints the CPU time the process took
// (utime + stime from /proc/self/stat, all threads) beside the wall time, and the load
// average. A program to run by hand, not a test:
//   yf-table-load [seconds per phase, default 20]
// It needs an X server and the emulator in a private network namespace, as
// measure_yf_table_cpu.sh beside it sets them up.
#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "create.h"
#include "editor_records.h"
#include "editor_resources.h"
#include "mainwindow.h"
#include "user_prompt.h"

namespace {

// The box that says the parameters arrived: the user presses OK.
struct PressOk : PromptAnswerer {
    QMessageBox::StandardButton answer(const PromptRequest&) override { return QMessageBox::Ok; }
};

double CpuSeconds() {
    QFile file("/proc/self/stat");
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray stat = file.readAll();
    // The fields after the command name, which ends at the last ')': utime and stime are
    // the 12th and 13th of them.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / sysconf(_SC_CLK_TCK);
}

QString LoadAverage() {
    QFile file("/proc/loadavg");
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(' ', 0, 2)
                                          : QString("?");
}

// Calls `then` once `ready` holds, looking every 100 ms; gives up with a message after `ms`.
void WhenReady(std::function<bool()> ready, int ms, const char* what, std::function<void()> then) {
    auto* timer = new QTimer(qApp);
    auto* elapsed = new QElapsedTimer;
    elapsed->start();
    QObject::connect(timer, &QTimer::timeout, [=] {
        if (ready()) {
            timer->deleteLater();
            delete elapsed;
            then();
        } else if (elapsed->elapsed() > ms) {
            std::fprintf(stderr, "yf-table-load: no %s after %d ms\n", what, ms);
            QCoreApplication::exit(1);
        }
    });
    timer->start(100);
}

struct Phase {
    QElapsedTimer wall;
    double cpu = 0;
    void Start() {
        cpu = CpuSeconds();
        wall.start();
    }
    void Report(const char* name) const {
        const double seconds = wall.elapsed() / 1000.0;
        const double used = CpuSeconds() - cpu;
        std::printf("%-13s cpu %6.2f s over wall %6.2f s = %5.1f %% of a core   load %s\n", name,
                    used, seconds, 100 * used / seconds, qPrintable(LoadAverage()));
        std::fflush(stdout);
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int phaseMs = 1000 * (argc > 1 ? QString(argv[1]).toInt() : 20);
    InitEditorResources();
    PressOk pressOk;
    InstallPromptAnswerer(&pressOk);
    MainWindow window;
    window.show();
    Create* start = window.StartDialog();
    start->show();
    auto* dock = window.findChild<QDockWidget*>("DataTableDock");
    dock->raise();  // in front where it shares a tab with the other docks
    QWidget* cells = window.findChild<QTableWidget*>("DataTableWidget")->viewport();
    const auto inView = [cells] { return !cells->visibleRegion().isEmpty(); };

    // The user picks the Ethernet tab, waits for the scanner to be listed and connects.
    start->findChild<QTabWidget*>("ConnecttabWidget")->setCurrentIndex(1);
    auto* scanners = start->findChild<QComboBox*>("comboBox_Ethernet");
    Phase shown;
    Phase closed;
    WhenReady(
        [scanners] { return scanners->count() > 0; }, 10000, "scanner listed",
        [&] {
            start->findChild<QPushButton*>("Button_Connect")->click();
            WhenReady(
                [] { return scanDataBuffers.sweepCount > 0; }, 30000, "sweep",
                [&] {
                    std::printf("streaming; table %s\n", inView() ? "in view" : "out of view");
                    QTimer::singleShot(2000, [&] {
                        shown.Start();
                        QTimer::singleShot(phaseMs, [&] {
                            shown.Report("table shown");
                            window.findChild<QAction*>("DataTable")->trigger();
                            std::printf("table %s\n", inView() ? "still in view" : "closed");
                            closed.Start();
                            QTimer::singleShot(phaseMs, [&] {
                                closed.Report("table closed");
                                const bool linked =
                                    window.findChild<QAction*>("DisConnection")->isEnabled();
                                std::printf("link %s, last sweep %d points\n",
                                            linked ? "open" : "closed", scanDataBuffers.sweepCount);
                                QCoreApplication::exit(linked ? 0 : 1);
                            });
                        });
                    });
                });
        });
    const int status = app.exec();
    InstallPromptAnswerer(nullptr);
    return status;
}
