// The link's replies, scans, stream and receive buffer against the emulated scanner.

#include <QSocketNotifier>
#include <QtTest>

#include "area_frames.h"
#include "device_frames.h"
#include "event_wait.h"
#include "headless_link.h"
#include "link_recorders.h"
#include "literal_frame.h"
#include "press_wait_stories.h"
#include "scanner_link_bench.h"
#include "stop_over_timer_check.h"
#include "stream_backlog.h"
#include "transfer_requests.h"

using namespace ScannerFrame;

namespace {
QByteArray StreamFrame(int start, int end, int points, int pointIndex, uint16_t value) {
    StreamFrameHeader h;
    h.StartAngle = static_cast<uint16_t>(start);
    h.EndAngle = static_cast<uint16_t>(end);
    h.PacketPoints = static_cast<uint16_t>(points);
    h.FramePoints = static_cast<uint16_t>(points);
    h.PointIndex = static_cast<uint16_t>(pointIndex);
    const QVector<uint16_t> values(points, value);
    return EncodeStreamFrame(h, values.constData(), values.constData());
}

// Sends the bytes to the link in random pieces, some of them a moment apart.
void SendInPieces(LinkBench<ScannerEmulator>& b, const QByteArray& bytes,
                  QRandomGenerator& random) {
    for (int at = 0; at < bytes.size();) {
        const int length = qMin(bytes.size() - at, random.bounded(1, 700));
        b.SendToLink(bytes.mid(at, length));
        at += length;
        if (random.bounded(4) == 0) QTest::qWait(1);
    }
}

// A 5 m scanner that knows where the link is (the stream stop tells it) and has taken that
// request; false when it has not within a bound far above a loaded machine's need.
bool ReadyToStream(LinkBench<ScannerEmulator>& b) {
    DEVICETYPE model = LASER05;
    b.link->SetDeviceRange(&model);
    b.link->SendIfIdle(SERIAL_COMM::IDLE_RAUTO_OFF);
    return WaitUntil([&] { return b.emulator.requests.size() == 1; }, 30000);
}
}  // namespace

class TestSerialComm : public QObject {
    Q_OBJECT
private slots:
    void replyShowsItsBox_data() {
        QTest::addColumn<int>("request");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("reboot") << int(SERIAL_COMM::IDLE_RBOOT) << false << "Message"
                                << "Sensor Reboot Complete";
        QTest::newRow("reboot zh") << int(SERIAL_COMM::IDLE_RBOOT) << true << "提示"
                                   << "传感器重新启动完成";
        QTest::newRow("parameters read") << int(SERIAL_COMM::IDLE_RPARA) << false << "Parameters"
                                         << "Parameters Read OK";
        QTest::newRow("parameters read zh") << int(SERIAL_COMM::IDLE_RPARA) << true << "参数"
                                            << "参数读取完成";
        QTest::newRow("parameters written") << int(SERIAL_COMM::IDLE_WPARA) << false << "Message"
                                            << "Parameters Write Complete";
        QTest::newRow("parameters written zh") << int(SERIAL_COMM::IDLE_WPARA) << true << "提示"
                                               << "参数写入完成";
        QTest::newRow("product")
            << int(SERIAL_COMM::IDLE_RPRDA) << false << "Product Message"
            << "Product Name:  VRxxxx-ETH\nFirmware:  1.23\nSerialNumber:  4321\n"
               "Production:  2021 - 6 - 5";
        QTest::newRow("product zh") << int(SERIAL_COMM::IDLE_RPRDA) << true << "产品信息"
                                    << "产品型号:  VRxxxx-ETH\n固件版本:  1.23\n串行编号:  4321\n"
                                       "生产日期:  2021年6月5日";
    }
    void replyShowsItsBox() {
        QFETCH(int, request);
        QFETCH(bool, chinese);
        QFETCH(QString, title);
        QFETCH(QString, text);
        LinkBench<ScannerEmulator> b("tcp");
        QVERIFY(b.ready);
        if (chinese) b.link->SetLanguageChinese();
        b.link->SendIfIdle(SERIAL_COMM::IdleRequest(request));
        QTRY_COMPARE_BOXES(b.prompts, Shown, {title + " | " + text});
        QCOMPARE(b.link->PendingCmd(), CMD_NONE);
        QVERIFY(!b.link->OverTimerRunning());
    }

    void productWithoutName() {
        LinkBench<ScannerEmulator> b("tcp");
        QVERIFY(b.ready);
        b.emulator.product.productCode = 77;
        b.emulator.product.firmwareVersion = 5;
        b.link->SensorInformationSlots();
        QTRY_COMPARE_BOXES(b.prompts, Titles, {"Product Message"});
        QVERIFY2(b.prompts.requests[0].text.startsWith("Product Name:  \nFirmware:  0.05\n"),
                 qPrintable(b.prompts.Listing()));
        QVERIFY(!b.link->Requests().infoRequest);
    }

