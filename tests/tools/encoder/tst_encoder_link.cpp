#include <QSignalSpy>
#include <QtTest>

#include "device_link_steps.h"
#include "encoder_link.h"
#include "frame_crc.h"
#include "tool_box_texts.h"

Q_DECLARE_METATYPE(EncoderParameterRecord)
Q_DECLARE_METATYPE(EncoderTestValues)

namespace {
QByteArray Frame(const char* hex) {
    QByteArray frame = QByteArray::fromHex(hex);
    AppendFrameCrc(frame);
    return frame;
}

// A request by what it asks and where: "read@1", "write@1", "product@1", "poll@1",
// "reboot1@1" (the reboot write with its code).
QString RequestName(const QByteArray& frame) {
    const QString at = "@" + QString::number(quint8(frame.at(0)));
    const QByteArray body = frame.mid(1, 5).toHex();
    if (body == "0307d00007") return "read" + at;
    if (body == "0403f10006") return "product" + at;
    if (body == "0403e80007") return "poll" + at;
    if (body == "1007d00007") return "write" + at;
    if (body == "1007d00001") return "reboot" + QString::number(quint8(frame.at(8))) + at;
    return "unknown " + frame.toHex();
}

// The scan's reads from `first` to `last`, in order.
QString ScanReads(int first, int last) {
    QStringList reads;
    for (int address = first; address <= last; ++address) {
        reads << "read@" + QString::number(address);
    }
    return reads.join(' ');
}

// The encoder's replies by name, from the register table: "para@3" is the parameter reply
// from address 3, whose address register holds 3; "refused@1" the refusal of a write,
// "readrefused@1" of a read, "productrefused@1" of a product read or a poll.
const QMap<QString, QByteArray>& NamedReplies() {
    static const QMap<QString, QByteArray> replies = {
        {"para@1", Frame("01030e0000000100000000000000000000")},
        {"para@3", Frame("03030e0000000300000000000000000000")},
        {"para@5", Frame("05030e0000000500000000000000000000")},
        {"para9@1", Frame("01030e0000000900000000000000000000")},
        {"para@120", Frame("78030e0000007800000000000000000000")},
        {"para@127", Frame("7f030e0000007f00000000000000000000")},
        {"written@1", Frame("011007d00007")},
        {"written@3", Frame("031007d00007")},
        {"written@127", Frame("7f1007d00007")},
        {"rebooted@1", Frame("011007d00001")},
        {"rebooted@3", Frame("031007d00001")},
        {"product@1", Frame("01040c0024007b10e107e4000b0011")},
        {"product@5", Frame("05040c0024007b10e107e4000b0011")},
        // Bad CRCs: a write acknowledgement's shape, and a parameter reply's.
        {"noise@1", QByteArray::fromHex("011007d00007c3d2")},
        {"noisepara@1", QByteArray::fromHex("01030e00000001000000000000000000001b2c")},
        {"test@1", Frame("01040e0001000200030000000000000000")},
        // Its CRC's last byte is 01, the address every reply from 1 starts with.
        {"test239@1", Frame("01040e00ef000200030000000000000000")},
        {"refused@1", Frame("019002")},
        {"readrefused@1", Frame("018302")},
        {"productrefused@1", Frame("018402")},
    };
    return replies;
}

// The encoder link on its own: what it asks the window to send, time and tell, with no
// window and no port.
struct LinkProbe {
    StoryClock clock;
    EncoderParameterRecord page;
    EncoderLink link{[this] { return page; }};
    QSignalSpy frames{&link, &DeviceLink::FrameReady};
    QSignalSpy notices{&link, &DeviceLink::Notice};
    QSignalSpy timerStarts{&link, &DeviceLink::ReadTimerStart};
    QSignalSpy timerStops{&link, &DeviceLink::ReadTimerStop};
    QSignalSpy records{&link, &EncoderLink::ParametersRead};
    QSignalSpy tests{&link, &EncoderLink::TestValuesRead};

