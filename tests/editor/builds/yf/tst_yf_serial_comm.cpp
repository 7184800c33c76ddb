// The YF link against the emulated YF scanner over a pty pair, TCP and UDP: reading and
// writing all data, the product, simulation and scan replies, the Cloud stream, and the
// receive routine's order and bound.

#include <QtTest>

#include "area_frames.h"
#include "arrival_order_stories.h"
#include "coordinate_conversions.h"
#include "reply_matching.h"
#include "slow_scanner_stories.h"
#include "stop_over_timer_check.h"
#include "stream_backlog.h"
#include "transfer_requests.h"
#include "yf_link_bench.h"
#include "yf_records.h"

using namespace ScannerFrame;

namespace {
// Every case gets its own outline and settings.
void FillAreas(QList<AreaCaseRecord>* areas) {
    for (int c = 0; c < AreaCaseData::CaseCount; ++c) {
        AreaCaseRecord& r = (*areas)[c];
        r.OpenDelay = c % 26;
        r.DetectionSize = c % 10;
        r.SteerMinDegree = -90 + c;
        r.VehicleMaxSpeed = 300 - c;
        r.VehicleOptionMode = c % 5;
        r.Out1Points = {QPoint(0, -500), QPoint(2000, c), QPoint(-2000, 3 * c)};
    }
}

// The YF line: an address of no class-C octets reads as 192.168.1.n, n its last octet.
AllDataRow YfTransfer() {
    return {FillAreas,
            {{12, 2, 2}, {20, 0x0A00, 0xC0A8}, {21, 0x0007, 0x0107}},
            8,
            {TagRCase, TagRPara},
            {TagWCase, TagWPara}};
}

// A link without devices, for what the receive routine does with bytes alone.
struct BareLink {
    explicit BareLink(int32_t connType) {
        scan.connType = connType;
        link = std::make_unique<SERIAL_COMM>(nullptr, &scan, &areas, &para, nullptr, nullptr,
                                             progress);
        link->SetLanguageEnglish();
    }
    ScanDataBuffers scan;
    AreaCaseData areas;
    SENSOR_PARA para;
    RecordedPrompts prompts;
    RecordingProgress* progress = new RecordingProgress;
    std::unique_ptr<SERIAL_COMM> link;
};

QByteArray ScanReply(const char* tag, uint16_t firstValue) {
    QByteArray reply = QByteArray(tag) + QByteArray(2 * 540, '\0');
    reply[5] = static_cast<char>(firstValue >> 8);
    reply[6] = static_cast<char>(firstValue & 0xFF);
    return reply;
}
}  // namespace

class TestYfSerialComm : public QObject {
    Q_OBJECT
private slots:
    // The scanner's address 10.x.x.x reads as 192.168.1.n on the way in.
    void readAllRunsAreasThenCasesThenParameters_data() { AddTransportRows(); }
    void readAllRunsAreasThenCasesThenParameters() {
        QFETCH(QString, transport);
        LinkBench<YfScannerEmulator> b(transport);
        QVERIFY(b.ready);
        CheckReadAll(b, YfTransfer());
        if (QTest::currentTestFailed()) return;
        const QList<AreaCaseRecord> onScanner = FilledAreas(YfTransfer());
        for (int c = 0; c < AreaCaseData::CaseCount; ++c) {
            QCOMPARE(b.areas.areas[c].OpenDelay, onScanner[c].OpenDelay);
            QCOMPARE(b.areas.areas[c].Out1Points, onScanner[c].Out1Points);
            QCOMPARE(b.areas.areas[c].SteerMinDegree, onScanner[c].SteerMinDegree);
            QCOMPARE(b.areas.areas[c].VehicleMaxSpeed, onScanner[c].VehicleMaxSpeed);
        }
    }

