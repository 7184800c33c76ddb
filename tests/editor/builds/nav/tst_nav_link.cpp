// The navigation build's link against the emulator's navigation scanner over a pty pair,
// TCP and UDP on 127.0.0.1: transfer orders, the LED display, the 1000 ms resends, the
// self-check values, the segmented stream and a round trip of the area data.

#include <QtTest>

#include "area_frames.h"
#include "arrival_order_stories.h"
#include "headless_link.h"
#include "held_request_stories.h"
#include "press_wait_stories.h"
#include "reply_matching.h"
#include "scanner_link_bench.h"
#include "slow_scanner_stories.h"
#include "stop_over_timer_check.h"
#include "stream_backlog.h"
#include "transfer_requests.h"

using namespace ScannerFrame;

namespace {
// A bench whose scanner plays the navigation line.
struct NavBench : LinkBench<ScannerEmulator> {
    explicit NavBench(const QString& transport) : LinkBench<ScannerEmulator>(transport) {
        emulator.SetLine(ScannerLine::Nav);
    }
};

// Mixed cases with every shape kind but the arc, outlines listed in ascending angle as the
// wire orders them. An arc cannot come back as it went: both directions truncate its
// angles, so each trip moves its ends by up to a degree (the frame tests pin that).
void FillAreas(QList<AreaCaseRecord>* areas) {
    for (int c = 0; c < AreaCaseData::CaseCount; ++c) {
        AreaCaseRecord& r = (*areas)[c];
        r.OpenDelay = c % 26;
        r.CloseDelay = (c + 3) % 26;
        r.Hysteresis = c % 11;
        r.DetectionSize = c % 10;
        r.SteerMinDegree = -90 + c;
        r.VehicleMaxSpeed = 1000 - c;
        r.VehicleOptionMode = c % 5;
        r.Out1Shape = c % 2 == 0 ? SHAPE_RECTANGLE : SHAPE_POLYGON;
        r.Out1Points = {QPoint(600, 0), QPoint(600, 1500), QPoint(-600 - c, 1500),
                        QPoint(-600 - c, 0)};
        r.Out2Shape = SHAPE_STRAIGHT + c % 3;
        r.Out2Points = {QPoint(0, 200 + c)};
        r.Out3Shape = c % 3 == 0 ? SHAPE_RECTANGLE : SHAPE_POLYGON;
        r.Out3Points = {QPoint(0, -500), QPoint(2000, c), QPoint(-2000, 3 * c)};
    }
}

// The navigation line: the LED text goes out between the cases and the parameters; the
// scanner's 18 words read as they stand.
AllDataRow NavTransfer() {
    AllDataRow row{FillAreas, {}, 8, {TagRCase, TagRPara}, {TagWCase, TagWLedp, TagWPara}};
    for (int k = 0; k < 17; ++k) row.words.append({k, 100 + k, 100 + k});
    row.words.append({17, 0xFFFF, 65535});
    return row;
}

bool AllFlagsClear(const SERIAL_COMM::RequestFlags& f) {
    return !f.infoRequest && !f.scanRequest && !f.intensityRequest && !f.rebootRequest &&
           !f.readAreaRequest && !f.writeAreaRequest && !f.readParaRequest && !f.writeParaRequest &&
           !f.readCaseRequest && !f.writeCaseRequest && !f.simulationRequest && !f.controlRequest &&
           !f.ledRequest;
}
}  // namespace

class TestNavLink : public QObject {
    Q_OBJECT
private slots:
    void readAllRunsAreasCasesParametersAndNoLed_data() { AddTransportRows(); }
    void readAllRunsAreasCasesParametersAndNoLed() {
        QFETCH(QString, transport);
        NavBench b(transport);
        QVERIFY(b.ready);
        CheckReadAll(b, NavTransfer());
        if (QTest::currentTestFailed()) return;
        QVERIFY(!b.Tags().contains(TagWLedp));
        QVERIFY(!b.link->Requests().ledRequest);
        for (int c = 0; c < AreaCaseData::CaseCount; ++c) {
            QCOMPARE(b.areas.areas[c].Out1Points, b.emulator.Area(c).Out1Points);
            QCOMPARE(b.areas.areas[c].Out3Points, b.emulator.Area(c).Out3Points);
        }
        // The line's cases survive the wire whole (see FillAreas).
        QCOMPARE(b.areas.areas, FilledAreas(NavTransfer()));
    }

