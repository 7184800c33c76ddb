// Two read-alls in a row over Ethernet while the scan stream runs, with the window and the
// scanner on one core beside busy processes: each read-all ends with its completion or with
// exactly one warning, and the test ends in bounded time however the window fares. Compiled
// once for each build that streams; EMULATOR_PROFILE names the emulator's line.
//
// It takes minutes and hangs on the machine's load, so it runs only on request (ctest label
// busy_core). Every fault its rows caught fails a deterministic test in the test command:
//  - a stream backlog read whole, each arrival taking longer the further the window falls
//    behind: streamBacklogIsReadWithinTheBound (tst_serial_comm, tst_nav_link,
//    tst_yf_serial_comm);
//  - a read-all that finds the link awaiting the simulation poll's reply leaving the stream on
//    through its chunks: busyTransferStopsTheStreamFirst (tst_serial_comm_transfer,
//    tst_nav_link, tst_yf_serial_comm) and tst_starved_read_all_* (base, nav, yf);
//  - bytes that arrive while a box or the progress dialog runs the event loop inside the
//    receive routine left unread, a UDP socket silent for good:
//    bytesArrivingInsideTheReceiveRoutineAreRead (tst_serial_comm).

#include <QAction>
#include <QProcess>
#include <QtTest>
#include <memory>

#include "editor_build.h"
#include "event_wait.h"
#include "mainwindow_fixture.h"
#include "starved_core.h"

namespace {
// Busy processes beside the window and the scanner. With 24 each gets a 26th of the core, too
// little for the navigation window to keep up with its stream over TCP; a scanner that never
// stops its stream shares the core with the read-all throughout, and gets 10.
constexpr int BusyProcesses = 24;
constexpr int BusyBesideEndlessStream = 10;
constexpr int RowDeadlineSeconds = 360;
constexpr int ConnectWaitMs = 60000;
constexpr int StreamWaitMs = 20000;
constexpr int ReadAllWaitMs = 120000;
const QString ReadComplete = "Parameters Read OK";
const QString Warning =
    "Connect OverTimer, Check Connect\nThe read did not complete; the cases are as before it";

// The emulated scanner as a program of its own, on the port the window connects to. It names
// every request it takes, and its simulation replies come 150 ms late: a read-all started
// when it has just named one finds the link awaiting that reply, as on a loaded machine.
class ScannerProgram {
public:
    ScannerProgram() = default;
    ScannerProgram(const ScannerProgram&) = delete;
    ScannerProgram& operator=(const ScannerProgram&) = delete;
    ~ScannerProgram() {
        process.terminate();
        if (!process.waitForFinished(10000)) process.kill();
    }

    bool Start(const QString& transport, bool keepsStreaming) {
        QStringList arguments{"--profile", EMULATOR_PROFILE, "--" + transport, "8080",
                              "--fault",   "WSimu:late=150", "--verbose"};
        if (keepsStreaming) arguments << "--keep-streaming";
        // setpriv (util-linux) ends the scanner with the test, however the test ends.
        const QString scanner = qEnvironmentVariable("SCANNER_EMULATOR");
        process.start("setpriv", QStringList{"--pdeathsig", "KILL", scanner} + arguments);
        return process.waitForStarted(10000) && Prints(transport.toLatin1() + " 127.0.0.1:8080");
    }
    // Waits until the scanner takes a request with `tag`, from now on.
    bool Takes(const QByteArray& tag) {
        process.readAllStandardOutput();
        return Prints("request " + tag + "\n");
    }
    pid_t Pid() const { return static_cast<pid_t>(process.processId()); }

private:
    bool Prints(const QByteArray& line) {
        printed.clear();
        return WaitUntil(
            [&] {
                printed += process.readAllStandardOutput();
                return printed.contains(line);
            },
            StreamWaitMs);
    }

    QProcess process;
    QByteArray printed;
};

struct StarvedWindow : MainWindowFixture {
    // Connects as the Ethernet dialogs do, in the mode discovery reported, with the window and
    // its scan shown.
    bool Connect(const QString& transport) {
        window->show();
        window->LanguageToEnglish();
        window->CreatEthnertModeSignalSlot(transport == "tcp" ? "MODE: TCP" : "MODE: UDP");
        if (!Action("Distance")->isChecked()) Action("Distance")->trigger();
        window->CreatEthernetPort("127.0.0.1");
        return WaitUntil([this] { return Action("DisConnection")->isEnabled(); }, ConnectWaitMs);
    }

    int Shown(const QString& text) const { return prompts.Texts().count(text); }
    bool ReadAllEnded() const { return Shown(ReadComplete) + Shown(Warning) > 0; }

    // A new sweep arrives; after a warning, which stops the scan poll, the scan display is
    // switched off and on again first.
    bool StreamRuns() {
        scanDataBuffers.sweepCount = 0;
        const auto drawn = [] { return scanDataBuffers.sweepCount > 0; };
        if (WaitUntil(drawn, StreamWaitMs / 4)) return true;
        Action("Distance")->trigger();
        Action("Distance")->trigger();
        return WaitUntil(drawn, StreamWaitMs);
    }
};
}  // namespace

class TestBusyCoreReadAll : public QObject {
    Q_OBJECT
private slots:
    void readAllsEndWithTheStreamRunning_data() {
        QTest::addColumn<QString>("transport");
        QTest::addColumn<bool>("keepsStreaming");
        QTest::addColumn<int>("busy");
        QTest::newRow("tcp, scanner stops its stream") << "tcp" << false << BusyProcesses;
        QTest::newRow("udp, scanner stops its stream") << "udp" << false << BusyProcesses;
        QTest::newRow("tcp, scanner streams on") << "tcp" << true << BusyBesideEndlessStream;
        QTest::newRow("udp, scanner streams on") << "udp" << true << BusyBesideEndlessStream;
    }
    void readAllsEndWithTheStreamRunning() {
        QFETCH(QString, transport);
        QFETCH(bool, keepsStreaming);
        QFETCH(int, busy);
        StarvedCore core(busy);
        QCOMPARE(core.Busy(), busy);
        ScannerProgram scanner;
        QVERIFY(scanner.Start(transport, keepsStreaming));
        const HardDeadline deadline(RowDeadlineSeconds, QTest::currentDataTag(), {scanner.Pid()});
        StarvedWindow f;
        QVERIFY(f.Connect(transport));
        VERIFY_WAIT_UNTIL(f.ReadAllEnded(), ReadAllWaitMs, f.prompts.Listing());

        for (int round = 1; round <= 2; ++round) {
            // A warning stops the polls, the simulation poll until the link opens again.
            const bool polling = f.Shown(Warning) == 0;
            QVERIFY2(f.StreamRuns(), qPrintable(QString("before read-all %1").arg(round)));
            f.prompts.requests.clear();
            if (polling) QVERIFY(scanner.Takes("WSimu"));
            f.Action("ReadAllSetting")->trigger();
            QVERIFY2(WaitUntil([&] { return f.ReadAllEnded(); }, ReadAllWaitMs),
                     qPrintable(QString("read-all %1 neither completed nor warned").arg(round)));
            QTest::qWait(3 * EditorBuild::ReplyTimeoutMs);  // room for a second box
            QCOMPARE(f.Shown(ReadComplete) + f.Shown(Warning), 1);
        }
        f.Action("DisConnection")->trigger();
    }
};

QTEST_MAIN(TestBusyCoreReadAll)
#include "tst_busy_core_read_all.moc"