    LinkProbe() { OpenStoryPort(link, clock); }

    QByteArray LastFrame() const { return LastArgument(frames).toByteArray(); }
    QString LastNotice() const { return LastArgument(notices, 3).toString(); }
    void Receive(const QByteArray& bytes) { link.ParseReplies(bytes); }
    void Run(const QString& steps) { RunLinkSteps(link, clock, steps, NamedReplies()); }
    QStringList Sent() const { return SentRequests(frames, RequestName); }
    // The address register of each record shown.
    QList<int> RecordFields() const {
        QList<int> addresses;
        for (const QList<QVariant>& record : records) {
            addresses << record.at(0).value<EncoderParameterRecord>().SensorAddress;
        }
        return addresses;
    }
};

const QString kProduct = QString::fromUtf8(
    "产品名称:  TQA-RN-ABS\n固件版本:  1.23\n串行编码  4321\n生产日期:  2020年11月17日");
}  // namespace

class TestEncoderLink : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        qRegisterMetaType<EncoderParameterRecord>();
        qRegisterMetaType<EncoderTestValues>();
        qRegisterMetaType<QMessageBox::Icon>();
    }

    // Until an encoder has answered at the address, a write and a reboot are refused with a
    // notice in their turn and nothing goes out; pressed while the read searches, they wait
    // for it and go to the address it found.
    void writeAndRebootWaitForAnAnswer() {
        LinkProbe p;
        QVERIFY(!p.link.SendWriteParameters());
        QCOMPARE(p.LastNotice(), QString::fromUtf8("设备地址未知,请先上传参数"));
        p.link.SendReadParameters();
        QCOMPARE(p.LastFrame(), Frame("010307d00007"));
        QCOMPARE(LastArgument(p.timerStarts), QVariant(100));
        p.page.SensorAddress = 9;
        QVERIFY(p.link.SendWriteParameters());
        QCOMPARE(p.notices.size(), 1);
        QCOMPARE(p.frames.size(), 1);

        const int timerStops = p.timerStops.size();
        p.Receive(Frame("01030e0000000c000400000002000303e8"));
        QCOMPARE(p.records.size(), 1);
        const auto record = LastArgument(p.records).value<EncoderParameterRecord>();
        QCOMPARE(record.SensorAddress, 12);
        QCOMPARE(record.EncodeZeroValue, 1000);
        QVERIFY(p.timerStops.size() > timerStops);
        QCOMPARE(p.LastNotice(), QString::fromUtf8("参数读取成功！"));
        QCOMPARE(p.LastFrame(), Frame("011007d000070e0000000900000000000000000000"));
        p.Receive(Frame("011007d00007"));

        // The same port with other settings: the encoder that answered is still there.
        p.Run("opened");
        QVERIFY(p.link.SendWriteParameters());
        QCOMPARE(p.frames.size(), 3);
        p.Receive(Frame("011007d00007"));

        // Another port: what answered before counts no more.
        p.Run("opened B");
        QVERIFY(!p.link.SendWriteParameters());
        QCOMPARE(p.frames.size(), 3);
    }

    // After the two reboot writes the encoder may come back at another address: the next
    // read goes to address 1, never to the broadcast address 0, and a write waits again.
    void rebootSearchesFromAddressOne() {
        LinkProbe p;
        p.link.SendReadParameters();
        p.Receive(Frame("01030e0000000100000000000000000000"));
        p.link.RebootCommand();
        QCOMPARE(p.LastFrame(), Frame("011007d00001020001"));
        p.Receive(Frame("011007d00001"));
        p.link.ReadTimeout();
        QCOMPARE(p.LastFrame(), Frame("011007d00001020002"));
        p.Receive(Frame("011007d00001"));
        QCOMPARE(p.LastNotice(), QString::fromUtf8("设备重启完成"));
        QCOMPARE(LastArgument(p.notices, 1), QVariant(false));  // no parent window
        QVERIFY(!p.link.SendWriteParameters());
        p.link.SendReadParameters();
        QCOMPARE(p.LastFrame(), Frame("010307d00007"));
    }

    // Stories of requests and replies in the encoder's order. A reply is taken only as the
    // answer to the request awaited now, from an address it asked, and only when no earlier
    // request's send could own it; any other is taken out of the buffer all the same and
    // changes nothing. Presses take turns: a press goes out once the one before has ended and
    // no earlier send of its kind to its address is owed a reply.
    void repliesAnswerOnlyTheirRequest_data() {
        AddStoryColumns();
        QTest::newRow("a reply answers its request")
            << "opened; read; reply para@1" << QList<int>{1} << 0 << QStringList{kRead} << "read@1";
        QTest::newRow("replies nothing asked for change nothing")
            << "opened; reply para@1+written@1+product@1+rebooted@1+test@1" << QList<int>{} << 0
            << QStringList{} << "";
        QTest::newRow("a reply from an address not asked answers nothing")
            << "opened; read; reply para@3; reply para@1" << QList<int>{1} << 0
            << QStringList{kRead} << "read@1";
        QTest::newRow("a write acknowledged after its time-out stays failed")
            << "opened; read; reply para@1; write; write timeout; reply written@1" << QList<int>{1}
            << 0 << QStringList{kRead, kWriteFailed} << "read@1 write@1";
        QTest::newRow("an acknowledgement 30 s late is not that of a write lost after it")
            << "opened; read; reply para@1; write; write timeout; later 30000; write;"
               "read timeout; reply written@1; write timeout"
            << QList<int>{1} << 0 << QStringList{kRead, kWriteFailed, kWriteFailed}
            << "read@1 write@1 read@1 write@1";
        QTest::newRow("a slow device: each write waits for the late acknowledgement before it")
            << "opened; read; reply para@1; write; write timeout; write; reply written@1;"
               "write timeout; write; reply written@1; reply refused@1; write timeout"
            << QList<int>{1} << 0 << QStringList{kRead, kWriteFailed, kWriteFailed, kWriteFailed}
            << "read@1 write@1 read@1 write@1 product@1 write@1";
        QTest::newRow("the next write goes once the late acknowledgement came, and is answered")
            << "opened; read; reply para@1; write; write timeout; write; reply written@1;"
               "reply written@1"
            << QList<int>{1} << 0 << QStringList{kRead, kWriteFailed, kWritten}
            << "read@1 write@1 read@1 write@1";
        QTest::newRow("a slow device: the scan ends at the first address that answers")
            << "opened; read; read timeout*2; reply para@1+para@3; write; reply written@1"
            << QList<int>{1} << 0 << QStringList{kRead, kWritten} << "read@1 read@2 read@3 write@1";
        QTest::newRow("a read whose scan gave up stays failed")
            << "opened; read; read timeout*128; reply para@1" << QList<int>{} << 0
            << QStringList{kReadFailed} << ScanReads(1, 127);
        QTest::newRow("a read whose scan gave up stays failed at the last address too")
            << "opened; read; read timeout*128; reply para@127" << QList<int>{} << 0
            << QStringList{kReadFailed} << ScanReads(1, 127);
        QTest::newRow("a device at 127 answering after the last address's time-out is found")
            << "opened; read; read timeout*127; reply para@127; write; reply written@127"
            << QList<int>{127} << 0 << QStringList{kRead, kWritten}
            << ScanReads(1, 127) + " write@127";
        QTest::newRow("a device at 120 answering after the scan's last address is found")
            << "opened; read; read timeout*127; reply para@120" << QList<int>{120} << 0
            << QStringList{kRead} << ScanReads(1, 127);
        QTest::newRow("a read of a device at 127 waits one reply time-out for its late reply")
            << "opened; read; read timeout*126; reply para@127; read; read timeout;"
               "reply para@127; write; reply written@127"
            << QList<int>{127, 127} << 0 << QStringList{kRead, kRead, kWritten}
            << ScanReads(1, 127) + " read@127 write@127";
        QTest::newRow("after a failed scan the next read goes at once; a reply there answers it")
            << "opened; read; read timeout*128; read; reply para@1; reply para@1; write;"
               "reply written@1"
            << QList<int>{1} << 0 << QStringList{kReadFailed, kRead, kWritten}
            << ScanReads(1, 127) + " read@1 write@1";
        QTest::newRow("after a failed scan the next read scans again")
            << "opened; read; read timeout*128; read; read timeout*4" << QList<int>{} << 0
            << QStringList{kReadFailed} << ScanReads(1, 127) + " " + ScanReads(1, 5);
        QTest::newRow("after a failed scan a device that appears at 5 is found by the next read")
            << "opened; read; read timeout*128; read; read timeout*4; reply para@5" << QList<int>{5}
            << 0 << QStringList{kReadFailed, kRead} << ScanReads(1, 127) + " " + ScanReads(1, 5);
        QTest::newRow("a product read that scans for the encoder ends in its own box")
            << "opened; read; read timeout*128; product; read timeout*4; reply para@5;"
               "reply product@5"
            << QList<int>{} << 0 << QStringList{kReadFailed, kProduct}
            << ScanReads(1, 127) + " product@1 " + ScanReads(2, 5) + " product@5";
        QTest::newRow("a reboot unanswered scans, and ends in its time-out box once found")
            << "opened; read; reply para@1; reboot; read timeout*2; reply para@3; write;"
               "reply written@3"
            << QList<int>{1} << 0 << QStringList{kRead, kReadFailed, kWritten}
            << "read@1 reboot1@1 read@2 read@3 write@3";
        // The settling read before the second write is still owed when its reply, the
        // values before that write, comes.
        QTest::newRow("a read's reply from before a write answers no later read")
            << "opened; read; reply para@1; write; write timeout; write; read timeout;"
               "write timeout; read; reply para@1; reply product@1; reply para9@1"
            << QList<int>{1, 9} << 0 << QStringList{kRead, kWriteFailed, kWriteFailed, kRead}
            << "read@1 write@1 read@1 write@1 product@1 read@1";
        QTest::newRow("a poll's reply after a read went out is dropped")
            << "opened; read; reply para@1; poll; read; reply test@1+para@1" << QList<int>{1, 1}
            << 0 << QStringList{kRead, kRead} << "read@1 poll@1 read@1";
        QTest::newRow("polls sent before an answer are answered once")
            << "opened; poll*3; reply test@1+test@1+test@1" << QList<int>{} << 1 << QStringList{}
            << "poll@1 poll@1 poll@1";
        QTest::newRow("a read awaited while the port is reopened is answered")
            << "opened; read; opened; reply para@1" << QList<int>{1} << 0 << QStringList{kRead}
            << "read@1";
        QTest::newRow("a write awaited while the port is reopened is answered")
            << "opened; read; reply para@1; write; opened; reply written@1" << QList<int>{1} << 0
            << QStringList{kRead, kWritten} << "read@1 write@1";
        QTest::newRow("a damaged acknowledgement settles nothing: the next write waits")
            << "opened; read; reply para@1; write; reply written@1~; write timeout; write;"
               "reply para@1; reply written@1"
            << QList<int>{1} << 0 << QStringList{kRead, kWriteFailed, kWritten}
            << "read@1 write@1 read@1 write@1";
        // Noise shaped like an acknowledgement between a write's time-out and its late
        // acknowledgement; the next write is lost on the line.
        QTest::newRow("noise like an acknowledgement: the late one is not the next write's")
            << "opened; read; reply para@1; write; write timeout; reply noise@1; write;"
               "reply written@1; write timeout"
            << QList<int>{1} << 0 << QStringList{kRead, kWriteFailed, kWriteFailed}
            << "read@1 write@1 read@1 write@1";
        QTest::newRow("noise like a parameter reply answers nothing; the read's own reply does")
            << "opened; read; reply noisepara@1; reply para@1" << QList<int>{1} << 0
            << QStringList{kRead} << "read@1";
        QTest::newRow("a refused write takes its place")
            << "opened; read; reply para@1; write; reply refused@1; write timeout; write;"
               "reply written@1"
            << QList<int>{1} << 0 << QStringList{kRead, kWriteFailed, kWritten}
            << "read@1 write@1 write@1";
        QTest::newRow("a refused read is taken out of the buffer; the scan goes on")
            << "opened; read; reply readrefused@1; read timeout" << QList<int>{} << 0
            << QStringList{} << "read@1 read@2";
        QTest::newRow("a refusal of a product read or a poll takes the older send's place")
            << "opened; read; reply para@1; poll; product; reply productrefused@1;"
               "reply product@1"
            << QList<int>{1} << 0 << QStringList{kRead, kProduct} << "read@1 poll@1 product@1";
        QTest::newRow("presses wait for the awaited request and end in their boxes, in order")
            << "opened; read; reply para@1; write; read; product; reboot; reply written@1;"
               "reply para@1; reply product@1; reply rebooted@1; read timeout; reply rebooted@1"
            << QList<int>{1, 1} << 0 << QStringList{kRead, kWritten, kRead, kProduct, kRebooted}
            << "read@1 write@1 read@1 product@1 reboot1@1 reboot2@1";
        QTest::newRow("a press waits for the reboot's second code")
            << "opened; read; reply para@1; reboot; reply rebooted@1; read; read timeout;"
               "reply rebooted@1; reply para@1"
            << QList<int>{1, 1} << 0 << QStringList{kRead, kRebooted, kRead}
            << "read@1 reboot1@1 reboot2@1 read@1";
        QTest::newRow("a write waiting behind a reboot is refused in its turn")
            << "opened; read; reply para@1; reboot; write; reply rebooted@1; read timeout;"
               "reply rebooted@1"
            << QList<int>{1} << 0 << QStringList{kRead, kRebooted, kAddressUnknown}
            << "read@1 reboot1@1 reboot2@1";
        QTest::newRow("a closed port ends a reboot between its codes")
            << "opened; read; reply para@1; reboot; reply rebooted@1; closed; opened; read;"
               "read timeout"
            << QList<int>{1} << 0 << QStringList{kRead} << "read@1 reboot1@1 read@1 read@2";
        QTest::newRow("a closed port ends the search for the device's address")
            << "opened; read; closed; opened; refused write" << QList<int>{} << 0
            << QStringList{kAddressUnknown} << "read@1";
        QTest::newRow("a closed port ends the press under way and the presses waiting")
            << "opened; read; reply para@1; write; read; closed; reply written@1; opened; read;"
               "reply para@1"
            << QList<int>{1, 1} << 0 << QStringList{kRead, kRead} << "read@1 write@1 read@1";
    }
    void repliesAnswerOnlyTheirRequest() { CheckStoryRow<LinkProbe>(); }

    // A press held by a send lost on the line waits one round trip, not the send's bound: a
    // read of another kind to the same address settles the line, and its reply answers
    // nothing. Where that read goes unanswered too, the held presses end in their time-out
    // boxes, in press order. A reply settles only the sends to its own address.
    void pressHeldByALostReplyGoesOnTheSettlingReply_data() {
        AddStoryColumns();
        QTest::newRow("a lost acknowledgement: the next write goes on the settling read's reply")
            << "opened; read; reply para@1; write; later 2000; write timeout; later 100; write;"
               "later 20; reply para@1; reply written@1"
            << QList<int>{1} << 0 << QStringList{kRead, kWriteFailed, kWritten}
            << "read@1 write@1 read@1 write@1";
        QTest::newRow("a silent line: the held write goes out itself and times out")
            << "opened; read; reply para@1; write; write timeout; write; later 500;"
               "read timeout; write timeout"
            << QList<int>{1} << 0 << QStringList{kRead, kWriteFailed, kWriteFailed}
            << "read@1 write@1 read@1 write@1";
        QTest::newRow("after a reboot the next read searches from address 1 and finds it")
            << "opened; read; read timeout*2; reply para@3; reboot; reply rebooted@3;"
               "read timeout; reply rebooted@3; read; read timeout*2; reply para@3"
            << QList<int>{3, 3} << 0 << QStringList{kRead, kRebooted, kRead}
            << "read@1 read@2 read@3 reboot1@3 reboot2@3 read@1 read@2 read@3";
    }
    void pressHeldByALostReplyGoesOnTheSettlingReply() { CheckStoryRow<LinkProbe>(); }

    // A product read whose scan found the encoder takes its turn again: where a product read
    // to that address is still owed, it waits for a settling read there, and its own reply
    // answers it. Here the encoder was found at 5; a read there was lost, its scan cut short;
    // a read there was answered, whose reply may be the lost one's; a product read there was
    // lost and its scan gave up. The next product read's scan finds the encoder at 5.
    void productReadWhoseScanFoundTheEncoderWaitsForOneOwedThere() {
        LinkProbe p;
        p.Run(
            "opened; read; read timeout*4; reply para@5; read; read timeout; closed; opened;"
            "read; reply para@5; product; read timeout*124");
        COMPARE_LISTS(NoticeTexts(p.notices), (QStringList{kRead, kRead, kReadFailed}));
        const int before = p.frames.size();
        p.Run("product; read timeout*4; reply para@5; reply para@5; reply product@5");
        COMPARE_LISTS(p.Sent().mid(before), (QStringList{"product@1", "read@2", "read@3", "read@4",
                                                         "read@5", "read@5", "product@5"}));
        COMPARE_LISTS(NoticeTexts(p.notices), (QStringList{kRead, kRead, kReadFailed, kProduct}));
    }

    // A scan cut short by closing the port tells nothing of the address where it stopped: the
    // next connection's read goes where an encoder last answered, or to 1.
    void cutScanStartsWhereTheEncoderLastAnswered_data() {
        AddStoryColumns();
        QTest::newRow("found at 3 before")
            << "opened; read; read timeout*2; reply para@3; read; read timeout*3; closed;"
               "opened; read; reply para@3"
            << QList<int>{3, 3} << 0 << QStringList{kRead, kRead}
            << "read@1 read@2 read@3 read@3 read@4 read@5 read@6 read@3";
        QTest::newRow("forgotten by a reboot")
            << "opened; read; read timeout*2; reply para@3; reboot; reply rebooted@3;"
               "read timeout; reply rebooted@3; read; read timeout; closed; opened; read"
            << QList<int>{3} << 0 << QStringList{kRead, kRebooted}
            << "read@1 read@2 read@3 reboot1@3 reboot2@3 read@1 read@2 read@1";
        QTest::newRow("never found")
            << "opened; read; read timeout*5; closed; opened; read; reply para@1" << QList<int>{1}
            << 0 << QStringList{kRead} << ScanReads(1, 6) + " read@1";
    }
    void cutScanStartsWhereTheEncoderLastAnswered() { CheckStoryRow<LinkProbe>(); }

    // A scan that hears the encoder at an address where a read from before a lost write is
    // still owed cannot take that reply, which may be the older read's; the reply settles
    // that read, and the scan asks the same address again rather than pass the encoder by.
    void scanAsksAgainWhereTheEncoderAnswered() {
        LinkProbe p;
        p.Run(
            "opened; read; read timeout*2; reply para@3; read; read timeout*126; read;"
            "read timeout*2; reply para@3; write; write timeout; read; read timeout*127;"
            "read; read timeout*2; reply para@3");
        const int sent = p.frames.size();
        p.Run("read timeout");
        QCOMPARE(p.frames.size(), sent + 1);
        QCOMPARE(RequestName(p.LastFrame()), QString("read@3"));
        p.Run("reply para@3");
        QCOMPARE(p.LastNotice(), kRead);
    }

    // The scanning text stays after a scan that found the encoder, with the last address the
    // scan tried, through the presses after it; only a scan that gives up ends it.
    void scanTextEndsOnlyWhenAScanGivesUp_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("lastShown");  // the last status texts; empty: cleared
        const QString scanning = QString::fromUtf8("正在扫描编码器的ID地址:  ");
        const QStringList foundAt3{scanning + "2", scanning + "3"};
        QTest::newRow("found at 3") << "opened; read; read timeout*2; reply para@3" << foundAt3;
        QTest::newRow("found at 3, then read there again")
            << "opened; read; read timeout*2; reply para@3; read; reply para@3" << foundAt3;
        QTest::newRow("a slow encoder at 1 answers while the scan tries 3")
            << "opened; read; read timeout*2; reply para@1" << foundAt3;
        QTest::newRow("a product read's scan, found")
            << "opened; read; reply para@1; product; read timeout*2; reply para@3" << foundAt3;
        const QStringList givenUp{scanning + "127", QString()};
        QTest::newRow("given up") << "opened; read; read timeout*128" << givenUp;
        QTest::newRow("found at 3, then a scan from 3 gives up")
            << "opened; read; read timeout*2; reply para@3; read; read timeout*126" << givenUp;
    }
    void scanTextEndsOnlyWhenAScanGivesUp() {
        QFETCH(QString, steps);
        QFETCH(QStringList, lastShown);
        LinkProbe p;
        QSignalSpy status(&p.link, &DeviceLink::StatusText);
        p.Run(steps);
        QStringList shown;
        for (const QList<QVariant>& text : status) shown << text.at(0).toString();
        COMPARE_LISTS(shown.mid(shown.size() - lastShown.size()), lastShown);
    }

    // A write or a reboot goes only to an address that answered, as known when its turn
    // comes: its refusal follows the boxes of the presses before it. New settings of the
    // same port keep the address; another port forgets it.
    void addressIsDecidedInTurn_data() {
        AddStoryColumns();
        QTest::newRow("OK in the settings of the same port keeps the answered address")
            << "opened; read; reply para@1; write; opened; write; write timeout;"
               "reply written@1; reply written@1"
            << QList<int>{1} << 0 << QStringList{kRead, kWriteFailed, kWritten}
            << "read@1 write@1 read@1 write@1";
        QTest::newRow("another port: the awaited write ends without a box, the next is refused")
            << "opened; read; reply para@1; write; opened B; refused write" << QList<int>{1} << 0
            << QStringList{kRead, kAddressUnknown} << "read@1 write@1";
        QTest::newRow("a write pressed during the search goes to the address found")
            << "opened; read; read timeout*2; write; reply para@3; reply written@3" << QList<int>{3}
            << 0 << QStringList{kRead, kWritten} << "read@1 read@2 read@3 write@3";
        QTest::newRow("a write pressed during a search that fails is refused after its box")
            << "opened; read; write; reboot; read timeout*128" << QList<int>{} << 0
            << QStringList{kReadFailed, kAddressUnknown, kAddressUnknown} << ScanReads(1, 127);
    }
    void addressIsDecidedInTurn() { CheckStoryRow<LinkProbe>(); }

    // After the last address the scan waits one reply time-out for the replies still owed,
    // and only then gives up.
    void scanWaitsOneReplyTimeOutAfterTheLastAddress() {
        LinkProbe p;
        p.Run("opened; read; read timeout*127");
        QCOMPARE(p.notices.size(), 0);
        QCOMPARE(LastArgument(p.timerStarts), QVariant(500));
        COMPARE_LISTS(p.Sent(), ScanReads(1, 127).split(' '));
        p.Run("read timeout");
        COMPARE_LISTS(NoticeTexts(p.notices), QStringList{kReadFailed});
    }

    // A reply cut off on the line costs only its own bytes: the whole reply behind it is
    // read, whatever the kinds and lengths of the two.
    void tornReplyCostsOnlyItself_data() {
        AddStoryColumns();
        QTest::newRow("a torn acknowledgement ahead of a parameter reply")
            << "opened; read; reply written@1<5+para@1" << QList<int>{1} << 0 << QStringList{kRead}
            << "read@1";
        QTest::newRow("a torn parameter reply ahead of an acknowledgement, then a read")
            << "opened; read; reply para@1; write; reply para@1<9+written@1; read; reply para@1"
            << QList<int>{1, 1} << 0 << QStringList{kRead, kWritten, kRead}
            << "read@1 write@1 read@1";
        // Joined to the reply's first byte, the torn poll reply would be whole, and the
        // read's reply lost.
        QTest::newRow(
            "a torn poll reply, then after a silence a reply that starts with its lost "
            "CRC byte")
            << "opened; read; reply para@1; poll; reply test239@1<18; later 3000; read;"
               "reply para9@1"
            << QList<int>{1, 9} << 0 << QStringList{kRead, kRead} << "read@1 poll@1 read@1";
    }
    void tornReplyCostsOnlyItself() { CheckStoryRow<LinkProbe>(); }

    // Bytes that only look like a reply's start, with a bad CRC, are no damaged reply where
    // a good frame starts among them, nor where no send to their address is owed: cutting
    // them out would cut into the reply behind them, whole or still arriving.
    void noiseHidesNoReplyBehindIt_data() {
        QTest::addColumn<QByteArray>("noise");
        QTest::addColumn<int>("firstPart");  // bytes of the reply that come with the noise
        QTest::newRow("the acknowledgement's first bytes, from the address asked")
            << QByteArray::fromHex("011007d00007") << 8;
        QTest::newRow("a parameter reply's first bytes, from an address not asked")
            << QByteArray::fromHex("02030e000000000000000000") << 7;
    }
    void noiseHidesNoReplyBehindIt() {
        QFETCH(QByteArray, noise);
        QFETCH(int, firstPart);
        LinkProbe p;
        p.Run("opened; read; reply para@1; write");
        const QByteArray written = NamedReplies().value("written@1");
        p.link.ParseReplies(noise + written.left(firstPart));
        p.link.ParseReplies(written.mid(firstPart));
        COMPARE_LISTS(NoticeTexts(p.notices), (QStringList{kRead, kWritten}));
    }

    // The reboot's second code goes out on the read time-out after the first was answered,
    // whatever the user does in between: a press waits for the reboot's end, whose box shows
    // first.
    void rebootGoesOnBetweenItsCodes_data() {
        QTest::addColumn<QString>("between");
        QTest::newRow("nothing") << "";
        QTest::newRow("a parameter read") << "read";
        QTest::newRow("a product read") << "product";
        QTest::newRow("a write") << "write";
        QTest::newRow("a function-test poll") << "poll";
        QTest::newRow("the port reopened") << "opened";
    }
    void rebootGoesOnBetweenItsCodes() {
        QFETCH(QString, between);
        LinkProbe p;
        p.Run("opened; read; reply para@1; reboot; reply rebooted@1");
        QCOMPARE(p.LastFrame(), Frame("011007d00001020001"));
        p.Run(between + "; read timeout");
        QCOMPARE(RequestName(p.LastFrame()), QString("reboot2@1"));
        p.Run("reply rebooted@1");
        QCOMPARE(NoticeTexts(p.notices).value(1), kRebooted);
    }

    // The scan moves to the next address on each time-out and tells the window so.
    void scanReportsEachAddress() {
        LinkProbe p;
        QSignalSpy status(&p.link, &DeviceLink::StatusText);
        p.link.SetLanguage(LANGUAGE_ENGLISH);
        p.link.SendReadParameters();
        p.link.ReadTimeout();
        QCOMPARE(p.LastFrame(), Frame("020307d00007"));
        QCOMPARE(LastArgument(status).toString(), QString("Scanning ID address of encoder:  2"));
    }
};

QTEST_GUILESS_MAIN(TestEncoderLink)
#include "tst_encoder_link.moc"
