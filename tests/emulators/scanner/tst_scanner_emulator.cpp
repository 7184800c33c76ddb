/*
 * Checks the scanner emulator in two ways: in process, by feeding ScannerEmulator bytes through
 * Receive and catching its Transmit signal, and as the program, started with QProcess and reached
 * over a pty pair, TCP and UDP. The Client classes give every transport the same Send, Await and
 * Exchange calls, so one test body runs once per transport row. Bench joins an emulator, its
 * endpoints and the editor-side client for such tests. Fault tests add EmulatorFault entries and
 * check silence, bad CRCs, split, late and noisy replies, hang-ups, holds and refusals. The stream
 * tests check sweep frame layout and that the serial scan and the stream agree.
 */
#include <QNetworkDatagram>
#include <QProcess>
#include <QSerialPort>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtTest>
#include <memory>

#include "area_frames.h"
#include "event_wait.h"
#include "frame_crc.h"
#include "scanner_emulator.h"
#include "scanner_endpoints.h"
#include "socat_pty_pair.h"

using namespace ScannerFrame;

namespace {
// The CRC covers every byte but the last two, which hold it. A frame of two bytes or fewer counts
// as bad, so the check is never given an empty range.
bool CrcGood(const QByteArray& frame) {
    return frame.size() > 2 &&
           CheckFrameCrc(reinterpret_cast<const uint8_t*>(frame.constData()), frame.size() - 2);
}

// A reply as the hold rows name it: its tag, and "=STATUS" for a status reply.
QByteArray Head(const QByteArray& reply) {
    // For example, a status reply to RBoot with status 0 becomes "RBoot=0". A reply of any other
    // length, such as a parameter frame, is just its tag "RPara".
    const QByteArray tag = reply.left(TagLength);
    if (reply.size() != StatusReplyLength) return tag;
    return tag + '=' + QByteArray::number(static_cast<uint8_t>(reply.at(TagLength)));
}

// The editor's side of one transport: writes requests and collects what comes back.
class Client {
public:
    // The virtual destructor lets a unique_ptr<Client> delete either subclass.
    virtual ~Client() = default;
    virtual void Send(const QByteArray& bytes) = 0;
    // This holds every byte the transport delivered since the last clear. Exchange clears it
    // itself; tests that call Send directly clear it first.
    QByteArray received;

    // Waits until `length` bytes have come (true) or the time is up (false).
    bool Await(int length, int timeoutMs = 3000) {
        return WaitUntil([&] { return received.size() >= length; }, timeoutMs);
    }
    // This returns whatever has come when Await ends, which can be short on a timeout. Callers
    // therefore compare the length or the bytes.
    QByteArray Exchange(const QByteArray& request, int replyLength) {
        received.clear();
        Send(request);
        Await(replyLength);
        return received;
    }
};

class StreamClient : public Client {
public:
    // Each readyRead appends everything available, so a reply that comes in several reads is
    // joined up. The device must outlive the client.
    explicit StreamClient(QIODevice* device) : device(device) {
        QObject::connect(device, &QIODevice::readyRead,
                         [this] { received += this->device->readAll(); });
    }
    void Send(const QByteArray& bytes) override { device->write(bytes); }
    QIODevice* device;
};

class UdpClient : public Client {
public:
    // Connecting the UDP socket fixes its peer, so write() goes to the emulator's port and only
    // its datagrams are read.
    explicit UdpClient(quint16 port) {
        socket.connectToHost(QHostAddress::LocalHost, port);
        // The loop drains every waiting datagram on one signal and joins their payloads. A reply
        // sent as several datagrams is therefore compared as one frame.
        QObject::connect(&socket, &QUdpSocket::readyRead, [this] {
            while (socket.hasPendingDatagrams()) received += socket.receiveDatagram().data();
        });
    }
    void Send(const QByteArray& bytes) override { socket.write(bytes); }
    QUdpSocket socket;
};
}  // namespace

// Registers the type so QList<EmulatorFault> can be a QTest data column in
// holdsRepliesUntilReleased.
Q_DECLARE_METATYPE(EmulatorFault)