    void simulationSignals_data() {
        QTest::addColumn<bool>("inputSimulation");
        QTest::addColumn<int>("inputMask");
        QTest::addColumn<int>("physical");
        QTest::addColumn<uint>("in");
        QTest::newRow("simulated inputs") << true << 5 << 0 << 5u;
        QTest::newRow("scanner's inputs") << false << 5 << 3 << 3u;
        QTest::newRow("bit 7 widens as a signed byte") << false << 0 << 0x83 << 0xFFFFFF83u;
    }
    void simulationSignals() {
        QFETCH(bool, inputSimulation);
        QFETCH(int, inputMask);
        QFETCH(int, physical);
        QFETCH(uint, in);
        LinkBench<ScannerEmulator> b("pty");
        QVERIFY(b.ready);
        b.areas.io.InputSimulation = inputSimulation;
        b.areas.io.InputMask = inputMask;
        b.areas.io.OutputSimulation = true;
        b.areas.io.OutputMask = 5;
        b.areas.io.SteerDegree = -90;
        b.emulator.physicalInputs = static_cast<uint8_t>(physical);
        b.emulator.selfCheck.temperature = -200;
        b.emulator.selfCheck.receiveVoltage = 65535;
        QSignalSpy io(b.link.get(), &SERIAL_COMM::IOPortSignals);
        QSignalSpy selfCheck(b.link.get(), &SERIAL_COMM::SelfCheckStatus);
        b.link->OpenSendReadSimulation();
        QTRY_VERIFY(io.count() >= 1);
        b.link->CloseSendReadSimulation();
        QCOMPARE(io.first(), QVariantList({QVariant::fromValue(in), QVariant::fromValue(5u)}));
        QCOMPARE(selfCheck.first().at(0).value<short>(), short(-200));
        QCOMPARE(selfCheck.first().at(1).value<ushort>(), ushort(1200));
        QCOMPARE(selfCheck.first().at(4).value<ushort>(), ushort(65535));
        QCOMPARE(b.emulator.io.SteerDegree, -90);
        QCOMPARE(b.emulator.io.InputSimulation, inputSimulation);
    }

    // With the group switched on, every simulation poll also sends the scan settings.
    void sensorControlFollowsTheSimulationPoll() {
        LinkBench<ScannerEmulator> b("udp");
        QVERIFY(b.ready);
        b.control.Enable = true;
        b.control.ScanSensorAngle = 3;
        b.link->OpenSendReadSimulation();
        QTRY_VERIFY(b.Tags().count(TagSCtrl) >= 2);
        b.link->CloseSendReadSimulation();
        QCOMPARE(b.Tags().mid(0, 4), QList<QByteArray>({TagWSimu, TagSCtrl, TagWSimu, TagSCtrl}));
        QCOMPARE(b.emulator.control.ScanSensorAngle, 3);
    }

    void serialScanAndIntensity() {
        LinkBench<ScannerEmulator> b("pty");
        QVERIFY(b.ready);
        DEVICETYPE model = LASER05;
        b.link->SetDeviceRange(&model);
        b.emulator.distance[0] = 65535;
        b.emulator.distance[639] = 258;
        b.emulator.intensity[5] = 6001;
        b.emulator.intensity[6] = 5999;
        QSignalSpy scans(b.link.get(), &SERIAL_COMM::ReceiveScanfData);
        QSignalSpy intensities(b.link.get(), &SERIAL_COMM::ReceiveIntensityData);
        b.link->OpenSendReadScanf();
        b.link->OpenSendReadIntensity();
        QTRY_VERIFY(scans.count() >= 2 && intensities.count() >= 2);
        b.link->CloseSendReadScanf();
        b.link->CloseSendReadIntensity();
        QVERIFY(!b.link->PollsRunning());
        QCOMPARE(b.scan.distance[0], uint16_t(6000));
        QCOMPARE(b.scan.distance[639], uint16_t(258));
        QCOMPARE(b.scan.distance[100], qMin<uint16_t>(b.emulator.distance[100], 6000));
        QCOMPARE(b.scan.intensity[5], uint16_t(6000));
        QCOMPARE(b.scan.intensity[6], uint16_t(5999));
    }