    // The default record goes out as the golden frame, and the scanner keeps it.
    void writeAllRunsAreasThenCasesThenParameters_data() { AddTransportRows(); }
    void writeAllRunsAreasThenCasesThenParameters() {
        QFETCH(QString, transport);
        LinkBench<YfScannerEmulator> b(transport);
        QVERIFY(b.ready);
        b.para = DefaultRecord();
        CheckWriteAll(b, YfTransfer());
        if (QTest::currentTestFailed()) return;
        for (int c = 0; c < AreaCaseData::CaseCount; ++c) {
            QCOMPARE(b.emulator.areaChunks[c], EncodeAreaChunk(TagRArea, c, b.areas.areas[c]));
        }
        QCOMPARE(b.emulator.caseReply, EncodeCaseRecord(TagRCase, b.areas.areas));
        const ReceivedRequest write = b.emulator.requests[b.Tags().lastIndexOf(TagWPara)];
        QCOMPARE(write.frame, GoldenDefaultWrite());
        QCOMPARE(b.emulator.paraReply.mid(5, 60), GoldenDefaultWrite().mid(5, 60));
    }

    // A refused parameter write closes the progress dialog too, so the window is not left
    // blocked behind it.
    void refusedParameterWriteClosesTheProgress_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("setting error") << 1 << "Parameters Setting Error";
        QTest::newRow("flash error") << 2 << "FLASH Write Error";
    }
    void refusedParameterWriteClosesTheProgress() {
        QFETCH(int, status);
        QFETCH(QString, text);
        LinkBench<YfScannerEmulator> b("pty");
        QVERIFY(b.ready);
        b.emulator.AddFault({TagWPara, EmulatorFault::Refuse, status, 0, -1});
        b.link->WriteSensorAllDataSlots();
        QTRY_COMPARE_BOXES(b.prompts, Texts, {text});
        QVERIFY(!b.link->Requests().writeParaRequest);
        QVERIFY(b.progress->shows > 0);
        QVERIFY(!b.progress->visible);
        QCOMPARE(b.link->PendingCmd(), CMD_NONE);
    }

    void productMessage_data() { AddTransportRows(); }
    void productMessage() {
        QFETCH(QString, transport);
        LinkBench<YfScannerEmulator> b(transport);
        QVERIFY(b.ready);
        b.emulator.product = {10, 123, 4321, 2021, 6, 5};
        b.link->SensorInformationSlots();
        QTRY_COMPARE_BOXES(b.prompts, Titles, {"Product Message"});
        QVERIFY2(b.prompts.requests[0].text.startsWith("Product Name:  YF-XXXX\nFirmware:  1.23\n"),
                 qPrintable(b.prompts.Listing()));
        QVERIFY(!b.link->Requests().infoRequest);
    }

    // Each bit byte arrives as a signed byte widened to 32 bits.
    void simulationReplyGivesTheBits_data() { AddTransportRows(); }
    void simulationReplyGivesTheBits() {
        QFETCH(QString, transport);
        LinkBench<YfScannerEmulator> b(transport);
        QVERIFY(b.ready);
        b.areas.io.InputSimulation = true;
        b.areas.io.InputMask = 0x85;
        b.areas.io.OutputSimulation = true;
        b.areas.io.OutputMask = 0x05;
        QSignalSpy bits(b.link.get(), &SERIAL_COMM::IOPortSignals);
        b.link->ReadSimulationTime();
        QTRY_COMPARE(bits.count(), 1);
        QCOMPARE(bits[0][0].toUInt(), 0xFFFFFF85u);
        QCOMPARE(bits[0][1].toUInt(), 5u);
        QVERIFY(!b.link->Requests().simulationRequest);
        QCOMPARE(b.link->PendingCmd(), CMD_NONE);
    }

    // 540 values, the last of the reply at index 0, limited to the 5 m model's 6000 mm that
    // the link starts with.
    void serialScansHave540Points() {
        LinkBench<YfScannerEmulator> b("pty");
        QVERIFY(b.ready);
        QCOMPARE(b.link->MaxRange(), 6000);
        b.emulator.distance[0] = 65535;
        b.emulator.distance[539] = 258;
        b.emulator.intensity[100] = 4321;
        QSignalSpy distances(b.link.get(), &SERIAL_COMM::ReceiveScanfData);
        QSignalSpy intensities(b.link.get(), &SERIAL_COMM::ReceiveIntensityData);
        b.link->ReadScanfTime();
        QTRY_COMPARE(distances.count(), 1);
        b.link->ReadIntensityTime();
        QTRY_COMPARE(intensities.count(), 1);
        QCOMPARE(b.scan.distance.size(), 540);
        QCOMPARE(b.scan.distance[0], uint16_t(6000));
        QCOMPARE(b.scan.distance[539], uint16_t(258));
        QCOMPARE(b.scan.distance[1], b.emulator.distance[1]);
        QCOMPARE(b.scan.intensity[100], uint16_t(4321));
        QCOMPARE(b.Tags(), QList<QByteArray>({TagRScan, TagRStre}));
    }

    // "RAuto" 1 starts the stream; every sweep is announced once, distances before
    // intensities, with sweepCount the sweep's points and every position where its frame's
    // start angle puts it. Several frames to a write reach the link several to a read.
    void cloudSweepsAreAnnouncedOnce_data() {
        QTest::addColumn<QString>("transport");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("degrees");
        QTest::addColumn<int>("perWrite");
        QTest::addColumn<int>("sweepPoints");
        QTest::newRow("tcp, 270 per 27 degrees") << "tcp" << 270 << 27 << 1 << 2700;
        QTest::newRow("udp, 270 per 27 degrees") << "udp" << 270 << 27 << 1 << 2700;
        QTest::newRow("tcp, whole sweep per write") << "tcp" << 270 << 27 << 10 << 2700;
        QTest::newRow("udp, whole sweep per write") << "udp" << 270 << 27 << 10 << 2700;
        QTest::newRow("tcp, 5 per degree in 54-degree frames") << "tcp" << 270 << 54 << 2 << 1350;
        QTest::newRow("udp, 20 per degree in 9-degree frames") << "udp" << 180 << 9 << 6 << 5400;
    }
    void cloudSweepsAreAnnouncedOnce() {
        QFETCH(QString, transport);
        QFETCH(int, points);
        QFETCH(int, degrees);
        QFETCH(int, perWrite);
        QFETCH(int, sweepPoints);
        LinkBench<YfScannerEmulator> b(transport);
        QVERIFY(b.ready);
        DEVICETYPE model = LASER50;
        b.link->SetDeviceRange(&model);
        b.emulator.SetStreamShape(25, points, degrees, perWrite);
        QStringList order;
        QList<int> counts;
        connect(b.link.get(), &SERIAL_COMM::ReceiveScanfData, [&] {
            order << "distance";
            counts << b.scan.sweepCount;
            QCOMPARE(b.scan.ringIndex, 0);
        });
        connect(b.link.get(), &SERIAL_COMM::ReceiveIntensityData, [&] { order << "intensity"; });
        b.link->ReadScanfTime();
        QTRY_VERIFY_WITH_TIMEOUT(counts.size() >= 3, 60000);
        b.link->SendIfIdle(SERIAL_COMM::IDLE_RAUTO_OFF);
        QTRY_VERIFY(!b.emulator.Streaming());
        QTest::qWait(100);

        QCOMPARE(b.Tags().first(), QByteArray(TagRAuto));
        QCOMPARE(b.link->PendingCmd(), CMD_NONE);
        QCOMPARE(counts, QVector<int>(counts.size(), sweepPoints).toList());
        for (int k = 0; k < counts.size(); ++k)
            QCOMPARE(order.mid(2 * k, 2), QStringList({"distance", "intensity"}));
        QCOMPARE(order.size(), 2 * counts.size());
        // Every position holds its own point: the emulator's values at the angles of the
        // frame that carried them.
        const int perFrame = points;
        for (int k : {0, 1, perFrame - 1, perFrame, sweepPoints / 2, sweepPoints - 1}) {
            const int frame = k / perFrame;
            const int i = k % perFrame;
            const float step = float(degrees) / float(perFrame);
            const float theta = (float(90 - (45 + degrees * frame)) - float(i) * step) * DegToRad;
            const float d = 2000 + (k * 7) % 3000;
            int32_t x = 0;
            int32_t y = 0;
            PolarToPoint(&d, &theta, &x, &y);
            QCOMPARE(b.scan.cloudDistanceX[k], x);
            QCOMPARE(b.scan.cloudDistanceY[k], y);
        }
        QCOMPARE(b.scan.cloudDistanceX[sweepPoints], 0);
    }

    void closingClearsTheCloudButKeepsTheSerialScan() {
        BareLink l(CONNECT_ETHERNET);
        l.scan.distance[7] = 99;
        l.link->ReceiveBytes(YfFrame::EncodeCloudFrame(288, 315, QVector<uint16_t>(270, 1000),
                                                       QVector<uint16_t>(270, 10)) +
                             "Cloud");
        QCOMPARE(l.scan.sweepCount, 2700);
        l.link->CloseSerialPortSlots();
        QVERIFY(l.link->ReceiveBuffer().isEmpty());
        QCOMPARE(l.scan.sweepCount, 0);
        QCOMPARE(l.scan.ringIndex, 0);
        QCOMPARE(l.scan.cloudDistanceX, QVector<int32_t>(ScanDataBuffers::CloudSize, 0));
        QCOMPARE(l.scan.cloudIntensityY, QVector<int32_t>(ScanDataBuffers::CloudSize, 0));
        QCOMPARE(l.scan.distance[7], uint16_t(99));
    }

    // The scan parser runs before the intensity parser, whatever order the replies came in.
    // Each poll's reply is taken while its own request is awaited: an intensity reply beside
    // the awaited scan answers nothing, and the scan after it is still taken.
    void onlyTheAwaitedPollIsTaken() {
        BareLink l(CONNECT_SERIAL);
        QStringList order;
        connect(l.link.get(), &SERIAL_COMM::ReceiveScanfData, [&] { order << "scan"; });
        connect(l.link.get(), &SERIAL_COMM::ReceiveIntensityData, [&] { order << "intensity"; });
        l.link->SendIfIdle(SERIAL_COMM::IDLE_RSCAN);
        l.link->ReceiveBytes(ScanReply("RStre", 7) + ScanReply("RScan", 0x0102));
        QCOMPARE(order, QStringList({"scan"}));
        QCOMPARE(l.scan.distance[539], uint16_t(258));
        QCOMPARE(l.scan.intensity[539], uint16_t(0));
        QVERIFY(l.link->ReceiveBuffer().isEmpty());
    }

    // Two parameter replies in one arrival: the first answers the read, the second nothing.
    void secondReplyOfAKindAnswersNothing() {
        BareLink l(CONNECT_SERIAL);
        const QByteArray reply = YfFrame::EncodeParaFrame("RPara", YfFrame::ParaFields{});
        QSignalSpy parameters(l.link.get(), &SERIAL_COMM::ReceiveParameters);
        l.link->SendIfIdle(SERIAL_COMM::IDLE_RPARA);
        l.link->ReceiveBytes(reply + reply);
        QCOMPARE(parameters.count(), 1);
        QVERIFY(l.link->ReceiveBuffer().isEmpty());
    }

    // A Cloud frame of up to the bound's 50000 bytes waits for its points behind the noise
    // ahead of it, which is dropped; one announcing more is no frame.
    void receiveBufferBound_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("kept");
        QTest::newRow("50000 bytes wait") << 12497 << 12;
        QTest::newRow("50004 bytes are no frame") << 12498 << 0;
    }
    void receiveBufferBound() {
        QFETCH(int, points);
        QFETCH(int, kept);
        BareLink l(CONNECT_ETHERNET);
        l.link->ReceiveBytes(QByteArray(1000, 'z'));
        const QVector<uint16_t> cloud(points, 1000);
        l.link->ReceiveBytes(YfFrame::EncodeCloudFrame(45, 72, cloud, cloud).left(12));
        QCOMPARE(l.link->ReceiveBuffer().size(), kept);
    }

    // A reply still parses behind the bound's worth of noise, which is dropped.
    void replyBehindABacklogIsTaken() {
        BareLink l(CONNECT_SERIAL);
        QSignalSpy parameters(l.link.get(), &SERIAL_COMM::ReceiveParameters);
        l.link->SendIfIdle(SERIAL_COMM::IDLE_RPARA);
        l.link->ReceiveBytes(QByteArray(49000, 'z'));
        l.link->ReceiveBytes(YfFrame::EncodeParaFrame("RPara", YfFrame::ParaFields{}));
        QCOMPARE(parameters.count(), 1);
        QVERIFY(l.link->ReceiveBuffer().isEmpty());
        QCOMPARE(l.link->DroppedBytes(), qint64(49000));
    }

    // Opening or saving a project keeps the retry count (stop_over_timer_check.h).
    void stopOverTimerKeepsTheRetryCount() { CheckStopOverTimer<BareLink>(RetryCountAtStop::Kept); }

    // The retry count survives StopOverTimer (opening or saving a project) but not the close
    // path, so a link opened again gets its full resends before it warns.
    void retryCountEndsOnlyWithTheClosePath() {
        BareLink l(CONNECT_SERIAL);
        for (int k = 0; k < 3; ++k) {
            l.link->SendIfIdle(SERIAL_COMM::IDLE_RPRDA);
            l.link->ReadWriteOverTime();
        }
        QCOMPARE(l.link->RetryCount(), 3);
        l.link->StopOverTimer();
        QVERIFY(l.link->OverTimerRunning());  // the request awaited still times out
        QCOMPARE(l.link->RetryCount(), 3);

        l.link->ResetCommState();
        l.link->StopOverTimer();
        l.link->CloseSerialPortSlots();
        QCOMPARE(l.link->RetryCount(), 0);
        // A kind owed nothing: the serial line may still bring the product request's replies.
        for (int k = 0; k < 3; ++k) {
            l.link->SendIfIdle(SERIAL_COMM::IDLE_RPARA);
            l.link->ReadWriteOverTime();
        }
        QVERIFY(l.prompts.requests.isEmpty());
        l.link->SendIfIdle(SERIAL_COMM::IDLE_RPARA);
        l.link->ReadWriteOverTime();
        QCOMPARE(l.prompts.Texts(), QStringList{"Connect OverTimer, Check Connect"});
    }

    void deviceRangeFollowsTheModel_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("range");
        QTest::newRow("LASER10") << int(LASER10) << 12000;
        QTest::newRow("LASER50") << int(LASER50) << 60000;
        QTest::newRow("no model keeps 6000") << 7 << 6000;
    }
    void deviceRangeFollowsTheModel() {
        QFETCH(int, model);
        QFETCH(int, range);
        BareLink l(CONNECT_SERIAL);
        DEVICETYPE type = model;
        l.link->SetDeviceRange(&type);
        QCOMPARE(l.link->MaxRange(), range);
    }

    // A transfer that finds the link awaiting a reply still stops the stream before its chunks.
    void busyTransferStopsTheStreamFirst_data() { AddBusyTransferRows(); }
    void busyTransferStopsTheStreamFirst() {
        QFETCH(QString, transport);
        QFETCH(bool, write);
        LinkBench<YfScannerEmulator> b(transport);
        QVERIFY(b.ready);
        CheckBusyTransferStopsTheStreamFirst(b, write);
    }

    // A reply answers only its own request, once, whenever it comes, and the link reads on
    // while a box shows.
    void repliesAnswerTheirOwnRequests_data() { AddReplyStoryRows<LinkBench<YfScannerEmulator>>(); }
    void repliesAnswerTheirOwnRequests() {
        CheckRepliesAnswerTheirOwnRequests<LinkBench<YfScannerEmulator>>();
    }

    // A scanner that answers every request only after it was sent two or three times carries
    // a whole write-all and read-all, also when one chunk's first reply is lost or damaged.
    void slowScannerCompletesTheTransfer_data() { AddSlowScannerRows(); }
    void slowScannerCompletesTheTransfer() {
        CheckSlowScannerCompletes<LinkBench<YfScannerEmulator>>();
    }

    // Replies several to a read, torn or behind a stalled line, on the link's clock
    // (arrival_order_stories.h).
    void repliesTakenInTheOrderTheyCame_data() {
        ArrivalOrderStories::AddRows<YfScannerEmulator>();
    }
    void repliesTakenInTheOrderTheyCame() { ArrivalOrderStories::CheckStory<YfScannerEmulator>(); }

    // A reply to a transfer that has ended, whatever ended it, answers nothing.
    void lateReplyAfterTheTransferEnded_data() { AddLateReplyRows(); }
    void lateReplyAfterTheTransferEnded() {
        CheckLateReplyAnswersNothing<LinkBench<YfScannerEmulator>>();
    }

    // One arrival of a backlog of Cloud sweeps with a reply among them.
    void streamBacklogIsReadWithinTheBound() {
        CheckBacklogIsReadWithinTheBound<BareLink>(
            YfScannerEmulator().SweepFrames(),
            YfFrame::EncodeParaFrame("RPara", YfFrame::ParaFields{}));
    }
};

QTEST_GUILESS_MAIN(TestYfSerialComm)
#include "tst_yf_serial_comm.moc"
