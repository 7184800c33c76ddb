// The YF link's real timers against the emulated YF scanner: resends, the warning, the
// retry count across StopOverTimer, and the scheduler while a reply is awaited. These take
// seconds by nature.

#include <QtTest>

#include "device_frames.h"
#include "held_request_stories.h"
#include "transfer_requests.h"
#include "yf_link_bench.h"

using namespace ScannerFrame;

class TestYfSerialCommTiming : public QObject {
    Q_OBJECT
private slots:
    // Sends near 0, 2, 4 and 6 s, one warning near 8 s, then nothing is left to do.
    void unansweredRequestIsResentThenGivenUp_data() {
        QTest::addColumn<QString>("transport");
        QTest::newRow("pty") << "pty";
        QTest::newRow("udp") << "udp";
    }
    void unansweredRequestIsResentThenGivenUp() {
        QFETCH(QString, transport);
        LinkBench<YfScannerEmulator> b(transport);
        QVERIFY(b.ready);
        const TimerFirings timeouts(b.link->findChild<QTimer*>("replyTimeout"));
        b.emulator.AddFault({"RPrda", EmulatorFault::Silent, 0, 0, -1});
        b.link->OpenSendReadSimulation();
        b.link->SensorInformationSlots();
        b.progress->Show();
        QTRY_COMPARE_BOXES(b.prompts, Shown, {"Warning | Connect OverTimer, Check Connect"});

        const QList<qint64> sends = b.SendTimes("RPrda");
        QCOMPARE(sends.size(), 4);
        const QString resends = OneFiringApart(sends, timeouts, 2000);
        QVERIFY2(resends.isEmpty(), qPrintable(resends));
        // The warning shows inside the last time-out's handler, before its firing is stamped;
        // the firing that made the last send is stamped just after it.
        QCOMPARE(timeouts.After(sends.last() + 1000), 1);
        QVERIFY(b.prompts.requests[0].atMs - sends.last() >= EarliestMs(2000));
        QCOMPARE(b.Tags(), QVector<QByteArray>(4, "RPrda").toList());
        QCOMPARE(b.prompts.requests[0].icon, QMessageBox::Warning);
        QVERIFY(!b.link->Requests().infoRequest && !b.link->Requests().simulationRequest);
        QVERIFY(!b.link->PollsRunning());
        QVERIFY(!b.link->OverTimerRunning());
        QCOMPARE(b.link->RetryCount(), 0);
        QVERIFY(!b.progress->visible);
        QTest::qWait(300);
        QCOMPARE(b.emulator.requests.size(), 4);
    }

    // A request that must wait for replies still owed: when it goes, what goes meanwhile,
    // and what late replies do (held_request_stories.h).
    void heldRequests_data() { AddHeldRequestRows<LinkBench<YfScannerEmulator>>(); }
    void heldRequests() { CheckHeldRequest<LinkBench<YfScannerEmulator>>(); }

    void threeTimeOutsThenAReplyWarnNobody() {
        LinkBench<YfScannerEmulator> b("tcp");
        QVERIFY(b.ready);
        b.emulator.AddFault({"RBoot", EmulatorFault::Silent, 0, 0, 3});
        b.link->SensorRebootSlots();
        QTRY_COMPARE_BOXES(b.prompts, Texts, {"Sensor Reboot Complete"});
        QVERIFY(!b.link->Requests().rebootRequest);
        QCOMPARE(b.Tags(), QVector<QByteArray>(4, "RBoot").toList());
        QCOMPARE(b.link->RetryCount(), 0);
    }

    // Each resend of the parameter read brings its own late reply; the first answers the
    // read and reports it, the ones after it change nothing. A product request answered
    // behind them on the stream shows they were all read.
    void lateParameterRepliesReportTheReadOnce() {
        LinkBench<YfScannerEmulator> b("tcp");
        QVERIFY(b.ready);
        b.emulator.AddFault({"RPara", EmulatorFault::Late, 2500, 0, -1});
        QSignalSpy parameters(b.link.get(), &SERIAL_COMM::ReceiveParameters);
        QSignalSpy sent(&b.emulator, &ScannerPeer::Transmit);
        const auto parameterReplies = [&] {
            int count = 0;
            for (const QList<QVariant>& s : sent) count += s.at(1).toByteArray().startsWith("RPara");
            return count;
        };
        b.link->ReadSensorAllDataSlots();
        QTRY_VERIFY_WITH_TIMEOUT(!b.link->Requests().readParaRequest, 15000);
        const int requests = b.SendTimes("RPara").size();
        QVERIFY(requests > 1);
        QTRY_COMPARE_WITH_TIMEOUT(parameterReplies(), requests, 60000);
        b.link->SendIfIdle(SERIAL_COMM::IDLE_RPRDA);
        QTRY_COMPARE_BOXES(b.prompts, Titles, {"Parameters", "Product Message"});
        QCOMPARE(parameters.count(), 1);
        QCOMPARE(b.prompts.Texts().first(), QString("Parameters Read OK"));
        QVERIFY(!b.progress->visible);
    }

    // Opening or saving a project leaves the count of this line, and the request awaited
    // keeps a time-out, counted afresh.
    void stopOverTimerKeepsTheRetryCount() {
        LinkBench<YfScannerEmulator> b("pty");
        QVERIFY(b.ready);
        b.emulator.AddFault({"RPara", EmulatorFault::Silent, 0, 0, -1});
        b.link->SendIfIdle(SERIAL_COMM::IDLE_RPARA);
        QTRY_COMPARE_WITH_TIMEOUT(b.link->RetryCount(), 1, 60000);
        b.link->StopOverTimer();
        QVERIFY(b.link->OverTimerRunning());
        QCOMPARE(b.link->RetryCount(), 1);
    }

    // While a reply is awaited nothing goes out; then the highest flag goes first. The test
    // sends the awaited reply itself, well inside its time-out, after the check.
    void busyLinkHoldsEveryFlagBack() {
        LinkBench<YfScannerEmulator> b("tcp");
        QVERIFY(b.ready);
        b.emulator.AddFault({"RPara", EmulatorFault::Silent, 0, 0, 1});
        b.link->SendIfIdle(SERIAL_COMM::IDLE_RPARA);
        QCOMPARE(b.link->PendingCmd(), CMD_RPARA);
        b.link->SensorInformationSlots();
        b.link->SensorRebootSlots();
        b.link->ReadScanfTime();
        QTest::qWait(200);
        QCOMPARE(b.Tags(), QList<QByteArray>{"RPara"});
        b.SendToLink(EncodeParaFrame("RPara", SENSOR_PARA()));
        QTRY_COMPARE_WITH_TIMEOUT(b.Tags(), QList<QByteArray>({"RPara", "RBoot", "RPrda", "RAuto"}),
                                  5000);
    }
};

QTEST_GUILESS_MAIN(TestYfSerialCommTiming)
#include "tst_yf_serial_comm_timing.moc"