    void writeAllRunsAreasCasesLedParameters_data() { AddTransportRows(); }
    void writeAllRunsAreasCasesLedParameters() {
        QFETCH(QString, transport);
        NavBench b(transport);
        QVERIFY(b.ready);
        b.para.SensorScanFerq = 3;
        b.para.LowPowModeTimer = 3600;
        b.led.value = {1, 2, QString::fromUtf8("前方施工 slow")};
        CheckWriteAll(b, NavTransfer());
        if (QTest::currentTestFailed()) return;
        QCOMPARE(SentFrame(b, TagWArea).size(), 1266);
        QCOMPARE(SentFrame(b, TagWLedp).size(), 109);
        QCOMPARE(b.emulator.nav.led, b.led.value);
        QCOMPARE(b.emulator.nav.ledWrites, 1);
        QVERIFY(AllFlagsClear(b.link->Requests()));
    }

    // A write-all stopped by a refusal, the scanner's or the link's own, ends all of its
    // requests: the LED text does not go out after it.
    void stoppedWriteAllSendsNoLed_data() {
        QTest::addColumn<QByteArray>("refusedTag");  // refused by the scanner; empty: none
        QTest::addColumn<int>("answeredFirst");
        QTest::addColumn<int>("spoiledCase");  // made unfit while the download runs; -1: none
        QTest::addColumn<QString>("text");
        QTest::newRow("refused chunk")
            << QByteArray(TagWArea) << 3 << -1 << "Area 3: Parameters Setting Error";
        QTest::newRow("refused case record")
            << QByteArray(TagWCase) << 0 << -1 << "Case table: Parameters Setting Error";
        QTest::newRow("case made unfit during the download")
            << QByteArray() << 0 << 5 << "Area 5, Out 1: more than 100 points; download cancelled";
    }
    void stoppedWriteAllSendsNoLed() {
        QFETCH(QByteArray, refusedTag);
        QFETCH(int, answeredFirst);
        QFETCH(int, spoiledCase);
        QFETCH(QString, text);
        NavBench b("tcp");
        QVERIFY(b.ready);
        if (!refusedTag.isEmpty())
            b.emulator.AddFault({refusedTag, EmulatorFault::Refuse, 1, answeredFirst, -1});
        QObject::connect(&b.emulator, &ScannerEmulator::RequestReceived, [&](const QByteArray& t) {
            if (spoiledCase < 0 || t != TagWArea) return;
            b.areas.areas[spoiledCase].shape(0) = SHAPE_POLYGON;
            QList<QPoint>& points = b.areas.areas[spoiledCase].points(0);
            for (int i = points.size(); i < 101; ++i) points.append(QPoint(100 + i, i));
        });
        b.link->WriteSensorAllDataSlots();
        QTRY_COMPARE_BOXES(b.prompts, Texts, {text});
        QVERIFY(AllFlagsClear(b.link->Requests()));
        QTest::qWait(300);  // ticks enough for a request left behind to go out
        QVERIFY(!b.Tags().contains(TagWLedp));
        QVERIFY(!b.Tags().contains(TagWPara));
        QCOMPARE(b.link->PendingCmd(), CMD_NONE);
    }

    // 64 mixed cases through write-all and read-all come back as the model had them, and a
    // second round trip changes nothing.
    void roundTripKeepsTheModel_data() { AddTransportRows(); }
    void roundTripKeepsTheModel() {
        QFETCH(QString, transport);
        NavBench b(transport);
        QVERIFY(b.ready);
        FillAreas(&b.areas.areas);
        const QList<AreaCaseRecord> written = b.areas.areas;
        for (int round = 0; round < 2; ++round) {
            b.link->WriteSensorAllDataSlots();
            QTRY_VERIFY_WITH_TIMEOUT(!b.link->Requests().writeParaRequest, 15000);
            for (AreaCaseRecord& r : b.areas.areas) r = AreaCaseRecord();
            b.link->ReadSensorAllDataSlots();
            QTRY_VERIFY_WITH_TIMEOUT(!b.link->Requests().readParaRequest, 15000);
            QCOMPARE(b.areas.areas, written);
        }
    }

