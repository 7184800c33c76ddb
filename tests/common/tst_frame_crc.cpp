/*
 * Checks the frame checksum helpers: a CRC-16/MODBUS computed over a frame body, then either
 * appended to the body or written over its last two bytes, and checked against the two bytes that
 * follow a body. Captured wire bytes of fixed requests pin the expected values. The same rows
 * drive both appending and in-place storing, so the two paths must agree byte for byte.
 */
#include <QtTest>

#include "frame_bytes.h"
#include "frame_crc.h"

namespace {
// Copies the body so that AppendFrameCrc grows only the copy, by two CRC bytes.
QByteArray Frame(const QByteArray& body) {
    QByteArray f = body;
    AppendFrameCrc(f);
    return f;
}
// Passes a QByteArray's contents to the CRC functions as unsigned bytes.
const uint8_t* Bytes(const QByteArray& a) { return reinterpret_cast<const uint8_t*>(a.constData()); }
}  // namespace

class TestFrameCrc : public QObject {
    Q_OBJECT
private slots:
    // 0x4B37 is the CRC-16/MODBUS check value for the nine digits. Empty input returns the initial
    // value 0xFFFF unchanged.
    void crcCheckValue() {
        QCOMPARE(Crc16Modbus(Bytes("123456789"), 9), uint16_t(0x4B37));
        QCOMPARE(Crc16Modbus(nullptr, 0), uint16_t(0xFFFF));
    }

    void fixedRequests_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("wire");
        QTest::newRow("RBoot") << QByteArray("RBoot") << QByteArray::fromHex("52426F6F74947E");
        QTest::newRow("RPrda") << QByteArray("RPrda") << QByteArray::fromHex("5250726461C7FF");
        QTest::newRow("RPara") << QByteArray("RPara") << QByteArray::fromHex("5250617261385A");
        QTest::newRow("RScan") << QByteArray("RScan") << QByteArray::fromHex("525363616ED4EA");
        QTest::newRow("RStre") << QByteArray("RStre") << QByteArray::fromHex("52537472652819");
        QTest::newRow("RCase") << QByteArray("RCase") << QByteArray::fromHex("52436173653C8D");
        QTest::newRow("RAuto 1") << QByteArray("RAuto\x01", 6)
                                 << QByteArray::fromHex("524175746F018780");
        QTest::newRow("RAuto 0") << QByteArray("RAuto\x00", 6)
                                 << QByteArray::fromHex("524175746F004640");
        QTest::newRow("RArea 0") << QByteArray("RArea\x00\x18", 7)
                                 << QByteArray::fromHex("5241726561001810C7");
    }
    void fixedRequests() {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, wire);
        QCOMPARE(Frame(body).toHex(' '), wire.toHex(' '));
        // CheckFrameCrc takes the body length, which is the wire size minus the two CRC bytes, and
        // compares against the two bytes after it.
        QVERIFY(CheckFrameCrc(Bytes(wire), wire.size() - 2));
    }

    // A frame built at its full length gets the same CRC in its last two bytes.
    void storedCrc_data() { fixedRequests_data(); }
    void storedCrc() {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, wire);
        // A55A only holds the place of the CRC; StoreFrameCrc overwrites these last two bytes with
        // the CRC of the bytes before them.
        QByteArray frame = body + QByteArray::fromHex("A55A");
        StoreFrameCrc(frame);
        QCOMPARE(frame.toHex(' '), wire.toHex(' '));
    }

    // BlankFrame pads the tag with zeros up to the given length. A 5-byte tag with length 9 gets
    // four zero bytes, and a length equal to the tag's adds nothing.
    void blankFrameIsTheTagAndZeros() {
        QCOMPARE(BlankFrame("RArea", 9).toHex(' '),
                 QByteArray::fromHex("524172656100000000").toHex(' '));
        QCOMPARE(BlankFrame("Cloud", 5), QByteArray("Cloud"));
    }

    void frameBytesAreUnsigned() {
        const QByteArray frame = QByteArray::fromHex("52FF0180");
        QCOMPARE(ByteAt(frame, 1), uint8_t(0xFF));
        // BigWordAt reads the high byte first, so FF followed by 01 gives 0xFF01.
        QCOMPARE(BigWordAt(frame.constData() + 1), uint16_t(0xFF01));
        QCOMPARE(BigWordAt(frame.constData() + 2), uint16_t(0x0180));
    }

    // Swapping the two CRC bytes makes the check fail, so their order within the frame is
    // significant.
    void swappedCrcBytesFail() {
        QByteArray f = Frame("RPara");
        const char low = f[5];
        f[5] = f[6];
        f[6] = low;
        QVERIFY(!CheckFrameCrc(Bytes(f), 5));
    }
};

QTEST_GUILESS_MAIN(TestFrameCrc)
#include "tst_frame_crc.moc"
