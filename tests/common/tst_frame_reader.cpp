/*
 * Tests a FrameReader that cuts a byte stream into frames of several kinds, each found by a head
 * and a fixed or self-announced length, some closed by a CRC. Helpers build replies of each kind,
 * damage a reply's last byte, or split a buffer into one-byte arrivals. ReadAll appends one
 * arrival at a time and drains Next after each, so the expected lists show what is released at
 * every step. Besides frame order, tests check the reader's counters: dropped bytes, bytes still
 * held, and bytes behind a frame. Rows cover torn, damaged and nested frames, heads after an
 * address byte, kinds switched off and on, a length bound, and silence between arrivals.
 */
#include <QtTest>

#include "failure_text.h"
#include "frame_crc.h"
#include "frame_reader.h"

// A line of four kinds, shaped like the scanner's: a short status reply and a long reply with
// a CRC, a scan reply without one, and a stream frame that says its own length.
namespace {
// The values are compared with ReadFrame::kind, so their order must match the rows of LineKinds:
// Status 0, Long 1, Scan 2, Stream 3.
enum Kind { Status, Long, Scan, Stream };
constexpr int StatusLength = 8;
constexpr int LongLength = 40;
constexpr int ScanLength = 15;

// Length callback for the stream kind. It returns 0 while byte 4, which holds the length, has not
// arrived, -1 for any announced length under 6, and otherwise the frame's whole length. The byte
// is read unsigned, so an announced 200 stays 200.
int StreamLength(const char* frame, int available) {
    if (available < 5) return 0;
    const int length = static_cast<uint8_t>(frame[4]);
    return length < 6 ? -1 : length;
}

// Each row gives a head, where the head sits, a fixed length (0 where the callback decides),
// whether a CRC closes the frame, and a length callback.
QVector<FrameKind> LineKinds() {
    return {{"STATS", 0, StatusLength, true, {}},
            {"LONGR", 0, LongLength, true, {}},
            {"SCANR", 0, ScanLength, false, {}},
            {"KRVX", 0, 0, false, StreamLength}};
}

// The frame is taken by value, so AppendFrameCrc extends this copy and the caller's bytes stay as
// they were.
QByteArray WithCrc(QByteArray frame) {
    AppendFrameCrc(frame);
    return frame;
}
QByteArray StatusReply(char status) { return WithCrc(QByteArray("STATS") + status); }
// Five head bytes plus LongLength - 7 = 33 fill bytes leave the same two CRC bytes that take
// StatusReply's six bytes to StatusLength.
QByteArray LongReply(char fill) { return WithCrc("LONGR" + QByteArray(LongLength - 7, fill)); }
// There is no CRC here, so only a 10-byte tail makes the reply exactly ScanLength: 5 + 10 = 15.
QByteArray ScanReply(const QByteArray& tail = "0123456789") { return "SCANR" + tail; }
// Builds exactly length bytes: four head bytes, the length byte, and length - 5 fill bytes.
// StreamFrame(12) is 12 bytes and holds 12 in byte 4.
QByteArray StreamFrame(int length) {
    return "KRVX" + QByteArray(1, char(length)) + QByteArray(length - 5, 'p');
}
// XOR with 0x5a always changes the byte, so a CRC-closed frame keeps its head and length but no
// longer checks.
QByteArray Damaged(QByteArray frame) {
    frame[frame.size() - 1] = char(frame.at(frame.size() - 1) ^ 0x5a);
    return frame;
}

// Every frame the reader hands over after each arrival, in order.
// The frames in hex, so a failure names the frame missing or taken in its place.
QStringList HexFrames(const QList<QByteArray>& frames) {
    QStringList hex;
    for (const QByteArray& frame : frames) hex << QString::fromLatin1(frame.toHex());
    return hex;
}
#define COMPARE_FRAMES(actual, expected) COMPARE_LISTS(HexFrames(actual), HexFrames(expected))

// The reader keeps its state between calls, so a test can call this twice on one reader and see
// held bytes carried over.
QList<QByteArray> ReadAll(FrameReader& reader, const QList<QByteArray>& arrivals) {
    QList<QByteArray> frames;
    for (const QByteArray& bytes : arrivals) {
        reader.Append(bytes);
        ReadFrame frame;
        while (reader.Next(&frame)) frames << frame.bytes;
    }
    return frames;
}

// One-byte arrivals make the reader see every partial head and every frame boundary between two
// Append calls.
QList<QByteArray> EachByte(const QByteArray& bytes) {
    QList<QByteArray> list;
    for (char c : bytes) list << QByteArray(1, c);
    return list;
}
}  // namespace