    // A silent scanner: the first chunk goes out at 0, 1, 2 and 3 s, each resend after one
    // time-out; the fourth time-out, at 4 s, clears every flag (the LED request too) and
    // warns once.
    void resendsEverySecondThenWarnsOnce() {
        NavBench b("tcp");
        QVERIFY(b.ready);
        const TimerFirings timeouts(b.link->findChild<QTimer*>("replyTimeout"));
        b.emulator.AddFault({QByteArray(), EmulatorFault::Silent, 0, 0, -1});
        b.link->WriteSensorAllDataSlots();
        QVERIFY(b.link->Requests().ledRequest);
        QTRY_COMPARE_BOXES(b.prompts, Texts, {WriteAllGivenUp});
        QTest::qWait(1500);
        QVERIFY2(b.prompts.requests.size() == 1, qPrintable(b.prompts.Listing()));
        QCOMPARE(b.Tags(), QList<QByteArray>({TagRAuto, TagWArea, TagWArea, TagWArea, TagWArea}));
        const QList<qint64> sends = b.SendTimes(TagWArea);
        const QString resends = OneFiringApart(sends, timeouts, 1000);
        QVERIFY2(resends.isEmpty(), qPrintable(resends));
        // The warning shows inside the last time-out's handler, before its firing is stamped;
        // the firing that made the last send is stamped just after it.
        QCOMPARE(timeouts.After(sends.last() + 500), 1);
        QVERIFY(b.prompts.requests[0].atMs - sends.last() >= EarliestMs(1000));
        QVERIFY(AllFlagsClear(b.link->Requests()));
        QCOMPARE(b.link->PendingCmd(), CMD_NONE);
        QVERIFY(!b.link->OverTimerRunning());
    }

    // A request that must wait for replies still owed: when it goes, what goes meanwhile,
    // and what late replies do (held_request_stories.h).
    void heldRequests_data() { AddHeldRequestRows<NavBench>(); }
    void heldRequests() { CheckHeldRequest<NavBench>(); }

    // On the link's clock: what ends a request, how long a press waits for a silent scanner.
    void pressesOnTheLinksClock_data() { PressWaitStories::AddRows(); }
    void pressesOnTheLinksClock() { PressWaitStories::CheckStory(); }

    // Replies several to a read, torn or behind a stalled line, on the link's clock
    // (arrival_order_stories.h), from the navigation scanner.
    void repliesTakenInTheOrderTheyCame_data() { ArrivalOrderStories::AddRows<ScannerEmulator>(); }
    void repliesTakenInTheOrderTheyCame() {
        ArrivalOrderStories::CheckStory<ScannerEmulator>(
            [](ScannerEmulator& scanner) { scanner.SetLine(ScannerLine::Nav); });
    }

    void noisyRepliesCarryTheReadAll_data() { AddTransportRows(); }
    void noisyRepliesCarryTheReadAll() {
        QFETCH(QString, transport);
        NavBench b(transport);
        QVERIFY(b.ready);
        CheckNoisyRepliesCarryTheReadAll(b);
    }

    // Noise in front of a reply stays until the bound; the arrival that reaches it still
    // brings the reply behind the noise.
    void replyBehindNoiseReachingTheBound() {
        HeadlessLink l(CONNECT_ETHERNET);
        RecordedPrompts prompts;
        QSignalSpy parameters(l.link.get(), &SERIAL_COMM::ReceiveParameters);
        SENSOR_PARA para;
        para.at(17) = 4321;
        l.link->SendIfIdle(SERIAL_COMM::IDLE_RPARA);
        l.link->ReceiveBytes(QByteArray(SERIAL_COMM::ReceiveBufferBound - 10, 'z') +
                             EncodeParaFrame(TagRPara, para));
        QCOMPARE(parameters.count(), 1);
        QCOMPARE(l.para.at(17), 4321);
    }

