// The link's real timers against the emulated scanner: resends, the give-up warning,
// late replies and the Ethernet scan poll. These take seconds by nature.

#include <QtTest>

#include "area_frames.h"
#include "held_request_stories.h"
#include "scanner_link_bench.h"
#include "transfer_requests.h"

using namespace ScannerFrame;

class TestSerialCommTiming : public QObject {
    Q_OBJECT
private slots:
    // Sends near 0, 2, 4 and 6 s, the warning near 8 s, each after one time-out; then nothing
    // is left to do. A second link in Chinese runs alongside for the Chinese warning; the
    // bench built last answers the boxes of both.
    void unansweredRequestIsResentThenGivenUp() {
        LinkBench<ScannerEmulator> chinese("pty");
        LinkBench<ScannerEmulator> b("tcp");
        QVERIFY(b.ready && chinese.ready);
        const TimerFirings timeouts(b.link->findChild<QTimer*>("replyTimeout"));
        b.emulator.AddFault({TagRPrda, EmulatorFault::Silent, 0, 0, -1});
        b.link->OpenSendReadSimulation();
        b.link->OpenSendReadScanf();
        b.link->SensorInformationSlots();
        b.progress->Show();
        chinese.link->SetLanguageChinese();
        chinese.emulator.AddFault({QByteArray(), EmulatorFault::Silent, 0, 0, -1});
        chinese.link->SensorRebootSlots();
        QVERIFY2(b.prompts.WaitForCount(2, RecordedPrompts::ExpectedBoxesWaitMs),
                 qPrintable(b.prompts.Listing()));
        if (b.prompts.requests[0].title != "Warning") b.prompts.requests.swapItemsAt(0, 1);

        const QList<qint64> sends = b.SendTimes(TagRPrda);
        QCOMPARE(sends.size(), 4);
        const QString resends = OneFiringApart(sends, timeouts, 2000);
        QVERIFY2(resends.isEmpty(), qPrintable(resends));
        // The warning shows inside the last time-out's handler, before its firing is stamped;
        // the firing that made the last send is stamped just after it.
        QCOMPARE(timeouts.After(sends.last() + 1000), 1);
        QVERIFY(b.prompts.requests[0].atMs - sends.last() >= EarliestMs(2000));
        // The information request held back the polls below it.
        QCOMPARE(b.Tags(), QList<QByteArray>({TagRPrda, TagRPrda, TagRPrda, TagRPrda}));

        const RecordedPrompts::Asked& warning = b.prompts.requests[0];
        QCOMPARE(warning.icon, QMessageBox::Warning);
        QCOMPARE(warning.title, QString("Warning"));
        QCOMPARE(warning.text, QString("Connect OverTimer, Check Connect"));
        const SERIAL_COMM::RequestFlags& f = b.link->Requests();
        QVERIFY(!f.infoRequest && !f.simulationRequest && !f.scanRequest);
        QVERIFY(!b.link->PollsRunning());
        QVERIFY(!b.link->OverTimerRunning());
        QCOMPARE(b.link->RetryCount(), 0);
        QVERIFY(!b.progress->visible);

        QCOMPARE(b.prompts.requests[1].title, QString("警告"));
        QCOMPARE(b.prompts.requests[1].text, QString("读写参数超时,请检查连接"));
        QCOMPARE(chinese.Tags(), QList<QByteArray>({TagRBoot, TagRBoot, TagRBoot, TagRBoot}));

        QTest::qWait(300);
        QCOMPARE(b.emulator.requests.size(), 4);
        QCOMPARE(b.prompts.requests.size(), 2);
    }

    // A request that must wait for replies still owed: when it goes, what goes meanwhile,
    // and what late replies do (held_request_stories.h).
    void heldRequests_data() { AddHeldRequestRows<LinkBench<ScannerEmulator>>(); }
    void heldRequests() { CheckHeldRequest<LinkBench<ScannerEmulator>>(); }

    // The chunk that timed out goes out again after each time-out, one time-out apart, until
    // its fourth send is answered; the upload goes on from it and never starts over.
    void timeoutDuringAreaUploadResendsTheChunk() {
        LinkBench<ScannerEmulator> b("udp");
        QVERIFY(b.ready);
        const TimerFirings timeouts(b.link->findChild<QTimer*>("replyTimeout"));
        b.emulator.AddFault({TagRArea, EmulatorFault::Silent, 0, 5, SERIAL_COMM::MaxRetries});
        b.link->ReadSensorAllDataSlots();
        QTRY_COMPARE_BOXES(b.prompts, Texts, {"Parameters Read OK"});
        QVERIFY(!b.link->Requests().readParaRequest);
        const QList<int> sends = QVector<int>(SERIAL_COMM::MaxRetries + 1, 5).toList();
        COMPARE_LISTS(CasesOf(b, TagRArea), Cases(0, 4) + sends + Cases(6, AreaCaseData::LastCase));
        const QString resends =
            OneFiringApart(b.SendTimes(TagRArea).mid(5, sends.size()), timeouts, 2000);
        QVERIFY2(resends.isEmpty(), qPrintable(resends));
        QCOMPARE(b.Tags().mid(b.Tags().size() - 2), QList<QByteArray>({TagRCase, TagRPara}));
        QCOMPARE(b.link->RetryCount(), 0);
    }