class TestFrameReader : public QObject {
    Q_OBJECT
private slots:
    void framesComeInTheirOrder_data();
    void framesComeInTheirOrder();
    void modbusFramesResyncAfterTheirAddress_data();
    void modbusFramesResyncAfterTheirAddress();
    void scanWhoseTailLooksLikeAHeadIsTakenAtOnce();
    void frameBehindTellsWhatCameAfterIt();
    void kindSwitchedOffIsNotRead();
    void kindSwitchedOnIsFoundInsideAWaitingFrame();
    void frameThatCannotCompleteWithinTheBoundIsDropped();
    void frameWhoseLengthComesAfterItsHeadIsFoundInsideAWaitingFrame();
    void headsAtDifferentPlacesAreFound();
    void silenceEndsAHeldFrame_data();
    void silenceEndsAHeldFrame();
};

void TestFrameReader::framesComeInTheirOrder_data() {
    QTest::addColumn<QList<QByteArray>>("arrivals");
    QTest::addColumn<QList<QByteArray>>("expected");
    QTest::addColumn<int>("dropped");

    const QByteArray s1 = StatusReply('1'), s2 = StatusReply('2');
    const QByteArray l1 = LongReply('a'), l2 = LongReply('b');
    const QByteArray scan = ScanReply();

    QTest::newRow("several kinds in one read, in the order they came")
        << QList<QByteArray>{l1 + s1 + scan + s2} << QList<QByteArray>{l1, s1, scan, s2} << 0;
    QTest::newRow("a short reply after a long one, in one read")
        << QList<QByteArray>{s2 + l1 + s1} << QList<QByteArray>{s2, l1, s1} << 0;
    // "STAT" plus the S of s2 reads as a status head at 0. Its 8 bytes, STATSTAT, cannot pass as a
    // reply, so the real head at 4 gives s2, and only the 4 bytes before it count as dropped.
    QTest::newRow("torn short reply, then a whole short one")
        << QList<QByteArray>{s1.left(4) + s2} << QList<QByteArray>{s2} << 4;
    QTest::newRow("torn short reply, then a whole long one")
        << QList<QByteArray>{s1.left(6) + l1} << QList<QByteArray>{l1} << 6;
    QTest::newRow("torn long reply, then a whole short one")
        << QList<QByteArray>{l1.left(20) + s1} << QList<QByteArray>{s1} << 20;
    QTest::newRow("torn long reply, then a whole long one")
        << QList<QByteArray>{l1.left(20) + l2} << QList<QByteArray>{l2} << 20;
    // These are the same bytes as "STAT" + s2, but the false head completes only when s2's first
    // byte arrives, and its span only fills later.
    QTest::newRow("torn short reply whose end and the next head's first byte look like a head")
        << QList<QByteArray>{s1.left(4), s2.left(1), s2.mid(1, 3), s2.mid(4)}
        << QList<QByteArray>{s2} << 4;
    QTest::newRow("torn long reply, then a long one in pieces")
        << QList<QByteArray>{l1.left(20), l2.left(10), l2.mid(10)} << QList<QByteArray>{l2} << 20;
    // 10 + 8 + 8 = 26 bytes never reach LongLength, yet both status replies are released without
    // waiting for the long reply's 40.
    QTest::newRow("a fragment of a long reply holds up no short reply behind it")
        << QList<QByteArray>{l1.left(10) + s1 + s2} << QList<QByteArray>{s1, s2} << 10;
    QTest::newRow("a fragment of a long reply, the short replies after it arriving apart")
        << QList<QByteArray>{l1.left(10), s1, s2} << QList<QByteArray>{s1, s2} << 10;
    // The status reply at offset 5 is payload. The long frame is 5 + 8 + 25 fill + 2 CRC = 40,
    // where the fill is LongLength - 15.
    QTest::newRow("a tag inside a good frame's payload is payload")
        << QList<QByteArray>{WithCrc("LONGR" + s1 + QByteArray(LongLength - 15, 'x')), s2}
        << QList<QByteArray>{WithCrc("LONGR" + s1 + QByteArray(LongLength - 15, 'x')), s2} << 0;
    // The reply inside the fragment waits for its bytes before it is whole or bad.
    QTest::newRow("a fragment of a long reply, the short one inside it byte by byte")
        << EachByte(l1.left(10) + s1 + s2) << QList<QByteArray>{s1, s2} << 10;
    // The 18 dropped bytes are the fragment's 10 plus the damaged reply's 8, each counted once
    // although the bytes come one at a time.
    QTest::newRow("a fragment of a long reply, a damaged and a whole reply inside it byte by byte")
        << EachByte(l1.left(10) + Damaged(s1) + s2) << QList<QByteArray>{s2} << 10 + StatusLength;
    // The stream frame's length is known only once its byte 4 arrives. Here 10 + 12 + 8 = 30
    // bytes, still short of LongLength.
    QTest::newRow("a fragment of a long reply, a stream frame inside it byte by byte")
        << EachByte(l1.left(10) + StreamFrame(12) + s1) << QList<QByteArray>{StreamFrame(12), s1}
        << 10;
    // The 22 dropped bytes are 10 + 12: the second fragment starts after s1 and is cut by s2 the
    // same way.
    QTest::newRow("two fragments of long replies in turn, each cut by a short reply, byte by byte")
        << EachByte(l1.left(10) + s1 + l2.left(12) + s2) << QList<QByteArray>{s1, s2} << 22;
    QTest::newRow("a damaged frame costs only its own bytes")
        << QList<QByteArray>{Damaged(s1) + s2} << QList<QByteArray>{s2} << StatusLength;
    QTest::newRow("a damaged long frame, then a short reply")
        << QList<QByteArray>{Damaged(l1) + s1} << QList<QByteArray>{s1} << LongLength;
    // A scan from 0 would be complete at s2's first byte (6 + 8 + 1 = 15), and with no CRC nothing
    // could reject it. The row expects the replies inside its span to win.
    QTest::newRow("a torn scan completed by a reply behind it is no scan")
        << QList<QByteArray>{scan.left(6) + s1 + s2} << QList<QByteArray>{s1, s2} << 6;
    // A scan from 0 would end 8 bytes into the second scan. The second head wins, and the 7 torn
    // bytes go.
    QTest::newRow("a torn scan, then a scan")
        << QList<QByteArray>{scan.left(7) + scan} << QList<QByteArray>{scan} << 7;
    QTest::newRow("byte by byte") << EachByte(s1 + l1 + scan + s2)
                                  << QList<QByteArray>{s1, l1, scan, s2} << 0;
    // "xyz" matches no head and is dropped. "STA" must be kept across arrivals until "TS"
    // completes the head.
    QTest::newRow("bytes that start no frame are dropped")
        << QList<QByteArray>{"xyzSTA", QByteArray("TS") + s1.mid(5)} << QList<QByteArray>{s1} << 3;
    QTest::newRow("a stream frame says its length")
        << QList<QByteArray>{StreamFrame(30) + s1} << QList<QByteArray>{StreamFrame(30), s1} << 0;
    // A byte 4 of 2 makes StreamLength return -1. The five bytes before s1 are the dropped ones.
    QTest::newRow("a stream head that announces no frame goes by its first byte")
        << QList<QByteArray>{"KRVX" + QByteArray(1, char(2)) + s1} << QList<QByteArray>{s1} << 5;
}

