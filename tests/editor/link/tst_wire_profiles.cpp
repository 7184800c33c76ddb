// The frames the scanner lines differ in, one table for both lines: the codecs take the
// line's profile, so the base and the navigation build are held to the same rows.

#include <QtTest>

#include "area_frames.h"
#include "frame_crc.h"
#include "led_frames.h"
#include "scanner_frames.h"
#include "wire_profile.h"

using namespace ScannerFrame;

// Registers the profile pointer as a metatype so it can be a QTest data column and be fetched with
// QFETCH.
Q_DECLARE_METATYPE(const WireProfile*)

namespace {
// The CRC sits in the frame's last two bytes, so the check covers everything before them; the
// frame must hold at least those two bytes.
bool CrcGood(const QByteArray& frame) {
    return CheckFrameCrc(reinterpret_cast<const uint8_t*>(frame.constData()), frame.size() - 2);
}

// Adds one row per profile (base, navigation, yf). Yf shares the base chunk length but has the
// navigation line's read-area request and scan reply length. Every test that calls this fetches
// only the columns it needs.
void AddProfileRows() {
    QTest::addColumn<const WireProfile*>("profile");
    QTest::addColumn<int>("areaChunkLength");
    QTest::addColumn<QByteArray>("readArea5");
    QTest::addColumn<int>("productReplyLength");
    QTest::addColumn<int>("scanReplyLength");
    // The base read-area request is 9 bytes, the other two 8. The navigation chunk is 1266 bytes,
    // 1264 plus its two pad bytes.
    QTest::newRow("base") << &WireProfiles::Base << 1264
                          << QByteArray::fromHex("524172656105181397") << 509 << 1285;
    QTest::newRow("navigation") << &WireProfiles::Nav << 1266
                                << QByteArray::fromHex("524172656105D352") << 67 << 1085;
    QTest::newRow("yf") << &WireProfiles::Yf << 1264 << QByteArray::fromHex("524172656105D352")
                        << 19 << 1085;
}

// One case with three outputs of different shapes: Out1 keeps the default shape with four points,
// Out2 is an arc with two points and Out3 a fan with one. Encode and decode tests build it afresh
// and compare against it.
AreaCaseRecord MixedCase() {
    AreaCaseRecord r;
    r.OpenDelay = 4;
    r.DetectionSize = 9;
    r.Out1Points = {{500, 0}, {500, 900}, {-500, 900}, {-500, 0}};  // ascending angle
    r.Out2Shape = SHAPE_ARC;
    r.Out2Points = {{985, 174}, {-174, 985}};
    r.Out3Shape = SHAPE_FAN;
    r.Out3Points = {{0, 750}};
    return r;
}
}  // namespace

class TestWireProfiles : public QObject {
    Q_OBJECT
private slots:
    void readAreaRequest_data() { AddProfileRows(); }
    void readAreaRequest() {
        QFETCH(const WireProfile*, profile);
        QFETCH(QByteArray, readArea5);
        QCOMPARE(BuildReadAreaRequest(5, *profile), readArea5);
    }

    // The navigation chunk is the base chunk with two zero bytes ahead of its CRC.
    void areaChunkLayout_data() { AddProfileRows(); }
    // For base and yf the pad length is 1264 - 1264 = 0, so the pad comparison is of two empty
    // arrays. For navigation it checks the two bytes at 1262 and 1263.
    void areaChunkLayout() {
        QFETCH(const WireProfile*, profile);
        QFETCH(int, areaChunkLength);
        const QByteArray chunk = EncodeAreaChunk(TagWArea, 5, MixedCase(), *profile);
        const QByteArray base = EncodeAreaChunk(TagWArea, 5, MixedCase(), WireProfiles::Base);
        QCOMPARE(chunk.size(), areaChunkLength);
        QVERIFY(CrcGood(chunk));
        QCOMPARE(chunk.left(1262), base.left(1262));
        QCOMPARE(chunk.mid(1262, areaChunkLength - 1264), QByteArray(areaChunkLength - 1264, 0));
        // Bytes 14 to 77 lie before offset 1262, so these expected rows hold for every profile.
        QCOMPARE(chunk.mid(14, 16), QByteArray::fromHex("00000004000000000000000000000000"));
        QCOMPARE(chunk.mid(30, 16), QByteArray::fromHex("00010002000A006403E8000000000000"));
        QCOMPARE(chunk.mid(46, 16), QByteArray::fromHex("0004000100000000000002EE02EE02EE"));
        // Out1's points as signed big-endian 16-bit pairs: 500 is 01F4, 900 is 0384, and -500 is
        // 0x10000 - 500 = FE0C.
        QCOMPARE(chunk.mid(62, 16), QByteArray::fromHex("01F40000"
                                                        "01F40384"
                                                        "FE0C0384"
                                                        "FE0C0000"));
    }

    // The bytes ahead of the CRC are read whatever they hold.
    void areaChunkReadsWhateverThePadHolds_data() { AddProfileRows(); }
    void areaChunkReadsWhateverThePadHolds() {
        QFETCH(const WireProfile*, profile);
        QByteArray chunk = EncodeAreaChunk(TagRArea, 5, MixedCase(), *profile);
        // Only a profile with pad bytes gets them overwritten. The CRC is then stored again, so
        // the frame stays CRC-good and differs only in the pad.
        if (profile->areaChunkLength > 1264) {
            chunk[1262] = 0x12;
            chunk[1263] = 0x34;
            StoreFrameCrc(chunk);
        }
        AreaCaseRecord read;
        DecodeAreaChunk(chunk, &read);
        QCOMPARE(read.Out1Points, MixedCase().Out1Points);
        QCOMPARE(read.Out3Points, QList<QPoint>{QPoint(0, 750)});
    }

