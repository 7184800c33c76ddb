// Two read-alls in a row over Ethernet while the scan stream runs, each started when the link
// awaits the simulation poll's reply and the window has fallen behind its stream, as on a
// starved core; the test makes all three: it switches the scanner's stream on, holds the poll's
// reply and sends a backlog beyond the receive bound in one go. Each read-all completes with
// its one box, and where the scanner hears "RAuto" 0 the stream is stopped before the first
// chunk. Compiled once for each build that streams, against the emulated scanner of its line.
//
// The same end to end with real starvation, busy processes on the window's core, is
// tst_busy_core_read_all (label busy_core, outside the test command).

#include <QAction>
#include <QtTest>

#include "editor_build.h"
#include "event_wait.h"
#include "line_link_window.h"
#include "scanner_frames.h"
#include "serial_comm.h"

Q_DECLARE_METATYPE(EthernetMode)

namespace {
// Far above what a loaded two-core machine needs for a read-all; it only ends the wait.
constexpr int ReadAllWaitMs = 60000;
const QString ReadComplete = "Parameters Read OK";

struct StarvedWindow : LineLinkWindow {
    // Connects as the Ethernet dialogs do, in the mode discovery reported, with the window and
    // its scan shown; the connection's own read-all has ended.
    bool Connect(EthernetMode mode) {
        window->show();
        window->LanguageToEnglish();
        if (!ListenEthernet(mode)) return false;
        if (!Action("Distance")->isChecked()) Action("Distance")->trigger();
        window->CreatEthernetPort("127.0.0.1");
        return LinkOpens() && ReadAllsEnded(1);
    }

    bool ReadAllsEnded(int count) {
        return WaitUntil([&] { return prompts.requests.size() >= count; }, ReadAllWaitMs);
    }

    // What a window that fell behind finds waiting: sweeps beyond the link's receive bound,
    // all sent before it reads again, over TCP in one write, over UDP a datagram a frame.
    void SendBacklog(EthernetMode mode) {
        const QList<QByteArray> frames = emulator.SweepFrames();
        int sweepBytes = 0;
        for (const QByteArray& frame : frames) sweepBytes += frame.size();
        const int sweeps = 2 * SERIAL_COMM::ReceiveBufferBound / sweepBytes + 2;
        if (mode == ETHERNET_TCP) {
            QByteArray backlog;
            for (const QByteArray& frame : frames) backlog += frame;
            emit emulator.Transmit(ScannerEndpoints::ChannelTcp, backlog.repeated(sweeps));
            return;
        }
        for (int sweep = 0; sweep < sweeps; ++sweep)
            for (const QByteArray& frame : frames)
                emit emulator.Transmit(ScannerEndpoints::ChannelUdp, frame);
    }

    // The scanner streams, as after the window's next stream request: the test does not wait
    // for that poll, which comes only once a second.
    void StreamOn(EthernetMode mode) {
        const int channel =
            mode == ETHERNET_TCP ? ScannerEndpoints::ChannelTcp : ScannerEndpoints::ChannelUdp;
        emulator.Receive(channel, BuildAutoUploadRequest(true));
    }

    // The user starts a read-all the moment the scanner takes the next simulation poll, whose
    // reply it holds back for half a reply time-out: the link awaits that reply, the scanner
    // streams, and the stream's backlog waits for the window. False when no poll came.
    bool ReadAllWhileThePollAwaitsItsReply(EthernetMode mode) {
        emulator.AddFault({"WSimu", EmulatorFault::Late, EditorBuild::ReplyTimeoutMs / 2, 0, 1});
        QObject scope;
        QObject::connect(&emulator, &ScannerPeer::RequestReceived, &scope,
                         [&](const QByteArray& tag) {
                             if (tag != "WSimu" || pollTaken) return;
                             pollTaken = true;
                             StreamOn(mode);
                             SendBacklog(mode);
                             Action("ReadAllSetting")->trigger();
                         });
        pollTaken = false;
        return WaitUntil([&] { return pollTaken; }, ReadAllWaitMs);
    }

    // Whether the scanner still streamed when the read-all's first area chunk came.
    void WatchTheFirstChunk() {
        firstChunkSeen = false;
        QObject::connect(&emulator, &ScannerPeer::RequestReceived, &emulator,
                         [this](const QByteArray& tag) {
                             if (tag != "RArea" || firstChunkSeen) return;
                             firstChunkSeen = true;
                             streamingAtFirstChunk = emulator.Streaming();
                         });
    }

    // A request sent after every earlier reply has its answer behind them on the same
    // channel: once its box shows, a box any earlier reply brings has shown too, and the link
    // is idle, with no time-out left to warn.
    bool LaterReplyTaken() {
        const int boxes = prompts.requests.size();
        Action("SensorInformation")->trigger();
        return WaitUntil([&] { return prompts.requests.size() > boxes; }, ReadAllWaitMs);
    }

    bool pollTaken = false;
    bool firstChunkSeen = false;
    bool streamingAtFirstChunk = false;
};
}  // namespace

class TestStarvedReadAll : public QObject {
    Q_OBJECT
private slots:
    void readAllsCompleteWithTheStreamRunning_data() {
        QTest::addColumn<EthernetMode>("mode");
        QTest::addColumn<bool>("keepsStreaming");
        QTest::newRow("tcp, scanner stops its stream") << ETHERNET_TCP << false;
        QTest::newRow("udp, scanner stops its stream") << ETHERNET_UDP << false;
        QTest::newRow("tcp, scanner streams on") << ETHERNET_TCP << true;
        QTest::newRow("udp, scanner streams on") << ETHERNET_UDP << true;
    }
    void readAllsCompleteWithTheStreamRunning() {
        QFETCH(EthernetMode, mode);
        QFETCH(bool, keepsStreaming);
        StarvedWindow f;
        f.emulator.keepsStreaming = keepsStreaming;
        QVERIFY(f.Connect(mode));
        QCOMPARE(f.prompts.Texts(), QStringList{ReadComplete});
        f.WatchTheFirstChunk();

        for (int round = 1; round <= 2; ++round) {
            f.firstChunkSeen = false;
            QVERIFY2(f.ReadAllWhileThePollAwaitsItsReply(mode),
                     "the scanner took no simulation poll");
            QVERIFY2(f.ReadAllsEnded(1 + round),
                     qPrintable(QString("read-all %1 neither completed nor warned").arg(round)));
            QVERIFY(f.firstChunkSeen);
            QCOMPARE(f.streamingAtFirstChunk, keepsStreaming);
        }
        QVERIFY2(f.LaterReplyTaken(), "no product box");
        QCOMPARE(f.prompts.requests.takeLast().title, QString("Product Message"));
        QCOMPARE(f.prompts.Texts(), QStringList({ReadComplete, ReadComplete, ReadComplete}));
        f.Action("DisConnection")->trigger();
    }
};

QTEST_MAIN(TestStarvedReadAll)
#include "tst_starved_read_all.moc"