void TestFrameReader::framesComeInTheirOrder() {
    QFETCH(QList<QByteArray>, arrivals);
    QFETCH(QList<QByteArray>, expected);
    QFETCH(int, dropped);
    // The second argument is the bound that frameThatCannotCompleteWithinTheBoundIsDropped tests;
    // 1000 keeps every frame here within it.
    FrameReader reader(LineKinds(), 1000);
    COMPARE_FRAMES(ReadAll(reader, arrivals), expected);
    QCOMPARE(reader.DroppedBytes(), qint64(dropped));
    // Every row ends with a whole frame, so nothing may stay held, not even the span of a false
    // head.
    QCOMPARE(reader.Size(), 0);
}

// A Modbus line: the address first, then the function; an exception reply is five bytes.
void TestFrameReader::modbusFramesResyncAfterTheirAddress_data() {
    QTest::addColumn<QList<QByteArray>>("arrivals");
    QTest::addColumn<QList<QByteArray>>("expected");

    const QByteArray read = QByteArray::fromHex("010304000100022a32");  // 9 bytes, good CRC
    QCOMPARE(read.size(), 9);
    // Three bytes plus the CRC make five in all, as the refusal's kind declares.
    const QByteArray refusal = WithCrc(QByteArray::fromHex("018302"));
    QTest::newRow("a read reply") << QList<QByteArray>{read} << QList<QByteArray>{read};
    QTest::newRow("a refusal, then a read reply in one read")
        << QList<QByteArray>{refusal + read} << QList<QByteArray>{refusal, read};
    // The torn reply's 9-byte span would run into the whole reply. The reader must find that
    // reply's head, one byte into it.
    QTest::newRow("a torn read reply, then a whole one")
        << QList<QByteArray>{read.left(5) + read} << QList<QByteArray>{read};
    QTest::newRow("a torn read reply, the whole one after it in pieces")
        << QList<QByteArray>{read.left(5), read.left(3), read.mid(3)} << QList<QByteArray>{read};
    // The 03 one byte into the noise is followed by 00, not 04, so it is not the two-byte head.
    QTest::newRow("noise, then a reply")
        << QList<QByteArray>{QByteArray::fromHex("ff0300") + read} << QList<QByteArray>{read};
    // The torn reply's span ends with the next one's address; its function comes later.
    QTest::newRow("a torn read reply whose span ends with the next one's address")
        << QList<QByteArray>{read.left(8) + read.left(1), read.mid(1)} << QList<QByteArray>{read};
    QTest::newRow("the same, the next reply's head coming byte by byte")
        << (QList<QByteArray>{read.left(8) + read.left(1)} + EachByte(read.mid(1)))
        << QList<QByteArray>{read};
}