    void deviceRange_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("range");
        QTest::newRow("20 m") << int(LASER20) << 24000;
        QTest::newRow("no such model keeps the range") << 7 << 60000;
    }
    void deviceRange() {
        QFETCH(int, model);
        QFETCH(int, range);
        LinkBench<ScannerEmulator> b("udp");
        DEVICETYPE type = model;
        b.link->SetDeviceRange(&type);
        QCOMPARE(b.link->MaxRange(), range);
    }

    void intensityIsDroppedOnEthernet() {
        LinkBench<ScannerEmulator> b("tcp");
        QVERIFY(b.ready);
        b.link->OpenSendReadIntensity();
        QVERIFY(!b.link->PollsRunning());
        b.link->ReadIntensityTime();
        QTRY_VERIFY(!b.link->Requests().intensityRequest);
        QTest::qWait(100);
        QVERIFY(b.emulator.requests.isEmpty());

        // An intensity reply that turns up on Ethernet is read and dropped: the reply behind it
        // is taken.
        b.SendToLink(EncodeScanReply(TagRStre, QVector<uint16_t>(640, 9)));
        b.link->SendIfIdle(SERIAL_COMM::IDLE_RBOOT);
        QTRY_COMPARE_BOXES(b.prompts, Texts, {"Sensor Reboot Complete"});
        QCOMPARE(b.scan.intensity[0], uint16_t(0));
        QVERIFY(b.link->ReceiveBuffer().isEmpty());
    }

    // A scan whose last bytes look like the start of a reply ('R', 'W' or 'S' and what may
    // follow) is whole: it answers its poll at once, and the next poll may go.
    void scanEndingLikeAReplyHeadIsTakenAtOnce() {
        HeadlessLink l(CONNECT_SERIAL);
        QSignalSpy scans(l.link.get(), &SERIAL_COMM::ReceiveScanfData);
        l.link->SendIfIdle(SERIAL_COMM::IDLE_RSCAN);
        QVector<uint16_t> values(EditorBuild::ScanPoints, 1000);
        values.first() = uint16_t('R' << 8 | 'P');
        const QByteArray reply = EncodeScanReply(TagRScan, values);
        QCOMPARE(reply.right(2), QByteArray("RP"));
        l.link->ReceiveBytes(reply);
        QCOMPARE(scans.count(), 1);
        QCOMPARE(l.link->PendingCmd(), CMD_NONE);
    }

    // A reply that answers nothing and the one awaited in one read: the awaited one is taken,
    // and nothing stays behind.
    void repliesInOneRead() {
        HeadlessLink l(CONNECT_ETHERNET);
        l.link->SetLanguageEnglish();
        RecordedPrompts prompts;
        l.link->SendIfIdle(SERIAL_COMM::IDLE_RPRDA);
        l.link->ReceiveBytes(BuildStatusReply(TagRBoot, 0) +
                             EncodeProductReply({9, 100, 1, 1, 1, 1}));
        QCOMPARE(prompts.requests.size(), 1);
        QCOMPARE(prompts.requests[0].title, QString("Product Message"));
        QCOMPARE(l.link->PendingCmd(), CMD_NONE);
        QVERIFY(l.link->ReceiveBuffer().isEmpty());
    }

    // Two replies of one tag in one read: the earlier answers the request, the later answers
    // nothing and goes with it.
    void sameTagTwiceAnswersOnce() {
        HeadlessLink l(CONNECT_ETHERNET);
        l.link->SetLanguageEnglish();
        RecordedPrompts prompts;
        l.link->SendIfIdle(SERIAL_COMM::IDLE_RPRDA);
        l.link->ReceiveBytes(EncodeProductReply({9, 100, 1, 1, 1, 1}) +
                             EncodeProductReply({9, 100, 2, 1, 1, 1}));
        QCOMPARE(prompts.requests.size(), 1);
        QVERIFY(prompts.requests[0].text.contains("SerialNumber:  1\n"));
        QVERIFY(l.link->ReceiveBuffer().isEmpty());
    }

    void badCrcIsDroppedSilently() {
        LinkBench<ScannerEmulator> b("udp");
        QVERIFY(b.ready);
        b.emulator.AddFault({TagRPara, EmulatorFault::BadCrc, 0, 0, -1});
        QSignalSpy arrivals(&b.udpSocket, &QUdpSocket::readyRead);
        b.link->SendIfIdle(SERIAL_COMM::IDLE_RPARA);
        // The link reads the damaged reply as it arrives, before the spy hears of it.
        VERIFY_WAIT_UNTIL(arrivals.count() > 0, 30000, ListText(b.Tags()));
        RecordedPrompts::LetPendingBoxesShow();
        QCOMPARE(b.link->PendingCmd(), CMD_RPARA);
        QVERIFY2(b.prompts.requests.isEmpty(), qPrintable(b.prompts.Listing()));
        QVERIFY(b.link->ReceiveBuffer().isEmpty());
        QCOMPARE(b.para.RS485IDAddress, 127);
    }

    void receiveBufferBound_data() {
        QTest::addColumn<QList<int>>("magics");
        QTest::addColumn<int>("kept");
        QTest::newRow("no magic: emptied") << QList<int>() << 0;
        QTest::newRow("frames announcing more than the bound: emptied")
            << QList<int>{1000, 20000, 30000} << 0;
        QTest::newRow("a frame that cannot fit: emptied") << QList<int>{0} << 0;
    }
    void receiveBufferBound() {
        QFETCH(QList<int>, magics);
        QFETCH(int, kept);
        LinkBench<ScannerEmulator> b("pty");
        QVERIFY(b.ready);
        QByteArray bytes(SERIAL_COMM::ReceiveBufferBound, 'z');
        for (int at : magics) bytes.replace(at, 4, StreamMagic, 4);
        // Handed in as a device delivers them, in pieces, so the check runs once all arrived.
        for (int at = 0; at < bytes.size(); at += 4096) b.link->ReceiveBytes(bytes.mid(at, 4096));
        QCOMPARE(b.link->ReceiveBuffer(), bytes.right(kept));

        // The link still takes replies afterwards.
        b.link->SendIfIdle(SERIAL_COMM::IDLE_RBOOT);
        QTRY_COMPARE_BOXES(b.prompts, Texts, {"Sensor Reboot Complete"});
    }

    // The sweep of 32 frames from 20 to 340 degrees at two points per degree, in random
    // fragments: the first sweep is discarded, each later complete sweep announced once,
    // and a sweep that lost a frame is not announced.
    void streamSweepsInFragments_data() {
        QTest::addColumn<QString>("transport");
        QTest::newRow("tcp") << "tcp";
        QTest::newRow("udp") << "udp";
    }
    void streamSweepsInFragments() {
        QFETCH(QString, transport);
        LinkBench<ScannerEmulator> b(transport);
        QVERIFY(b.ready);
        QVERIFY(ReadyToStream(b));
        QSignalSpy scans(b.link.get(), &SERIAL_COMM::ReceiveScanfData);
        QSignalSpy intensities(b.link.get(), &SERIAL_COMM::ReceiveIntensityData);
        const QList<QByteArray> sweep = b.emulator.SweepFrames();
        QCOMPARE(sweep.size(), 32);
        QByteArray whole;
        for (const QByteArray& f : sweep) whole += f;
        QByteArray lossy = whole;
        lossy.remove(sweep[0].size() * 5, sweep[5].size());

        QRandomGenerator random(7);
        for (const QByteArray& bytes : {whole, whole, whole, lossy, whole}) {
            SendInPieces(b, "noise" + bytes, random);
        }
        QTRY_COMPARE(scans.count(), 3);
        QTest::qWait(100);
        QCOMPARE(scans.count(), 3);
        QCOMPARE(intensities.count(), 3);
        QCOMPARE(b.scan.sweepCount, 640);
        QCOMPARE(b.scan.ringIndex, 0);
        const QByteArray& first = sweep[0];
        QCOMPARE(b.scan.ethDistance[0],
                 qMin<uint16_t>(StreamPointDistance(first.constData(), 0), 6000));
        QCOMPARE(b.scan.ethIntensity[1], StreamPointIntensity(first.constData(), 1));
        QCOMPARE(b.link->PendingCmd(), CMD_NONE);
        // The noise in front of each sweep is dropped.
        QVERIFY(b.link->ReceiveBuffer().isEmpty());
        QCOMPARE(b.link->DroppedBytes(), qint64(5 * 5));
    }

    void streamFrameWithoutSpanAndFrameAcrossTheRingEnd() {
        LinkBench<ScannerEmulator> b("tcp");
        QVERIFY(b.ready);
        // No angular span: dropped whole, nothing stored.
        b.SendToLink(StreamFrame(30, 30, 20, 20, 1234) + "RPar");
        QTRY_COMPARE(b.link->ReceiveBuffer(), QByteArray("RPar"));
        QCOMPARE(b.scan.ringIndex, 0);
        QCOMPARE(b.scan.ethDistance[0], uint16_t(0));

        // 30 frames of 1000 points; the first one's new ratio restarts the ring.
        b.SendToLink(StreamFrame(20, 30, 1000, 0, 100));
        QTRY_COMPARE(b.scan.ethDistance[999], uint16_t(100));
        for (int i = 1; i < 30; ++i) {
            b.SendToLink(StreamFrame(20, 30, 1000, 0, 100));
            QTRY_COMPARE(b.scan.ringIndex, i * 1000);
        }
        // 1500 more points run over the end of the rings and go on at their start.
        b.SendToLink(StreamFrame(20, 35, 1500, 0, 200));
        QTRY_COMPARE(b.scan.ringIndex, 500);
        // What looked like the start of a reply was none: the frame behind it tells.
        QVERIFY(b.link->ReceiveBuffer().isEmpty());
        QCOMPARE(b.link->DroppedBytes(), qint64(4));
        QCOMPARE(b.scan.ethDistance[28999], uint16_t(100));
        QCOMPARE(b.scan.ethDistance[29000], uint16_t(200));
        QCOMPARE(b.scan.ethDistance[29999], uint16_t(200));
        QCOMPARE(b.scan.ethDistance[0], uint16_t(200));
        QCOMPARE(b.scan.ethDistance[499], uint16_t(200));
        QCOMPARE(b.scan.ethDistance[500], uint16_t(100));
    }

    // A reply with a whole reply inside it was torn: it costs only its own bytes, and the
    // reply inside is taken; no reply is formed across it.
    void replyTornByAnotherCostsOnlyItsOwnBytes() {
        HeadlessLink l(CONNECT_SERIAL);
        l.link->SetLanguageEnglish();
        RecordedPrompts prompts;
        const QByteArray reboot = BuildStatusReply(TagRBoot, 0);
        l.link->SendIfIdle(SERIAL_COMM::IDLE_WPARA);
        l.link->ReceiveBytes(reboot.left(6) + BuildStatusReply(TagWPara, 0) + reboot.mid(6));
        QCOMPARE(prompts.Texts(), QStringList{"Parameters Write Complete"});
        QVERIFY(l.link->ReceiveBuffer().isEmpty());
        QCOMPARE(l.link->DroppedBytes(), qint64(reboot.size()));
        l.link->SendIfIdle(SERIAL_COMM::IDLE_RBOOT);
        l.link->ReceiveBytes(reboot);
        QCOMPARE(prompts.Texts(),
                 QStringList({"Parameters Write Complete", "Sensor Reboot Complete"}));
    }

    // Bytes that start no reply are dropped; replies arriving behind them, a byte at a time,
    // are taken once whole.
    void repliesBehindABacklogAreTakenWhole_data() {
        QTest::addColumn<int>("connType");
        QTest::newRow("serial") << int(CONNECT_SERIAL);
        QTest::newRow("ethernet") << int(CONNECT_ETHERNET);
    }
    void repliesBehindABacklogAreTakenWhole() {
        QFETCH(int, connType);
        HeadlessLink l(connType);
        RecordedPrompts prompts;
        QSignalSpy parameters(l.link.get(), &SERIAL_COMM::ReceiveParameters);
        const QByteArray backlog(SERIAL_COMM::ReceiveBufferBound - 2000, 'z');
        l.link->SendIfIdle(SERIAL_COMM::IDLE_RPARA);
        l.link->ReceiveBytes(backlog);
        const QByteArray reply = EncodeParaFrame(TagRPara, SENSOR_PARA());
        for (int at = 0; at < reply.size(); ++at) {
            QCOMPARE(parameters.count(), 0);
            l.link->ReceiveBytes(reply.mid(at, 1));
        }
        QCOMPARE(parameters.count(), 1);
        QVERIFY(l.link->ReceiveBuffer().isEmpty());
        QCOMPARE(l.link->DroppedBytes(), qint64(backlog.size()));
    }

    // Noise and a reply in one arrival that reaches the bound: the reply is taken.
    void replyBehindNoiseInTheArrivalThatReachesTheBound_data() {
        QTest::addColumn<int>("connType");
        QTest::addColumn<int>("noise");
        const int bound = SERIAL_COMM::ReceiveBufferBound;
        for (const int connType : {int(CONNECT_SERIAL), int(CONNECT_ETHERNET)}) {
            const char* line = connType == CONNECT_SERIAL ? "serial" : "ethernet";
            QTest::addRow("%s: the reply takes the buffer to the bound", line)
                << connType << bound - 10;
            QTest::addRow("%s: noise alone passes the bound", line) << connType << bound + 5000;
        }
    }
    void replyBehindNoiseInTheArrivalThatReachesTheBound() {
        QFETCH(int, connType);
        QFETCH(int, noise);
        HeadlessLink l(connType);
        RecordedPrompts prompts;
        QSignalSpy parameters(l.link.get(), &SERIAL_COMM::ReceiveParameters);
        SENSOR_PARA para;
        para.CANIDAddress = 42;
        l.link->SendIfIdle(SERIAL_COMM::IDLE_RPARA);
        l.link->ReceiveBytes(QByteArray(noise, 'z') + EncodeParaFrame(TagRPara, para));
        QCOMPARE(parameters.count(), 1);
        QCOMPARE(l.para.CANIDAddress, 42);
        QVERIFY(l.link->ReceiveBuffer().isEmpty());
    }

    void closingClearsTheBufferAndTheRing() {
        LinkBench<ScannerEmulator> b("tcp");
        QVERIFY(b.ready);
        // The first frame's new ratio restarts the ring; the second one moves it on.
        b.SendToLink(StreamFrame(20, 30, 20, 0, 5));
        b.SendToLink(StreamFrame(20, 30, 20, 0, 5) + "RPar");
        QTRY_COMPARE(b.link->ReceiveBuffer(), QByteArray("RPar"));
        QCOMPARE(b.scan.ringIndex, 20);
        b.scan.sweepCount = 640;
        b.link->CloseSerialPortSlots();
        QVERIFY(b.link->ReceiveBuffer().isEmpty());
        QCOMPARE(b.scan.ringIndex, 0);
        QCOMPARE(b.scan.sweepCount, 0);
    }

    void resetDropsAllRequests() {
        LinkBench<ScannerEmulator> b("tcp");
        QVERIFY(b.ready);
        b.emulator.AddFault({QByteArray(), EmulatorFault::Silent, 0, 0, -1});
        b.link->ReadSensorAllDataSlots();
        b.link->SensorRebootSlots();
        QTRY_COMPARE(b.link->PendingCmd(), CMD_RBOOT);
        b.link->ResetCommState();
        b.link->StopOverTimer();
        QCOMPARE(b.link->PendingCmd(), CMD_NONE);
        const SERIAL_COMM::RequestFlags& f = b.link->Requests();
        QVERIFY(!f.rebootRequest && !f.readAreaRequest && !f.readCaseRequest && !f.readParaRequest);
        QVERIFY(!b.link->OverTimerRunning());
        // The reboot request went out before the reset: once the scanner has it, nothing the
        // link wrote before is still on its way.
        VERIFY_WAIT_UNTIL(b.Tags().contains(TagRBoot), 20000, ListText(b.Tags()));
        const int sent = b.emulator.requests.size();
        QTest::qWait(100);
        QCOMPARE(b.emulator.requests.size(), sent);
    }

    // Opening or saving a project ends the retry count (stop_over_timer_check.h).
    void stopOverTimerEndsTheRetryCount() {
        CheckStopOverTimer<HeadlessLink>(RetryCountAtStop::Ends);
    }

    // Noise shaped like a reply, with a bad CRC, settles nothing. A parameter request goes
    // unanswered, given up after its time-outs or left by the link closed on a serial line;
    // for each of its sends a frame shaped like its reply comes with a bad CRC; the request is
    // asked again and lost; then the first request's late reply comes. Taken as the new
    // request's, it would show a write as complete that the scanner never stored, or the
    // scanner's older parameters as read.
    void damagedFrameSettlesNothing_data() {
        QTest::addColumn<int>("request");
        QTest::addColumn<QByteArray>("late");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QStringList>("boxes");
        const QByteArray written = LiteralFrame(StatusReplyLength, {{0, TagWPara}, {5, "\x00"}});
        const QByteArray older =
            LiteralFrame(ParaFrameLength, {{0, TagRPara}, {5, QByteArray(40, '\x2c')}});
        const QStringList warning = {"Connect OverTimer, Check Connect"};
        QTest::newRow("write, given up")
            << int(SERIAL_COMM::IDLE_WPARA) << written << false << warning;
        QTest::newRow("write, link closed")
            << int(SERIAL_COMM::IDLE_WPARA) << written << true << QStringList();
        QTest::newRow("read, given up")
            << int(SERIAL_COMM::IDLE_RPARA) << older << false << warning;
        QTest::newRow("read, link closed")
            << int(SERIAL_COMM::IDLE_RPARA) << older << true << QStringList();
    }
    void damagedFrameSettlesNothing() {
        QFETCH(int, request);
        QFETCH(QByteArray, late);
        QFETCH(bool, closed);
        QFETCH(QStringList, boxes);
        HeadlessLink l(CONNECT_SERIAL);
        RecordedPrompts prompts;
        l.para.CANIDAddress = 22;
        QByteArray damaged = late;
        damaged[damaged.size() - 1] = char(damaged.back() ^ 0x5A);
        const auto asked = SERIAL_COMM::IdleRequest(request);

        l.link->SendIfIdle(asked);
        const int sends = closed ? 1 : SERIAL_COMM::MaxRetries + 1;
        if (closed) l.link->ResetCommState();
        for (int k = 1; k <= SERIAL_COMM::MaxRetries + 1 && !closed; ++k)
            l.link->ReadWriteOverTime();
        QCOMPARE(l.link->PendingCmd(), CMD_NONE);
        for (int k = 0; k < sends; ++k) l.link->ReceiveBytes(damaged);
        l.link->SendIfIdle(asked);
        l.link->ReceiveBytes(late);

        RecordedPrompts::LetPendingBoxesShow();
        COMPARE_LISTS(prompts.Texts(), boxes);
        QCOMPARE(l.para.CANIDAddress, 22);
    }

    // Product is pressed again after the scanner left its four sends unanswered: the press
    // waits, and the read sent to settle the line goes unanswered too. One time-out after it,
    // not before, the line counts as silent and the product request goes itself. The settling
    // read's late reply settles the four sends before it, and the product's reply, which can
    // then be no other's, shows its box.
    void lostSettlingReadLetsTheHeldPressGo() {
        VirtualTimeLink v;
        v.link->SensorInformationSlots();
        v.Run(SERIAL_COMM::SendTickMs);
        for (int k = 0; k <= SERIAL_COMM::MaxRetries; ++k) v.TimeOut();
        COMPARE_LISTS(v.prompts.Texts(), QStringList{"Connect OverTimer, Check Connect"});
        const QList<QByteArray> lost =
            QVector<QByteArray>(SERIAL_COMM::MaxRetries + 1, TagRPrda).toList();
        const auto then = [&lost](const QList<QByteArray>& tags) { return lost + tags; };
        COMPARE_LISTS(v.line.tags, lost);

        v.link->SensorInformationSlots();
        v.Run(SERIAL_COMM::SendTickMs);
        COMPARE_LISTS(v.line.tags, then({TagRCase}));
        v.Run(EditorBuild::ReplyTimeoutMs);
        COMPARE_LISTS(v.line.tags, then({TagRCase}));
        v.Run(SERIAL_COMM::SendTickMs);
        COMPARE_LISTS(v.line.tags, then({TagRCase, TagRPrda}));
        v.link->ReceiveBytes(EncodeCaseRecord(TagRCase, v.areas.areas));
        v.link->ReceiveBytes(EncodeProductReply({9, 100, 1, 1, 1, 1}));
        COMPARE_LISTS(v.prompts.Titles(), QStringList({"Warning", "Product Message"}));
    }

    // A chunk the scanner read before a write of its case brings what the case held then. A
    // read-all cancelled with its first chunk owed, a write-all cancelled with its first chunk
    // sent, a read-all again: its read of case 0 waits, while a read settles the line, until
    // the earlier read is settled, and the earlier chunk, when it comes, answers nothing.
    void chunkReadBeforeAWriteOfItsCaseAnswersNoLaterRead() {
        VirtualTimeLink v;
        const auto pressAndTick = [&v](void (SERIAL_COMM::*press)()) {
            (v.link.get()->*press)();
            v.Run(SERIAL_COMM::SendTickMs);
        };
        pressAndTick(&SERIAL_COMM::ReadSensorAllDataSlots);
        v.progress->UserCloses();
        pressAndTick(&SERIAL_COMM::WriteSensorAllDataSlots);
        v.progress->UserCloses();
        pressAndTick(&SERIAL_COMM::ReadSensorAllDataSlots);
        QCOMPARE(v.line.tags, (QList<QByteArray>{TagRArea, TagWArea, TagRPrda}));

        const QByteArray caseZero = EncodeAreaChunk(TagRArea, 0, v.areas.areas[0]);
        v.link->ReceiveBytes(caseZero);
        QCOMPARE(v.link->ReadAreaIndex(), 0);
        v.Run(SERIAL_COMM::SendTickMs);
        QCOMPARE(v.line.tags, (QList<QByteArray>{TagRArea, TagWArea, TagRPrda, TagRArea}));
        v.link->ReceiveBytes(BuildStatusReply(TagWArea, STATUS_WRITTEN) +
                             EncodeProductReply({9, 100, 1, 1, 1, 1}) + caseZero);
        QCOMPARE(v.link->ReadAreaIndex(), 1);
    }

    // A parameter read sent through SendIfIdle is no step of a read-all pressed while it is
    // awaited: its reply shows its own box and leaves the read-all's parameter read to come
    // after the read-all's cases, and a cancel of the read-all leaves it awaited. The scanner
    // answers every request the read-all sends.
    void parameterReadSentIfIdleIsNoStepOfAReadAll_data() {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QList<QByteArray>>("sent");
        const QList<QByteArray> readAll =
            QVector<QByteArray>(AreaCaseData::CaseCount, TagRArea).toList() +
            QList<QByteArray>{TagRCase, TagRPara};
        QTest::newRow("read-all under way")
            << false << QStringList{"Parameters Read OK", "Parameters Read OK"}
            << QList<QByteArray>{TagRPara} + readAll;
        QTest::newRow("read-all cancelled")
            << true
            << QStringList{"The read did not complete; the cases are as before it",
                           "Parameters Read OK"}
            << QList<QByteArray>{TagRPara};
    }
    void parameterReadSentIfIdleIsNoStepOfAReadAll() {
        QFETCH(bool, cancel);
        QFETCH(QStringList, boxes);
        QFETCH(QList<QByteArray>, sent);
        VirtualTimeLink v;
        v.link->SendIfIdle(SERIAL_COMM::IDLE_RPARA);
        v.link->ReadSensorAllDataSlots();
        if (cancel) v.progress->UserCloses();
        v.link->ReceiveBytes(EncodeParaFrame(TagRPara, v.para));
        for (int answered = 1; answered < sent.size() + 2; ++answered) {
            v.Run(SERIAL_COMM::SendTickMs);
            if (v.line.tags.size() == answered) break;
            const QByteArray tag = v.line.tags.last();
            const int c = v.link->ReadAreaIndex();
            if (tag == TagRArea)
                v.link->ReceiveBytes(EncodeAreaChunk(TagRArea, c, v.areas.areas[c]));
            if (tag == TagRCase) v.link->ReceiveBytes(EncodeCaseRecord(TagRCase, v.areas.areas));
            if (tag == TagRPara) v.link->ReceiveBytes(EncodeParaFrame(TagRPara, v.para));
        }
        COMPARE_LISTS(v.line.tags, sent);
        COMPARE_LISTS(v.prompts.Texts(), boxes);
    }

    // A press held by sends the scanner never answered, against a scanner that answers
    // nothing: once its settling read has gone unanswered for a time-out, it goes itself, and
    // its warning comes four time-outs after the press, not four time-outs after it went.
    void pressWhoseSettlingReadIsLostEndsFourTimeOutsAfterThePress() {
        VirtualTimeLink v;
        const int timeOut = EditorBuild::ReplyTimeoutMs;
        v.link->SensorInformationSlots();
        v.Elapse(SERIAL_COMM::GiveUpMs(timeOut) + SERIAL_COMM::SendTickMs);
        const QString warning = "Connect OverTimer, Check Connect";
        COMPARE_LISTS(v.prompts.Texts(), QStringList{warning});

        const qint64 pressedAt = v.nowMs;
        const int lost = v.line.tags.size();
        v.link->SensorInformationSlots();
        qint64 sentAt = -1;
        while (v.gaveUpAtMs.size() < 2 &&
               v.nowMs < pressedAt + 2 * SERIAL_COMM::GiveUpMs(timeOut)) {
            v.Elapse(SERIAL_COMM::SendTickMs);
            if (sentAt < 0 && v.line.tags.count(TagRPrda) > lost) sentAt = v.nowMs;
        }
        COMPARE_LISTS(v.prompts.Texts(), QStringList({warning, warning}));
        const QList<QByteArray> afterThePress = v.line.tags.mid(lost);
        COMPARE_LISTS(afterThePress,
                      QList<QByteArray>{TagRCase} +
                          QVector<QByteArray>(SERIAL_COMM::MaxRetries, TagRPrda).toList());
        QCOMPARE(sentAt, pressedAt + timeOut + 2 * SERIAL_COMM::SendTickMs);
        QCOMPARE(v.gaveUpAtMs.last(), pressedAt + SERIAL_COMM::GiveUpMs(timeOut));
    }

    // On the link's clock: what ends a request, how long a press waits for a silent scanner.
    void pressesOnTheLinksClock_data() { PressWaitStories::AddRows(); }
    void pressesOnTheLinksClock() { PressWaitStories::CheckStory(); }

    // One arrival of a backlog of sweeps (ScannerEmulator's) with a reply among them.
    void streamBacklogIsReadWithinTheBound() {
        CheckBacklogIsReadWithinTheBound<HeadlessLink>(ScannerEmulator().SweepFrames(),
                                                       EncodeParaFrame(TagRPara, SENSOR_PARA()));
    }

    // The modal progress dialog runs the event loop inside the receive routine, where the
    // device does not signal what arrives meanwhile: it is read all the same, and the
    // read-all after it completes.
    void bytesArrivingInsideTheReceiveRoutineAreRead_data() {
        QTest::addColumn<QString>("transport");
        for (const char* transport : {"pty", "tcp", "udp"}) QTest::newRow(transport) << transport;
    }
    void bytesArrivingInsideTheReceiveRoutineAreRead() {
        QFETCH(QString, transport);
        LinkBench<ScannerEmulator> b(transport);
        QVERIFY(b.ready);
        b.progress->whileSetting = [&](int chunks) {
            if (chunks != 1) return;
            b.SendToLink("noise");
            QTest::qWait(100);
        };
        b.link->ReadSensorAllDataSlots();
        QTRY_VERIFY_WITH_TIMEOUT(!b.prompts.requests.isEmpty(), 20000);
        QCOMPARE(b.prompts.Texts(), QStringList{"Parameters Read OK"});
        QCOMPARE(CasesOf(b, "RArea"), AllCases());
        QCOMPARE(b.link->DroppedBytes(), qint64(5));
    }

    // Each sweep the link announces brings the next one while the receive routine still runs,
    // as the event loop of a modal window inside it would let in. The device signalled those
    // arrivals while the routine ran, and does not signal them again: the routine reads on until
    // a pass brings nothing, however many passes that takes.
    void sweepsArrivingPassAfterPassAreRead_data() {
        QTest::addColumn<QString>("transport");
        QTest::newRow("tcp") << "tcp";
        QTest::newRow("udp") << "udp";
    }
    void sweepsArrivingPassAfterPassAreRead() {
        QFETCH(QString, transport);
        LinkBench<ScannerEmulator> b(transport);
        QVERIFY(b.ready);
        QVERIFY(ReadyToStream(b));
        QByteArray sweep;
        for (const QByteArray& frame : b.emulator.SweepFrames()) sweep += frame;
        // Bytes the device holds once it has taken note of them: over TCP what it has read
        // in, over UDP a datagram for which it stopped listening until it is read.
        const auto unread = [&]() -> qint64 {
            if (transport == "tcp") return b.tcpSocket.bytesAvailable();
            bool listening = false;
            for (const QSocketNotifier* n : b.udpSocket.findChildren<QSocketNotifier*>())
                listening |= n->type() == QSocketNotifier::Read && n->isEnabled();
            return b.udpSocket.hasPendingDatagrams() && !listening
                       ? b.udpSocket.pendingDatagramSize()
                       : 0;
        };
        constexpr int SentInsideTheRoutine = 3;
        int announced = 0;
        int arrivedInside = 0;
        QObject::connect(b.link.get(), &SERIAL_COMM::ReceiveScanfData, b.link.get(), [&] {
            if (++announced > SentInsideTheRoutine) return;
            b.SendToLink(sweep);
            arrivedInside += WaitUntil([&] { return unread() >= sweep.size(); }, 30000);
        });

        // The first sweep sets the ring up and is not announced; the second is.
        b.SendToLink(sweep + sweep);
        const bool allAnnounced =
            WaitUntil([&] { return announced > SentInsideTheRoutine; }, 30000);
        QVERIFY2(allAnnounced && announced == 1 + SentInsideTheRoutine,
                 qPrintable(QString("sweeps announced: %1 of %2; left unread on the device: %3 "
                                    "bytes")
                                .arg(announced)
                                .arg(1 + SentInsideTheRoutine)
                                .arg(unread())));
        QCOMPARE(arrivedInside, SentInsideTheRoutine);
    }
};

QTEST_GUILESS_MAIN(TestSerialComm)
#include "tst_serial_comm.moc"