class TestScannerEmulator : public QObject {
    Q_OBJECT

    // One emulator serving all three transports, and one client per transport.
    struct Bench {
        ScannerEmulator emulator;
        // Endpoints is declared after emulator because it takes its address, so the emulator is
        // built first and destroyed last.
        ScannerEndpoints endpoints{&emulator};
        SocatPtyPair pty;
        QSerialPort serial;
        QTcpSocket tcp;
        // This is declared last so it is destroyed first, while the serial port or TCP socket it
        // points at still exists.
        std::unique_ptr<Client> client;
    };

    // Returns nullptr when any step fails, and callers QVERIFY the result. For the pty, socat
    // starts first, then the emulator opens the device end and the test opens the editor end. TCP
    // and UDP listen on port 0 and ask the endpoints for the port they got.
    std::unique_ptr<Bench> OpenBench(const QString& transport) {
        auto bench = std::make_unique<Bench>();
        if (transport == "pty") {
            if (!bench->pty.Start() || !bench->endpoints.OpenSerial(bench->pty.DeviceEnd()))
                return nullptr;
            bench->serial.setPortName(bench->pty.EditorEnd());
            if (!bench->serial.open(QIODevice::ReadWrite)) return nullptr;
            // Drops bytes already buffered in the port, so the first Exchange sees only its own
            // reply.
            bench->serial.clear();
            bench->client = std::make_unique<StreamClient>(&bench->serial);
        } else if (transport == "tcp") {
            if (!bench->endpoints.ListenTcp(0)) return nullptr;
            bench->tcp.connectToHost(QHostAddress::LocalHost, bench->endpoints.TcpPort());
            if (!bench->tcp.waitForConnected(3000)) return nullptr;
            bench->client = std::make_unique<StreamClient>(&bench->tcp);
        } else {
            if (!bench->endpoints.ListenUdp(0)) return nullptr;
            bench->client = std::make_unique<UdpClient>(bench->endpoints.UdpPort());
        }
        return bench;
    }

    // These are the shared rows for tests that run once over each transport.
    static void AddTransports() {
        QTest::addColumn<QString>("transport");
        QTest::newRow("pty") << "pty";
        QTest::newRow("tcp") << "tcp";
        QTest::newRow("udp") << "udp";
    }

private slots:
    void requestAndReplyCross_data() { AddTransports(); }
    void requestAndReplyCross() {
        QFETCH(QString, transport);
        auto bench = OpenBench(transport);
        QVERIFY(bench);
        // The value is set straight on the emulator, so reading 42 back proves the reply comes
        // from the emulator's state.
        bench->emulator.parameters.CANIDAddress = 42;

        const QByteArray reply =
            bench->client->Exchange(BuildShortRequest(TagRPara), ParaFrameLength);
        QCOMPARE(reply.size(), ParaFrameLength);
        QVERIFY(reply.startsWith(TagRPara));
        QVERIFY(CrcGood(reply));
        SENSOR_PARA read;
        DecodeParaFrame(reply, &read);
        QCOMPARE(read.CANIDAddress, 42);

        SENSOR_PARA written;
        written.RS485IDAddress = 9;
        const QByteArray ack =
            bench->client->Exchange(EncodeParaFrame(TagWPara, written), StatusReplyLength);
        QCOMPARE(ack, BuildStatusReply(TagWPara, STATUS_WRITTEN));
        QCOMPARE(bench->emulator.parameters.RS485IDAddress, 9);
        // RequestTags lists the accepted requests in order: here both requests of this test and
        // nothing else.
        QCOMPARE(bench->emulator.RequestTags(), QList<QByteArray>({TagRPara, TagWPara}));
    }