void TestFrameReader::modbusFramesResyncAfterTheirAddress() {
    QFETCH(QList<QByteArray>, arrivals);
    QFETCH(QList<QByteArray>, expected);
    // Both heads sit one byte in, after the address byte, and both kinds are CRC-closed.
    FrameReader reader({{QByteArray::fromHex("0304"), 1, 9, true, {}},
                        {QByteArray::fromHex("83"), 1, 5, true, {}}},
                       256);
    COMPARE_FRAMES(ReadAll(reader, arrivals), expected);
}

// Its last bytes are the first of a head: it is whole all the same, or the poll that asked
// for it would wait for the next poll's reply.
void TestFrameReader::scanWhoseTailLooksLikeAHeadIsTakenAtOnce() {
    FrameReader reader(LineKinds(), 1000);
    // The reply is fifteen bytes exactly, and its last two are the start of STATS.
    const QByteArray scan = ScanReply("01234567ST");
    COMPARE_FRAMES(ReadAll(reader, {scan}), QList<QByteArray>{scan});
    COMPARE_FRAMES(ReadAll(reader, {StatusReply('1')}), QList<QByteArray>{StatusReply('1')});
}

void TestFrameReader::frameBehindTellsWhatCameAfterIt() {
    FrameReader reader(LineKinds(), 1000);
    // The buffer holds 8 + 40 + 3 = 51 bytes. The last three start a status head.
    reader.Append(StatusReply('1') + LongReply('a') + "STA");
    ReadFrame frame;
    QVERIFY(reader.Next(&frame));
    QCOMPARE(frame.kind, int(Status));
    // behind counts the bytes held after the frame: 40 + 3 = 43 for the status reply.
    QCOMPARE(frame.behind, LongLength + 3);
    QVERIFY(reader.Next(&frame));
    QCOMPARE(frame.kind, int(Long));
    QCOMPARE(frame.behind, 3);
    QVERIFY(!reader.Next(&frame));
    QCOMPARE(reader.Held(), QByteArray("STA"));
}