    // Opening or saving a project ends the retry count (stop_over_timer_check.h).
    void stopOverTimerEndsTheRetryCount() {
        CheckStopOverTimer<HeadlessLink>(RetryCountAtStop::Ends);
    }

    // The second read-all of a session starts while the stream is on and the link awaits the
    // simulation poll's reply, every reply cut into 7 pieces: it completes.
    void readAllWithSplitRepliesWhileStreaming() {
        NavBench b("tcp");
        QVERIFY(b.ready);
        b.emulator.AddFault({QByteArray(), EmulatorFault::Split, 7, 0, -1});
        b.link->SendIfIdle(SERIAL_COMM::IDLE_RAUTO_ON);
        QTRY_VERIFY(b.emulator.Streaming());
        b.link->SendIfIdle(SERIAL_COMM::IDLE_WSIMU);
        b.link->ReadSensorAllDataSlots();
        QVERIFY(b.emulator.Streaming());
        QTRY_COMPARE_BOXES(b.prompts, Texts, {"Parameters Read OK"});
        QVERIFY(!b.link->Requests().readParaRequest);
        QCOMPARE(CasesOf(b, TagRArea), AllCases());
    }

    // A resend reads the display again, so it carries what the dock holds then.
    void ledResendCarriesTheCurrentText() {
        NavBench b("pty");
        QVERIFY(b.ready);
        b.led.value = {0, 0, "first"};
        b.emulator.AddFault({TagWLedp, EmulatorFault::Silent, 0, 0, 1});
        QObject::connect(&b.emulator, &ScannerEmulator::RequestReceived, [&](const QByteArray& t) {
            if (t == TagWLedp) b.led.value = {1, 3, QString::fromUtf8("第二")};
        });
        b.link->WriteSensorAllDataSlots();
        QTRY_VERIFY_WITH_TIMEOUT(!b.link->Requests().writeParaRequest, 15000);
        QCOMPARE(b.Tags().count(TagWLedp), 2);
        QCOMPARE(b.emulator.nav.led, (LedDisplay{1, 3, QString::fromUtf8("第二")}));
        QCOMPARE(b.link->RetryCount(), 0);
    }

    // The reply parser does not ask which request was sent.
    void ledReplyAloneClearsTheRequest() {
        NavBench b("tcp");
        QVERIFY(b.ready);
        b.link->ReceiveBytes(BuildShortRequest(TagWLedp).left(4));
        QCOMPARE(b.link->ReceiveBuffer().size(), 4);
        b.link->ReceiveBytes(BuildShortRequest(TagWLedp).mid(4));
        QCOMPARE(b.link->ReceiveBuffer().size(), 0);
        QCOMPARE(b.link->PendingCmd(), CMD_NONE);
        QVERIFY(!b.link->Requests().ledRequest);
    }

    void selfCheckValues_data() { AddTransportRows(); }
    void selfCheckValues() {
        QFETCH(QString, transport);
        NavBench b(transport);
        QVERIFY(b.ready);
        b.emulator.nav.selfCheck = {0, 0, 65534, 900, -525, 1250, 1180};
        QSignalSpy selfCheck(b.link.get(), &SERIAL_COMM::SelfCheckStatus);
        b.link->SendIfIdle(SERIAL_COMM::IDLE_WSIMU);
        QTRY_COMPARE(selfCheck.count(), 1);
        const QList<QVariant> args = selfCheck.first();
        QCOMPARE(args[0].value<ushort>(), ushort(65534));
        QCOMPARE(args[1].value<ushort>(), ushort(900));
        QCOMPARE(args[2].value<short>(), short(-525));  // -5.25 degrees
        QCOMPARE(args[3].value<ushort>(), ushort(1250));
        QCOMPARE(args[4].value<ushort>(), ushort(1180));
        QVERIFY(QByteArray(selfCheck.signal())
                    .endsWith("SelfCheckStatus(ushort,ushort,short,ushort,ushort)"));
    }