    void everyCommandIsAnswered_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("replyLength");
        // When hasCrc is false the test does not check a CRC; the RScan and RStre rows set it so.
        QTest::addColumn<bool>("hasCrc");
        QTest::newRow("RBoot") << BuildShortRequest(TagRBoot) << StatusReplyLength << true;
        QTest::newRow("RPrda") << BuildShortRequest(TagRPrda) << ProductReplyLength << true;
        QTest::newRow("RPara") << BuildShortRequest(TagRPara) << ParaFrameLength << true;
        QTest::newRow("WPara") << EncodeParaFrame(TagWPara, SENSOR_PARA()) << StatusReplyLength
                               << true;
        QTest::newRow("SCtrl") << EncodeSensorCtrl(SensorControlData()) << SensorCtrlLength << true;
        QTest::newRow("RArea") << BuildReadAreaRequest(7) << AreaChunkLength << true;
        QTest::newRow("WArea") << EncodeAreaChunk(TagWArea, 7, AreaCaseRecord())
                               << StatusReplyLength << true;
        QTest::newRow("RCase") << BuildShortRequest(TagRCase) << CaseRecordLength << true;
        QTest::newRow("WCase") << EncodeCaseRecord(TagWCase, {}) << StatusReplyLength << true;
        QTest::newRow("RScan") << BuildShortRequest(TagRScan) << ScanReplyLength << false;
        QTest::newRow("RStre") << BuildShortRequest(TagRStre) << ScanReplyLength << false;
        QTest::newRow("WSimu") << EncodeSimuRequest(IoSimulationState()) << SimuReplyLength << true;
    }
    void everyCommandIsAnswered() {
        QFETCH(QByteArray, request);
        QFETCH(int, replyLength);
        QFETCH(bool, hasCrc);
        ScannerEmulator emulator;
        QByteArray reply;
        // The reply is checked right after Receive with no waiting, so it must be emitted from
        // inside Receive.
        connect(&emulator, &ScannerEmulator::Transmit,
                [&](int, const QByteArray& b) { reply += b; });
        emulator.Receive(0, request);
        QCOMPARE(reply.size(), replyLength);
        // Each reply starts with the tag of the request it answers.
        QCOMPARE(reply.left(TagLength), request.left(TagLength));
        if (hasCrc) QVERIFY(CrcGood(reply));
    }

    void keepsWhatIsWritten() {
        ScannerEmulator emulator;
        QByteArray reply;
        connect(&emulator, &ScannerEmulator::Transmit,
                [&](int, const QByteArray& b) { reply += b; });
        AreaCaseRecord area;
        area.OpenDelay = 3;
        area.Out1Shape = SHAPE_POLYGON;
        area.Out1Points = {QPoint(100, 0), QPoint(0, 100), QPoint(-100, 0)};
        // Writes case 12 and then reads it back. The read reply must equal the same record encoded
        // under the RArea tag, byte for byte.
        emulator.Receive(0, EncodeAreaChunk(TagWArea, 12, area));
        reply.clear();
        emulator.Receive(0, BuildReadAreaRequest(12));
        QCOMPARE(reply, EncodeAreaChunk(TagRArea, 12, area));
        QCOMPARE(emulator.Area(12), area);

        // One case is changed in a copy of the list, and WCase writes the whole list back.
        QList<AreaCaseRecord> cases = emulator.Cases();
        cases[63].SteerMinDegree = -180;
        emulator.Receive(0, EncodeCaseRecord(TagWCase, cases));
        QCOMPARE(emulator.Cases()[63].SteerMinDegree, -180);

        IoSimulationState io;
        io.InputSimulation = true;
        io.InputMask = 5;
        reply.clear();
        emulator.Receive(0, EncodeSimuRequest(io));
        // With input simulation on, the mask 5 must come back as the reply's input bits.
        QCOMPARE(DecodeSimuReply(reply).inputBits, uint8_t(5));
        QVERIFY(emulator.io.InputSimulation);
    }

    void skipsNoiseAndBadRequests() {
        ScannerEmulator emulator;
        QByteArray damaged = BuildShortRequest(TagRPrda);
        // Flipping the lowest bit of byte 6 leaves the frame's CRC no longer matching, so the
        // request must be skipped.
        damaged[6] = static_cast<char>(damaged.at(6) ^ 1);
        // The bytes are 3 of noise, the damaged frame, a stray byte and the first 3 bytes of
        // RBoot. None of them makes a whole good request yet.
        emulator.Receive(0, "xyz" + damaged + "\x01" + BuildShortRequest(TagRBoot).left(3));
        QVERIFY(emulator.requests.isEmpty());
        // The rest of RBoot completes the frame. The emulator kept the partial bytes across the
        // two Receive calls.
        emulator.Receive(0, BuildShortRequest(TagRBoot).mid(3));
        QCOMPARE(emulator.RequestTags(), QList<QByteArray>{TagRBoot});
    }

    void misbehaves_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("pieces");
        QTest::addColumn<bool>("crcGood");
        QTest::addColumn<int>("minDelayMs");
        // Pieces is the number of writes the RPara reply takes: none when silent, 5 when split, 1
        // otherwise. Late must take at least 300 ms.
        QTest::newRow("silent") << int(EmulatorFault::Silent) << 0 << 0 << true << 0;
        QTest::newRow("bad CRC") << int(EmulatorFault::BadCrc) << 0 << 1 << false << 0;
        QTest::newRow("split in 5") << int(EmulatorFault::Split) << 5 << 5 << true << 0;
        QTest::newRow("late") << int(EmulatorFault::Late) << 300 << 1 << true << 300;
    }
    void misbehaves() {
        QFETCH(int, kind);
        QFETCH(int, value);
        QFETCH(int, pieces);
        QFETCH(bool, crcGood);
        QFETCH(int, minDelayMs);
        ScannerEmulator emulator;
        // The fault matches RPara, skips no request and applies once. The trailing 0 and 1 have
        // that meaning in the other fault tests too.
        emulator.AddFault({TagRPara, EmulatorFault::Kind(kind), value, 0, 1});
        QList<QByteArray> received;
        connect(&emulator, &ScannerEmulator::Transmit,
                [&](int, const QByteArray& b) { received.append(b); });
        QElapsedTimer clock;
        clock.start();
        // RBoot follows RPara in the same read, and its reply is the one extra write, hence pieces
        // + 1.
        emulator.Receive(0, BuildShortRequest(TagRPara) + BuildShortRequest(TagRBoot));
        QTRY_COMPARE(received.size(), pieces + 1);
        // Waiting a further 100 ms shows no write comes after the expected ones, such as a silent
        // reply sent later.
        QTest::qWait(100);
        QCOMPARE(received.size(), pieces + 1);
        QByteArray reply;
        for (const QByteArray& b : received) {
            // With the RBoot reply dropped, the pieces joined back together must form exactly one
            // RPara frame.
            if (!b.startsWith(TagRBoot)) reply += b;
        }
        if (pieces > 0) {
            QCOMPARE(reply.size(), ParaFrameLength);
            QCOMPARE(CrcGood(reply), crcGood);
            QVERIFY(clock.elapsed() >= minDelayMs);
        }
        // The fault applied once; the next request is answered normally.
        received.clear();
        emulator.Receive(0, BuildShortRequest(TagRPara));
        QCOMPARE(received.size(), 1);
        QVERIFY(CrcGood(received.first()));
    }

    // A hang-up answers the requests it skips, then ends the connection in place of a reply:
    // the TCP client sees it close, the pty pair's other end hang up.
    void hangUpEndsTheConnection_data() {
        QTest::addColumn<QString>("transport");
        QTest::newRow("pty") << "pty";
        QTest::newRow("tcp") << "tcp";
    }
    void hangUpEndsTheConnection() {
        QFETCH(QString, transport);
        auto bench = OpenBench(transport);
        QVERIFY(bench);
        // Skips the first RBoot and then applies to every later one, since -1 sets no limit.
        bench->emulator.AddFault({TagRBoot, EmulatorFault::HangUp, 0, 1, -1});
        bool lost = false;
        // Any serial error other than NoError counts as the editor end losing the line.
        connect(&bench->serial, &QSerialPort::errorOccurred,
                [&](QSerialPort::SerialPortError e) { lost = lost || e != QSerialPort::NoError; });
        connect(&bench->tcp, &QTcpSocket::disconnected, [&] { lost = true; });
        // On a hang-up of the serial channel the pty pair is stopped, so the editor's end sees the
        // line go.
        connect(&bench->emulator, &ScannerPeer::HangUp, [&](int channel) {
            if (channel == ScannerEndpoints::ChannelSerial) bench->pty.Stop();
        });
        QCOMPARE(bench->client->Exchange(BuildShortRequest(TagRBoot), StatusReplyLength),
                 BuildStatusReply(TagRBoot, 0));
        QVERIFY(!lost);

        bench->client->received.clear();
        bench->client->Send(BuildShortRequest(TagRBoot));
        // The long timeout leaves room for the serial error to be reported after the pty pair
        // stops.
        QTRY_VERIFY_WITH_TIMEOUT(lost, 60000);
        QVERIFY(bench->client->received.isEmpty());
        // The request that caused the hang-up is still recorded, though it gets no reply.
        QCOMPARE(bench->emulator.RequestTags(), QList<QByteArray>({TagRBoot, TagRBoot}));
    }

    // Noise goes out with the reply, in one write, in front of it.
    void noiseGoesOutInFrontOfTheReply() {
        ScannerEmulator emulator;
        // Puts 300 noise bytes before the first RPara reply only, since the fault applies once.
        emulator.AddFault({TagRPara, EmulatorFault::Noise, 300, 0, 1});
        QList<QByteArray> received;
        connect(&emulator, &ScannerEmulator::Transmit,
                [&](int, const QByteArray& b) { received.append(b); });
        emulator.Receive(0, BuildShortRequest(TagRPara) + BuildShortRequest(TagRPara));
        QCOMPARE(received.size(), 2);
        // Noise and reply come in one write. Its part after the noise must equal the clean second
        // reply.
        QCOMPARE(received[0].size(), 300 + ParaFrameLength);
        QCOMPARE(received[0].mid(300), received[1]);
        QVERIFY(received[1].startsWith(TagRPara) && CrcGood(received[1]));
    }

    // A held reply goes out only when the test releases it, and every later reply on its
    // channel waits behind it, in the order of the requests. Another channel is never held,
    // and a release ends the hold.
    void holdsRepliesUntilReleased_data() {
        // atOnce lists the replies on channel 0 before any release and released lists the replies
        // ReleaseHeld sends, both as Head names them.
        QTest::addColumn<QList<EmulatorFault>>("faults");
        QTest::addColumn<QList<QByteArray>>("requests");
        QTest::addColumn<QList<QByteArray>>("atOnce");
        QTest::addColumn<QList<QByteArray>>("released");
        const QByteArray para = EncodeParaFrame(TagWPara, SENSOR_PARA());
        QTest::newRow("later replies on the channel wait")
            << QList<EmulatorFault>{{TagRPara, EmulatorFault::Hold}}
            << QList<QByteArray>{BuildShortRequest(TagRPara), BuildShortRequest(TagRBoot),
                                 BuildShortRequest(TagRPrda)}
            << QList<QByteArray>{} << QList<QByteArray>{"RPara", "RBoot=0", "RPrda"};
        // The hold skips one RBoot, so the first RBoot goes out at once. The second is held, and
        // RPara waits behind it.
        QTest::newRow("the hold starts at the request it matches")
            << QList<EmulatorFault>{{TagRBoot, EmulatorFault::Hold, 0, 1, 1}}
            << QList<QByteArray>{BuildShortRequest(TagRBoot), BuildShortRequest(TagRBoot),
                                 BuildShortRequest(TagRPara)}
            << QList<QByteArray>{"RBoot=0"} << QList<QByteArray>{"RBoot=0", "RPara"};
        // The hold catches the first WPara. The refusal skips one WPara and refuses the second
        // with status 2, and that status survives the hold.
        QTest::newRow("a held reply keeps its refusal")
            << QList<EmulatorFault>{{TagWPara, EmulatorFault::Hold, 0, 0, 1},
                                    {TagWPara, EmulatorFault::Refuse, STATUS_FLASH_ERROR, 1, 1}}
            << QList<QByteArray>{para, BuildShortRequest(TagRBoot), para} << QList<QByteArray>{}
            << QList<QByteArray>{"WPara=0", "RBoot=0", "WPara=2"};
        // With a hold in front, the Split and Late faults on RPara still leave each released reply
        // as one whole write: the lambda checks each write's CRC.
        QTest::newRow("split and late replies go out whole")
            << QList<EmulatorFault>{{TagRPara, EmulatorFault::Hold, 0, 0, 1},
                                    {TagRPara, EmulatorFault::Split, 5},
                                    {TagRPara, EmulatorFault::Late, 60000}}
            << QList<QByteArray>{BuildShortRequest(TagRPara), BuildShortRequest(TagRPara)}
            << QList<QByteArray>{} << QList<QByteArray>{"RPara", "RPara"};
    }
    void holdsRepliesUntilReleased() {
        QFETCH(QList<EmulatorFault>, faults);
        QFETCH(QList<QByteArray>, requests);
        QFETCH(QList<QByteArray>, atOnce);
        QFETCH(QList<QByteArray>, released);
        ScannerEmulator emulator;
        for (const EmulatorFault& fault : faults) emulator.AddFault(fault);
        QList<QByteArray> heads;
        QList<QByteArray> otherChannel;
        connect(&emulator, &ScannerEmulator::Transmit, [&](int channel, const QByteArray& b) {
            // Every single write must be a whole frame with a good CRC, so a reply that came in
            // pieces fails here.
            QVERIFY2(CrcGood(b), b.toHex().constData());
            (channel == 0 ? heads : otherChannel).append(Head(b));
        });
        for (const QByteArray& request : requests) emulator.Receive(0, request);
        // The RBoot on channel 1 must be answered at once while channel 0 is held.
        emulator.Receive(1, BuildShortRequest(TagRBoot));
        QCOMPARE(heads, atOnce);
        QCOMPARE(otherChannel, QList<QByteArray>{"RBoot=0"});
        QCOMPARE(emulator.HeldReplies(), released.size());

        heads.clear();
        // ReleaseHeld returns how many replies it sent.
        QCOMPARE(emulator.ReleaseHeld(), released.size());
        QCOMPARE(heads, released);
        QCOMPARE(emulator.HeldReplies(), 0);
        heads.clear();
        // After the release no hold remains, so a new request is answered at once.
        emulator.Receive(0, BuildShortRequest(TagRPrda));
        QCOMPARE(heads, QList<QByteArray>{"RPrda"});
    }

    void refusesAWriteAfterSkipping() {
        ScannerEmulator emulator;
        // Skips two WArea writes, refuses the third with STATUS_FLASH_ERROR and applies once. The
        // fourth write is accepted again.
        emulator.AddFault({TagWArea, EmulatorFault::Refuse, STATUS_FLASH_ERROR, 2, 1});
        QList<QByteArray> replies;
        connect(&emulator, &ScannerEmulator::Transmit,
                [&](int, const QByteArray& b) { replies.append(b); });
        AreaCaseRecord area;
        area.OpenDelay = 7;
        for (int c = 0; c < 4; ++c) emulator.Receive(0, EncodeAreaChunk(TagWArea, c, area));
        QCOMPARE(replies,
                 QList<QByteArray>({BuildStatusReply(TagWArea, 0), BuildStatusReply(TagWArea, 0),
                                    BuildStatusReply(TagWArea, 2), BuildStatusReply(TagWArea, 0)}));
        // Case 2's write was refused, so its record keeps the default delay 0, while case 3 stored
        // 7.
        QCOMPARE(emulator.Area(2).OpenDelay, 0);
        QCOMPARE(emulator.Area(3).OpenDelay, 7);
    }

    void streamsSweepsOnRequest() {
        ScannerEmulator emulator;
        // 50 sweeps a second. The expected frames span 20 to 340 degrees in 10-degree frames,
        // (340-20)/10 = 32 per sweep, so 64 frames are two sweeps.
        emulator.SetStreamShape(50, 2, 10);
        QList<QByteArray> frames;
        connect(&emulator, &ScannerEmulator::Transmit,
                [&](int, const QByteArray& b) { frames.append(b); });
        emulator.Receive(0, BuildAutoUploadRequest(true));
        QVERIFY(emulator.Streaming());
        QTRY_VERIFY(frames.size() >= 64);
        emulator.Receive(0, BuildAutoUploadRequest(false));
        QVERIFY(!emulator.Streaming());

        const QByteArray first = frames.first();
        QVERIFY(first.startsWith(StreamMagic));
        const StreamFrameHeader h = DecodeStreamHeader(first.constData());
        QCOMPARE(h.StartAngle, uint16_t(20));
        QCOMPARE(h.EndAngle, uint16_t(30));
        QCOMPARE(h.FramePoints, uint16_t(20));
        // The header's stated length must match the frame's real size.
        QCOMPARE(first.size(), h.length());
        // Frame 31 is the last of the first sweep.
        const StreamFrameHeader last = DecodeStreamHeader(frames[31].constData());
        QCOMPARE(last.EndAngle, uint16_t(340));
        QCOMPARE(last.PointIndex, last.FramePoints);
    }

    // A scanner writes each reply whole: a sweep that falls due while a reply goes out in
    // pieces follows the reply's last piece, and the stream goes on after it.
    void sweepWaitsForASplitReply() {
        ScannerEmulator emulator;
        emulator.SetStreamShape(200, 2, 10);  // a sweep every 5 ms, each reply takes 18 ms
        // Splits every RPara reply into 7 pieces, with no skip and no limit.
        emulator.AddFault({TagRPara, EmulatorFault::Split, 7, 0, -1});
        QByteArray wire;
        connect(&emulator, &ScannerEmulator::Transmit,
                [&](int, const QByteArray& b) { wire += b; });
        emulator.Receive(0, BuildAutoUploadRequest(true));
        for (int k = 0; k < 5; ++k) {
            const int at = wire.size();
            emulator.Receive(0, BuildShortRequest(TagRPara));
            // The reply must be contiguous at offset at. A stream frame slipped between its pieces
            // would break the tag or the CRC.
            QTRY_VERIFY(wire.size() - at >= ParaFrameLength);
            const QByteArray reply = wire.mid(at, ParaFrameLength);
            QVERIFY2(reply.startsWith(TagRPara) && CrcGood(reply), qPrintable(QString::number(k)));
            // A stream frame after the reply shows the stream went on.
            QTRY_VERIFY(wire.lastIndexOf(StreamMagic) > at);
        }
    }

    // The serial scan and the stream show one room: the post that reflects strongly stands in
    // the same direction on both. The reply is read as the wire carries it (value k at bytes
    // 5+2k, high byte first; stream point j at 16+4j, low byte first) and each position is
    // turned into the angle the outline is drawn at: buffer index 639-k at 110 + 0.5 (639-k)
    // degrees, ring index j of a sweep of N points at 320/N (N-j) + 110 degrees.
    void serialScanAndStreamAgree() {
        ScannerEmulator emulator;
        emulator.SetStreamShape(10, 2, 10);
        QByteArray reply;
        connect(&emulator, &ScannerEmulator::Transmit,
                [&](int, const QByteArray& b) { reply += b; });
        emulator.Receive(0, QByteArray::fromHex("525363616ED4EA"));
        // 1285 = 5 + 2 × 640: a 5-byte start and 640 two-byte values.
        QCOMPARE(reply.size(), 1285);
        QList<double> serialAngles;
        for (int k = 0; k < 640; ++k) {
            const int value = uint8_t(reply[5 + 2 * k]) << 8 | uint8_t(reply[6 + 2 * k]);
            // 1500 marks the strongly reflecting post. For example, k = 639 maps to 110 degrees
            // and k = 0 to 429.5.
            if (value == 1500) serialAngles.append(110 + 0.5 * (639 - k));
        }
        QByteArray sweep;
        // Each frame's 16-byte header is dropped; what remains is 4 bytes per point.
        for (const QByteArray& frame : emulator.SweepFrames()) sweep += frame.mid(16);
        const int n = sweep.size() / 4;
        QCOMPARE(n, 640);
        QList<double> streamAngles;
        for (int j = 0; j < n; ++j) {
            const int value = uint8_t(sweep[4 * j]) | uint8_t(sweep[4 * j + 1]) << 8;
            // For example, j = 0 maps to 430 degrees and j = 639 to 110.5, mirroring the serial
            // order.
            if (value == 1500) streamAngles.append(320.0 / n * (n - j) + 110);
        }
        QVERIFY(!serialAngles.isEmpty());
        QCOMPARE(serialAngles.size(), streamAngles.size());
        std::sort(serialAngles.begin(), serialAngles.end());
        std::sort(streamAngles.begin(), streamAngles.end());
        // After sorting, each pair must lie within 0.5 degrees, one serial step.
        for (int i = 0; i < serialAngles.size(); ++i)
            QVERIFY2(qAbs(serialAngles[i] - streamAngles[i]) <= 0.5,
                     qPrintable(QString("%1 / %2").arg(serialAngles[i]).arg(streamAngles[i])));
    }

    // The program a person runs: ports reported on stdout, faults from the command line,
    // each scanner line's profile ("RBoot" is answered alike by all).
    void programServesEveryTransport_data() {
        QTest::addColumn<QString>("profile");
        QTest::newRow("base") << "base";
        QTest::newRow("nav") << "nav";
        QTest::newRow("yf") << "yf";
    }
    void programServesEveryTransport() {
        QFETCH(QString, profile);
        QProcess program;
        // Port 0 lets the ports be chosen free; the program reports them on stdout. RPrda is made
        // silent on every transport.
        program.start(
            qEnvironmentVariable("SCANNER_EMULATOR"),
            {"--profile", profile, "--tcp", "0", "--udp", "0", "--pty", "--fault", "RPrda:silent"});
        QVERIFY(program.waitForStarted());
        QMap<QString, QString> where;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                while (program.canReadLine()) {
                    // Only two-word lines are kept, taken as a name and a place. The test waits
                    // for the serial, tcp and udp entries; tcp and udp give host:port, and section
                    // takes the port.
                    const QStringList line = QString(program.readLine()).trimmed().split(' ');
                    if (line.size() == 2) where[line[0]] = line[1];
                }
                return where.size() == 3;
            }(),
            5000);

        QSerialPort serial;
        serial.setPortName(where["serial"]);
        QVERIFY(serial.open(QIODevice::ReadWrite));
        QTcpSocket tcp;
        tcp.connectToHost(QHostAddress::LocalHost, where["tcp"].section(':', 1).toUShort());
        QVERIFY(tcp.waitForConnected(3000));
        std::vector<std::unique_ptr<Client>> clients;
        clients.push_back(std::make_unique<StreamClient>(&serial));
        clients.push_back(std::make_unique<StreamClient>(&tcp));
        clients.push_back(std::make_unique<UdpClient>(where["udp"].section(':', 1).toUShort()));
        for (auto& client : clients) {
            QCOMPARE(client->Exchange(BuildShortRequest(TagRBoot), StatusReplyLength),
                     BuildStatusReply(TagRBoot, 0));
            client->received.clear();
            client->Send(BuildShortRequest(TagRPrda));
            // The silent RPrda must get no byte within 300 ms.
            QVERIFY(!client->Await(1, 300));
        }
        program.terminate();
        QVERIFY(program.waitForFinished(3000));
        // terminate must end the program with a normal exit.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    }
};

QTEST_GUILESS_MAIN(TestScannerEmulator)
#include "tst_scanner_emulator.moc"