void TestFrameReader::kindSwitchedOffIsNotRead() {
    FrameReader reader(LineKinds(), 1000);
    // With Scan off, its 15 bytes are not read as a scan, and the status reply behind them still
    // comes out.
    reader.Enable(Scan, false);
    COMPARE_FRAMES(ReadAll(reader, {ScanReply() + StatusReply('1')}),
                   QList<QByteArray>{StatusReply('1')});
    reader.Enable(Scan, true);
    COMPARE_FRAMES(ReadAll(reader, {ScanReply()}), QList<QByteArray>{ScanReply()});
}

// A scan came inside a fragment while scans were not read; once they are, the next arrival
// finds it there.
void TestFrameReader::kindSwitchedOnIsFoundInsideAWaitingFrame() {
    FrameReader reader(LineKinds(), 1000);
    reader.Enable(Scan, false);
    // 10 + 15 = 25 bytes stay short of LongLength, so nothing is released and the scan waits
    // inside the span.
    COMPARE_FRAMES(ReadAll(reader, {LongReply('a').left(10) + ScanReply()}), QList<QByteArray>{});
    reader.Enable(Scan, true);
    // With the status reply, the buffer holds 33 bytes, still under 40. The scan found once Scan
    // is enabled comes first, and only the fragment's 10 bytes are dropped.
    COMPARE_FRAMES(ReadAll(reader, {StatusReply('1')}),
                   (QList<QByteArray>{ScanReply(), StatusReply('1')}));
    QCOMPARE(reader.DroppedBytes(), qint64(10));
}

void TestFrameReader::frameThatCannotCompleteWithinTheBoundIsDropped() {
    FrameReader reader(LineKinds(), 64);
    // Byte 4 announces 200 bytes, over the bound of 64. All 75 appended bytes must go.
    const QByteArray announced200 = "KRVX" + QByteArray(1, char(200)) + QByteArray(70, 'p');
    COMPARE_FRAMES(ReadAll(reader, {announced200}), QList<QByteArray>{});
    QCOMPARE(reader.Size(), 0);
    COMPARE_FRAMES(ReadAll(reader, {StatusReply('1')}), QList<QByteArray>{StatusReply('1')});
}

// A frame that says its length some bytes after its head, as the scan stream does: inside a
// fragment it waits for its length, then for its bytes.
void TestFrameReader::frameWhoseLengthComesAfterItsHeadIsFoundInsideAWaitingFrame() {
    // Unlike StreamLength, this callback never rejects: it returns 0 until byte 7 arrives, then
    // that byte's value.
    const auto lengthInByte7 = [](const char* frame, int available) {
        return available < 8 ? 0 : int(frame[7]);
    };
    FrameReader reader({FrameKind::Fixed("LONGR", LongLength), {"KR", 0, 0, false, lengthInByte7}},
                       100);
    // Byte 7 is 0x12, that is 18: the 8 bytes up to and including it plus 10 fill bytes.
    const QByteArray counted = QByteArray::fromHex("4b52000000000012") + QByteArray(10, 'p');
    COMPARE_FRAMES(ReadAll(reader, EachByte(LongReply('a').left(10) + counted)),
                   QList<QByteArray>{counted});
    QCOMPARE(reader.DroppedBytes(), qint64(10));
}

// A tagged reply and an addressed one on one line.
void TestFrameReader::headsAtDifferentPlacesAreFound() {
    // The second kind's head, 03, sits one byte in, after an address, in a fixed 6-byte frame with
    // no CRC.
    FrameReader reader({FrameKind::Fixed("STATS", StatusLength), {"\x03", 1, 6, false, {}}}, 100);
    const QByteArray addressed = QByteArray::fromHex("0703aabbccdd");
    // "x" matches no head. 07 is the address before 03, and the final 07 may be the address of
    // another frame.
    COMPARE_FRAMES(ReadAll(reader, {"x" + addressed + StatusReply('1') + addressed.left(1)}),
                   (QList<QByteArray>{addressed, StatusReply('1')}));
    // The trailing address byte is held, not dropped, because the function byte that would follow
    // has not arrived.
    QCOMPARE(reader.Held(), addressed.left(1));
}