    void productReply_data() { AddProfileRows(); }
    // Bytes 5 to 16 hold the six fields as big-endian words: 10 is 000A, 121 is 0079, 1234 is
    // 04D2, 2021 is 07E5, then 6 and 5. The rest before the CRC is zero: 509 - 19 = 490 bytes for
    // base, none for yf.
    void productReply() {
        QFETCH(const WireProfile*, profile);
        QFETCH(int, productReplyLength);
        const QByteArray frame = EncodeProductReply({10, 121, 1234, 2021, 6, 5}, *profile);
        QCOMPARE(frame.size(), productReplyLength);
        QVERIFY(CrcGood(frame));
        QCOMPARE(frame.mid(5, 12), QByteArray::fromHex("000A007904D207E500060005"));
        QCOMPARE(frame.mid(17, productReplyLength - 19), QByteArray(productReplyLength - 19, 0));
    }

    // The same code can name different products on different lines, and a code a profile does not
    // know gives an empty name.
    void productNames_data() {
        QTest::addColumn<const WireProfile*>("profile");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("base 9") << &WireProfiles::Base << 9 << "VRxxxx-ETH";
        QTest::newRow("base 10") << &WireProfiles::Base << 10 << "VRxxxx-RVU";
        QTest::newRow("base 7") << &WireProfiles::Base << 7 << "";
        QTest::newRow("navigation 10") << &WireProfiles::Nav << 10 << "TQA-RVU-50";
        QTest::newRow("navigation 6") << &WireProfiles::Nav << 6 << "";
        QTest::newRow("navigation 9") << &WireProfiles::Nav << 9 << "";
        QTest::newRow("yf 10") << &WireProfiles::Yf << 10 << "YF-XXXX";
        QTest::newRow("yf 9") << &WireProfiles::Yf << 9 << "";
    }
    void productNames() {
        QFETCH(const WireProfile*, profile);
        QFETCH(int, code);
        QFETCH(QString, name);
        QCOMPARE(ProductName(static_cast<uint16_t>(code), *profile), name);
    }

    // First value at the array's end, values above the range limited.
    void scanReply_data() { AddProfileRows(); }
    // The frame is zero except the tag, a 0x0001 word at bytes 5 and 6, and 0xFFFF at the end.
    // Decoding with a limit of 36000 must put the first word at the array's last slot and the
    // 0xFFFF, limited, at its first. Encoding again must put that last value back at bytes 5 and
    // 6.
    void scanReply() {
        QFETCH(const WireProfile*, profile);
        QFETCH(int, scanReplyLength);
        QCOMPARE(ScanReplyLengthOf(*profile), scanReplyLength);
        QByteArray frame(scanReplyLength, '\0');
        frame.replace(0, 5, TagRScan);
        frame[6] = 0x01;
        frame[scanReplyLength - 2] = static_cast<char>(0xFF);
        frame[scanReplyLength - 1] = static_cast<char>(0xFF);
        QVector<uint16_t> values(profile->scanPoints, 7);
        DecodeScanReply(frame, 36000, &values, *profile);
        QCOMPARE(values.last(), uint16_t(1));
        QCOMPARE(values.first(), uint16_t(36000));
        QCOMPARE(EncodeScanReply(TagRScan, values, *profile).mid(5, 2),
                 QByteArray::fromHex("0001"));
    }

    // The ten bytes are five big-endian words. The error count is read unsigned (FFFE is 65534)
    // and the temperature signed (FDF3 is 65011 - 65536 = -525). 025C is 604, 04B0 is 1200 and
    // 01E0 is 480.
    void navigationSelfCheck_data() {
        QTest::addColumn<QByteArray>("words");  // bytes 11..20
        QTest::addColumn<int>("ethernetErrors");
        QTest::addColumn<int>("motorSpeed");
        QTest::addColumn<int>("temperature");
        QTest::addColumn<int>("sendVoltage");
        QTest::addColumn<int>("receiveVoltage");
        QTest::newRow("-2 degrees")
            << QByteArray::fromHex("00000000FFFE00000000") << 0 << 0 << -2 << 0 << 0;
        QTest::newRow("error count unsigned")
            << QByteArray::fromHex("FFFE0000000000000000") << 65534 << 0 << 0 << 0 << 0;
        QTest::newRow("-5.25 degrees")
            << QByteArray::fromHex("0003025CFDF304B001E0") << 3 << 604 << -525 << 1200 << 480;
    }
    void navigationSelfCheck() {
        QFETCH(QByteArray, words);
        // The 5-byte tag and 6 header bytes make 11, the words bring it to 21, and the appended
        // CRC makes the length the line expects.
        QByteArray frame = QByteArray("WSimu") + QByteArray::fromHex("050009000000") + words;
        AppendFrameCrc(frame);
        QCOMPARE(frame.size(), SimuReplyLength);
        const NavSimuReply r = DecodeNavSimuReply(frame);
        QCOMPARE(int(r.inputBits), 5);
        QCOMPARE(int(r.outputBits), 9);
        QTEST(int(r.ethernetErrors), "ethernetErrors");
        QTEST(int(r.motorSpeed), "motorSpeed");
        QTEST(int(r.temperature), "temperature");
        QTEST(int(r.sendVoltage), "sendVoltage");
        QTEST(int(r.receiveVoltage), "receiveVoltage");
        // Re-encoding the decoded fields must give the frame back byte for byte, CRC included.
        QCOMPARE(EncodeNavSimuReply(r), frame);
    }
};

QTEST_GUILESS_MAIN(TestWireProfiles)
#include "tst_wire_profiles.moc"