    void productMessage() {
        NavBench b("udp");
        QVERIFY(b.ready);
        b.link->SensorInformationSlots();
        QTRY_COMPARE_BOXES(b.prompts, Texts,
                           {"Product Name:  TQA-RVU-50\nFirmware:  1.21\nSerialNumber:  "
                            "1234.000000\nProduction:  2021 - 6 - 5"});
        QVERIFY(!b.link->Requests().infoRequest);
    }

    // A turn of 15 segments is announced once, when its closing segment arrives.
    void segmentedTurnIsAnnouncedOnce_data() {
        QTest::addColumn<QString>("transport");
        QTest::newRow("tcp") << "tcp";
        QTest::newRow("udp") << "udp";
    }
    void segmentedTurnIsAnnouncedOnce() {
        QFETCH(QString, transport);
        NavBench b(transport);
        QVERIFY(b.ready);
        QSignalSpy scans(b.link.get(), &SERIAL_COMM::ReceiveScanfData);
        QSignalSpy intensities(b.link.get(), &SERIAL_COMM::ReceiveIntensityData);
        b.link->SendIfIdle(SERIAL_COMM::IDLE_RAUTO_OFF);  // the scanner learns where the link is
        QVERIFY(b.AwaitRequests(1));
        const QList<QByteArray> turn = b.emulator.SweepFrames();
        QCOMPARE(turn.size(), 30);
        for (int i = 0; i + 1 < turn.size(); ++i) b.SendToLink(turn[i]);
        QTRY_VERIFY(b.scan.ethDistance[4349] != 0);  // the closing segment's first half
        QCOMPARE(scans.count(), 0);
        b.SendToLink(turn.last());
        QTRY_COMPARE(scans.count(), 1);
        QCOMPARE(intensities.count(), 1);
        QCOMPARE(b.scan.sweepCount, 4500);
        QCOMPARE(b.scan.ringIndex, 0);
        // Point j of segment s lies at 24 s + 24 j / 300 degrees.
        const QList<QByteArray> check = b.emulator.SweepFrames();
        for (int s = 0; s < 15; ++s) {
            const QByteArray& frame = check[2 * s];
            QCOMPARE(b.scan.ethDistance[300 * s], StreamPointDistance(frame.constData(), 0));
            QCOMPARE(b.scan.ethIntensity[300 * s + 7], StreamPointIntensity(frame.constData(), 7));
        }
    }

    // After "RAuto" 1 the scanner streams turn after turn.
    void streamRunsAfterAutoUpload() {
        NavBench b("tcp");
        QVERIFY(b.ready);
        QSignalSpy scans(b.link.get(), &SERIAL_COMM::ReceiveScanfData);
        b.link->SendIfIdle(SERIAL_COMM::IDLE_RAUTO_ON);
        QTRY_VERIFY_WITH_TIMEOUT(scans.count() >= 3, 60000);
        QCOMPARE(b.scan.sweepCount, 4500);
        QVERIFY(b.emulator.Streaming());
    }

    void serialScanHas540Points() {
        NavBench b("pty");
        QVERIFY(b.ready);
        b.emulator.distance.last() = 0xFFFF;
        b.emulator.distance.first() = 1;
        b.link->SendIfIdle(SERIAL_COMM::IDLE_RSCAN);
        QTRY_VERIFY(!b.link->Requests().scanRequest && b.link->PendingCmd() == CMD_NONE);
        QTRY_COMPARE(b.scan.distance[0], uint16_t(1));
        QCOMPARE(b.scan.distance.size(), 540);
        QCOMPARE(int(b.scan.distance[539]), 60000);
    }

    void sensorControlFiveBytes() {
        NavBench b("udp");
        QVERIFY(b.ready);
        b.control = {1, 2, 3, 40, 3, true};
        b.link->SendIfIdle(SERIAL_COMM::IDLE_SCTRL);
        QTRY_COMPARE(b.emulator.nav.controlBytes, QByteArray::fromHex("0102032803"));
        QTRY_COMPARE(b.link->PendingCmd(), CMD_NONE);
    }