// An encoder's replies: a parameter reply and a product reply behind their address byte.
void TestFrameReader::silenceEndsAHeldFrame_data() {
    QTest::addColumn<int>("silenceMs");  // 0: a reader that keeps no silence
    QTest::addColumn<QList<QByteArray>>("arrivals");
    QTest::addColumn<QList<int>>("atMs");
    QTest::addColumn<QList<QByteArray>>("expected");
    QTest::addColumn<int>("dropped");

    // Its CRC's last byte, 01, is the address the parameter reply starts with.
    const QByteArray product = QByteArray::fromHex("01040c0024007b03e907e4000b0011c501");
    const QByteArray parameters = QByteArray::fromHex("01030e0000ce347bcfc166bbebdc41fe259371");
    const QByteArray tornProduct = product.left(16);

    // 23800 - 10880 = 12920 ms is well over the 2000 ms silence, so the 16 torn bytes are dropped.
    // They are not joined with the parameter reply's first byte into a 17-byte product reply.
    QTest::newRow("a torn reply, then after a silence one whose address is its lost CRC byte")
        << 2000 << QList<QByteArray>{tornProduct, parameters} << QList<int>{10880, 23800}
        << QList<QByteArray>{parameters} << 16;
    // A gap of exactly the silence, 2000 ms, also ends the held frame.
    QTest::newRow("the same after a silence just that long")
        << 2000 << QList<QByteArray>{tornProduct, parameters} << QList<int>{0, 2000}
        << QList<QByteArray>{parameters} << 16;
    // Gaps of 40 and 1000 ms stay under 2000, so the pieces join into one reply.
    QTest::newRow("a reply in pieces a converter's gaps apart")
        << 2000 << QList<QByteArray>{parameters.left(3), parameters.mid(3, 8), parameters.mid(11)}
        << QList<int>{0, 40, 1040} << QList<QByteArray>{parameters} << 0;
    QTest::newRow("a reply whose pieces came just within the silence")
        << 2000 << QList<QByteArray>{parameters.left(9), parameters.mid(9)} << QList<int>{0, 1999}
        << QList<QByteArray>{parameters} << 0;
    QTest::newRow("a silence after a whole reply drops nothing")
        << 2000 << QList<QByteArray>{product, parameters} << QList<int>{0, 60000}
        << QList<QByteArray>{product, parameters} << 0;
    // Nothing tells the two apart: the bytes are those of the whole reply. The parameter
    // reply's rest goes but for its last byte, which may yet be an address.
    QTest::newRow("a torn reply with the next in one read is read as the whole reply")
        << 2000 << QList<QByteArray>{tornProduct + parameters} << QList<int>{23800}
        << QList<QByteArray>{product} << 17;
    // These are the first row's arrivals without EndFramesAtSilence. The torn 16 bytes and the
    // parameter reply's 01 form product, and 17 of its remaining 18 bytes are dropped.
    QTest::newRow("a reader that keeps no silence joins the bytes across it")
        << 0 << QList<QByteArray>{tornProduct, parameters} << QList<int>{10880, 23800}
        << QList<QByteArray>{product} << 17;
}

void TestFrameReader::silenceEndsAHeldFrame() {
    QFETCH(int, silenceMs);
    QFETCH(QList<QByteArray>, arrivals);
    QFETCH(QList<int>, atMs);
    QFETCH(QList<QByteArray>, expected);
    QFETCH(int, dropped);
    // 19 and 17 are the lengths of the parameter and product replies. Both heads sit one byte in,
    // after the address.
    FrameReader reader({{QByteArray::fromHex("030e"), 1, 19, true, {}},
                        {QByteArray::fromHex("040c"), 1, 17, true, {}}},
                       500);
    if (silenceMs > 0) reader.EndFramesAtSilence(silenceMs);
    QList<QByteArray> frames;
    for (int i = 0; i < arrivals.size(); ++i) {
        // The second argument is the arrival time in milliseconds, so the gaps between arrivals
        // are exactly those of atMs.
        reader.Append(arrivals[i], atMs[i]);
        ReadFrame frame;
        while (reader.Next(&frame)) frames << frame.bytes;
    }
    COMPARE_FRAMES(frames, expected);
    QCOMPARE(reader.DroppedBytes(), qint64(dropped));
}

QTEST_GUILESS_MAIN(TestFrameReader)
#include "tst_frame_reader.moc"