    // A parameter reply that comes after its time-out still answers the read while the read
    // is awaited, after one resend or three, and then it only: the resends' replies change
    // nothing. Once the read was given up it answers nothing. The test times the read out and
    // sends the late replies itself.
    void lateReplyAnswersItsOwnReadOnly_data() {
        QTest::addColumn<int>("timeOuts");
        QTest::addColumn<int>("taken");
        QTest::newRow("after its resend") << 1 << 1;
        QTest::newRow("after three resends") << SERIAL_COMM::MaxRetries << 1;
        QTest::newRow("after the read was given up") << SERIAL_COMM::MaxRetries + 1 << 0;
    }
    void lateReplyAnswersItsOwnReadOnly() {
        QFETCH(int, timeOuts);
        QFETCH(int, taken);
        LinkBench<ScannerEmulator> b("tcp");
        QVERIFY(b.ready);
        TestDecidesTimeOuts(*b.link);
        b.emulator.AddFault({TagRPara, EmulatorFault::Silent, 0, 0, -1});
        b.emulator.AddFault({TagRCase, EmulatorFault::Silent, 0, 0, -1});
        QSignalSpy parameters(b.link.get(), &SERIAL_COMM::ReceiveParameters);
        b.link->SendIfIdle(SERIAL_COMM::IDLE_RPARA);
        for (int k = 0; k < timeOuts; ++k) b.link->ReadWriteOverTime();
        if (!taken) b.link->SendIfIdle(SERIAL_COMM::IDLE_RCASE);
        SENSOR_PARA onScanner;
        onScanner.CANIDAddress = 9;
        b.SendToLink(EncodeParaFrame(TagRPara, onScanner));
        onScanner.CANIDAddress = 10;
        b.SendToLink(EncodeParaFrame(TagRPara, onScanner));
        if (!taken) {
            // The case record behind the late replies is still taken as the answer.
            b.SendToLink(EncodeCaseRecord(TagRCase, b.areas.areas));
            QTRY_COMPARE(b.link->PendingCmd(), CMD_NONE);
            QTRY_COMPARE_BOXES(b.prompts, Texts, {"Connect OverTimer, Check Connect"});
            QCOMPARE(parameters.count(), 0);
            QCOMPARE(b.para.CANIDAddress, SENSOR_PARA().CANIDAddress);
            return;
        }
        QTRY_COMPARE(parameters.count(), 1);
        b.link->SendIfIdle(SERIAL_COMM::IDLE_RBOOT);  // answered behind the second reply
        QTRY_COMPARE_BOXES(b.prompts, Texts, {"Parameters Read OK", "Sensor Reboot Complete"});
        QCOMPARE(parameters.count(), 1);
        QCOMPARE(b.para.CANIDAddress, 9);
        QCOMPARE(b.link->RetryCount(), 0);
    }

    // On Ethernet the scan poll sends "RAuto" 1 on each of its ticks, once a second, and the
    // link stays idle; the time-out that follows the last one finds nothing outstanding and
    // warns nobody.
    void ethernetScanPollKeepsTheStreamGoing() {
        LinkBench<ScannerEmulator> b("tcp");
        QVERIFY(b.ready);
        QSignalSpy scans(b.link.get(), &SERIAL_COMM::ReceiveScanfData);
        const TimerFirings ticks(b.link->findChild<QTimer*>("scanPoll"));
        b.link->OpenSendReadScanf();
        QTRY_COMPARE_WITH_TIMEOUT(b.emulator.requests.size(), 2, 60000);
        QCOMPARE(b.Tags(), QList<QByteArray>({TagRAuto, TagRAuto}));
        // One tick apart; the poll's timer runs on, so a late first send shortens the gap.
        const QList<qint64> sends = b.SendTimes(TagRAuto);
        QCOMPARE(ticks.Between(sends[0], sends[1]), 1);
        QCOMPARE(b.link->PendingCmd(), CMD_NONE);
        QTRY_VERIFY(scans.count() >= 2);
        QVERIFY(b.link->OverTimerRunning());

        b.link->CloseSendReadScanf();
        QTRY_VERIFY_WITH_TIMEOUT(!b.link->OverTimerRunning(), 60000);
        QCOMPARE(b.link->RetryCount(), 0);
        QTRY_COMPARE_BOXES(b.prompts, Texts, {});
    }

    // The sensor-control reply ends its request as every answer does: the time-out stops, the
    // count is at 0, and nothing warns.
    void sensorControlReplyEndsItsTimeOut() {
        LinkBench<ScannerEmulator> b("pty");
        QVERIFY(b.ready);
        b.link->SendIfIdle(SERIAL_COMM::IDLE_SCTRL);
        QTRY_COMPARE(b.link->PendingCmd(), CMD_NONE);
        QVERIFY(!b.link->OverTimerRunning());
        QCOMPARE(b.link->RetryCount(), 0);
        QTRY_COMPARE_BOXES(b.prompts, Texts, {});
    }
};

QTEST_GUILESS_MAIN(TestSerialCommTiming)
#include "tst_serial_comm_timing.moc"