    void unfitAreaIsRefusedBeforeAnythingIsSent_data() {
        QTest::addColumn<int>("output");
        QTest::addColumn<int>("shape");
        QTest::addColumn<QList<QPoint>>("points");
        QTest::addColumn<QString>("text");
        QList<QPoint> many;
        for (int i = 0; i < 101; ++i) many.append(QPoint(100 + i, i));
        QTest::newRow("coordinate")
            << 1 << int(SHAPE_POLYGON) << QList<QPoint>{{40000, 100}, {0, 500}}
            << "Area 9, Out 2: a coordinate lies outside -32768 to 32767 mm; download cancelled";
        QTest::newRow("101 points") << 0 << int(SHAPE_POLYGON) << many
                                    << "Area 9, Out 1: more than 100 points; download cancelled";
        QTest::newRow("arc radius")
            << 2 << int(SHAPE_ARC) << QList<QPoint>{{60000, 60000}, {0, 1}}
            << "Area 9, Out 3: the arc radius exceeds 65535 mm; download cancelled";
        QTest::newRow("dependent value")
            << 2 << int(SHAPE_FAN) << QList<QPoint>{{0, -1}}
            << "Area 9, Out 3: the value lies outside 0 to 65535; download cancelled";
    }
    void unfitAreaIsRefusedBeforeAnythingIsSent() {
        QFETCH(int, output);
        QFETCH(int, shape);
        QFETCH(QList<QPoint>, points);
        NavBench b("tcp");
        QVERIFY(b.ready);
        b.areas.areas[9].shape(output) = shape;
        b.areas.areas[9].points(output) = points;
        b.link->WriteSensorAllDataSlots();
        QTest::qWait(200);
        QVERIFY(b.emulator.requests.isEmpty());
        QTEST(b.prompts.Texts().value(0), "text");
        QVERIFY(AllFlagsClear(b.link->Requests()));
    }

    // A transfer that finds the link awaiting a reply still stops the stream before its chunks.
    void busyTransferStopsTheStreamFirst_data() { AddBusyTransferRows(); }
    void busyTransferStopsTheStreamFirst() {
        QFETCH(QString, transport);
        QFETCH(bool, write);
        NavBench b(transport);
        QVERIFY(b.ready);
        CheckBusyTransferStopsTheStreamFirst(b, write);
    }

    // A reply answers only its own request, once, whenever it comes, and the link reads on
    // while a box shows.
    void repliesAnswerTheirOwnRequests_data() { AddReplyStoryRows<NavBench>(); }
    void repliesAnswerTheirOwnRequests() { CheckRepliesAnswerTheirOwnRequests<NavBench>(); }

    // A scanner that answers every request only after it was sent two or three times carries
    // a whole write-all and read-all, also when one chunk's first reply is lost or damaged.
    void slowScannerCompletesTheTransfer_data() { AddSlowScannerRows(); }
    void slowScannerCompletesTheTransfer() { CheckSlowScannerCompletes<NavBench>(); }

    // A reply to a transfer that has ended, whatever ended it, answers nothing; the LED
    // display's reply too.
    void lateReplyAfterTheTransferEnded_data() {
        AddLateReplyRows();
        QTest::newRow("WLedp, cancelled")
            << QByteArray(TagWLedp) << true << int(TransferEnding::Cancelled)
            << LiteralFrame(LedReplyLength, {{0, TagWLedp}});
    }
    void lateReplyAfterTheTransferEnded() { CheckLateReplyAnswersNothing<NavBench>(); }

    // One arrival of a backlog of turns with a reply among them.
    void streamBacklogIsReadWithinTheBound() {
        ScannerEmulator scanner;
        scanner.SetLine(ScannerLine::Nav);
        CheckBacklogIsReadWithinTheBound<HeadlessLink>(scanner.SweepFrames(),
                                                       EncodeParaFrame(TagRPara, SENSOR_PARA()));
    }
};

QTEST_GUILESS_MAIN(TestNavLink)
#include "tst_nav_link.moc"
