// The YF line's frames against byte tables written from the wire layout, through the names
// the link uses (device_frames.h) and through the codec the emulator speaks (yf_frames.h).

#include <QtTest>

#include "device_frames.h"
#include "scanner_frames.h"
#include "yf_frames.h"
#include "yf_records.h"

namespace {
// An "RPara" reply: the default words, with the address bytes 39, 40 and 47-50 as given.
QByteArray ParaReply(const char* byte39to40, const char* byte47to50) {
    // Lays out 65 bytes before WithCrc: tag at 0-4, 17 fixed words at 5-38, the given bytes at
    // 39-40, six zero bytes at 41-46, the given bytes at 47-50 and 14 zero bytes at 51-64.
    QByteArray body = QByteArray("RPara") +
                      QByteArray::fromHex(
                          "0000 0000 0000 0000 007F 0000 0000 0000 007F 0000"
                          "0000 04B0 0000 0000 0000 06F4 0000") +
                      QByteArray::fromHex(byte39to40) + QByteArray::fromHex("0000 0000 0000") +
                      QByteArray::fromHex(byte47to50) + QByteArray(14, '\0');
    return WithCrc(body);
}
}  // namespace

class TestYfFrames : public QObject {
    Q_OBJECT
private slots:
    void defaultParameterWrite() {
        // The whole default record must match the recorded frame byte for byte, size included, so
        // a moved or resized field fails here first.
        QCOMPARE(GoldenDefaultWrite().size(), 67);
        QCOMPARE(EncodeParaFrame(ScannerFrame::TagWPara, DefaultRecord()), GoldenDefaultWrite());
    }

    void fieldsAreLow16BitsHighByteFirst_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("at");
        QTest::addColumn<QByteArray>("bytes");
        // Fields 0 to 16 sit at 5 + 2 × field, field 16 at 37; bytes 39-40 are skipped, so field
        // 17 lands at 41 and field 21 at 49. Only the low 16 bits are written: -1 gives FFFF and
        // 0x12345 gives 2345.
        QTest::newRow("-1 in field 0") << 0 << -1 << 5 << QByteArray::fromHex("FFFF");
        QTest::newRow("field 16 at 37") << 16 << 0x1234 << 37 << QByteArray::fromHex("1234");
        QTest::newRow("field 17 at 41") << 17 << 1 << 41 << QByteArray::fromHex("0001");
        QTest::newRow("field 19 at 45") << 19 << 3 << 45 << QByteArray::fromHex("0003");
        QTest::newRow("field 20 at 47") << 20 << 0x0A00 << 47 << QByteArray::fromHex("0A00");
        // Field 21 is written a second time as a single byte: its low byte 0x45 goes to byte 40,
        // with byte 39 left zero.
        QTest::newRow("field 21 also at 40") << 21 << 0x12345 << 39 << QByteArray::fromHex("0045");
        QTest::newRow("field 21 at 49") << 21 << 0x12345 << 49 << QByteArray::fromHex("2345");
    }
    void fieldsAreLow16BitsHighByteFirst() {
        QFETCH(int, field);
        QFETCH(int, value);
        QFETCH(int, at);
        QFETCH(QByteArray, bytes);
        SENSOR_PARA para;
        para.at(field) = value;
        const QByteArray frame = EncodeParaFrame(ScannerFrame::TagWPara, para);
        QCOMPARE(frame.mid(at, bytes.size()), bytes);
        // Bytes 51-64 stay zero whatever field was set, so no field spills into the tail.
        QCOMPARE(frame.mid(51, 14), QByteArray(14, '\0'));
    }

    // Byte 47 is the address's first octet; outside 192..223 the address falls back to
    // 192.168.1.n with n from byte 40 alone (a stray byte 39 must not reach the address).
    void addressFallback_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("low");
        // Byte 47 is 0x0A, outside 192..223, so high becomes 0xC0A8 and low 0x0100 plus byte 40,
        // 0x07, giving 0x0107.
        QTest::newRow("10.x.x.x reads 192.168.1.7")
            << ParaReply("0007", "0A000001") << 0xC0A8 << 0x0107;
        QTest::newRow("223 is kept") << ParaReply("0007", "DF000001") << 0xDF00 << 0x0001;
        QTest::newRow("192 is kept") << ParaReply("0007", "C0A80158") << 0xC0A8 << 0x0158;
        QTest::newRow("224 falls back") << ParaReply("0009", "E0000001") << 0xC0A8 << 0x0109;
        QTest::newRow("191 falls back") << ParaReply("0009", "BF000001") << 0xC0A8 << 0x0109;
        // Byte 39 is 0x05 here, yet low stays 0x0107; read as a word, bytes 39-40 would have given
        // 0x0507.
        QTest::newRow("byte 39 set: only byte 40 counts")
            << ParaReply("0507", "0A000001") << 0xC0A8 << 0x0107;
    }
    void addressFallback() {
        QFETCH(QByteArray, reply);
        QFETCH(int, high);
        QFETCH(int, low);
        SENSOR_PARA para;
        DecodeParaFrame(reply, &para);
        QCOMPARE(para.SensorIPAddressHigh, high);
        QCOMPARE(para.SensorIPAddressLow, low);
        // The fixed words decode to the same speed and zero value in every row, so the address
        // bytes disturb no other field.
        QCOMPARE(para.ScanfMotorSpeed, 1200);
        QCOMPARE(para.SensorZeroValue, 1780);
    }

    // Bytes 5-6 holding FFFF decode to 65535, not the -1 that writes FFFF in field 0: reading
    // never sign-extends.
    void wordsReadUnsigned() {
        QByteArray body = QByteArray("RPara") + QByteArray(60, '\0');
        body[5] = char(0xFF);
        body[6] = char(0xFF);
        SENSOR_PARA para;
        DecodeParaFrame(WithCrc(body), &para);
        QCOMPARE(para.ControlMode, 65535);
    }

    void productReply_data() {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("name");
        // The two rows differ only in the first word, the product code: 10 has a name, 9 gets an
        // empty one.
        QTest::newRow("code 10") << WithCrc(QByteArray("RPrda") +
                                            QByteArray::fromHex("000A007B10E107E500060005"))
                                 << "YF-XXXX";
        QTest::newRow("code 9") << WithCrc(QByteArray("RPrda") +
                                           QByteArray::fromHex("0009007B10E107E500060005"))
                                << "";
    }
    void productReply() {
        QFETCH(QByteArray, frame);
        QFETCH(QString, name);
        QCOMPARE(frame.size(), ScannerFrame::ProductReplyLength);
        const ProductRecord m = DecodeProductReply(frame);
        QCOMPARE(m.firmwareVersion, uint16_t(123));
        QCOMPARE(m.serialNumber, uint16_t(4321));
        QCOMPARE(m.year, uint16_t(2021));
        QCOMPARE(m.day, uint16_t(5));
        QCOMPARE(ProductName(m.productCode), name);
        // Encoding the decoded record rebuilds the same frame, so the record holds every byte of
        // the reply.
        QCOMPARE(EncodeProductReply(m), frame);
    }

    void simulationReplyHasNoSelfCheck() {
        // Of the six bytes after the tag, decoding keeps byte 5 as input bits and byte 7 as output
        // bits; encoding writes zeros at 6 and 8-10, so 0x11 and 0xFF do not survive a round trip.
        const QByteArray frame = WithCrc(QByteArray("WSimu") + QByteArray::fromHex("8511220000FF"));
        QCOMPARE(frame.size(), ScannerFrame::SimuReplyLength);
        const SimuReply reply = DecodeSimuReply(frame);
        QCOMPARE(reply.inputBits, uint8_t(0x85));
        QCOMPARE(reply.outputBits, uint8_t(0x22));
        QCOMPARE(EncodeSimuReply({0x85, 0x22}),
                 WithCrc(QByteArray("WSimu") + QByteArray::fromHex("850022000000")));
    }

    void areaRequestHasNoExtraByte() {
        QCOMPARE(BuildReadAreaRequest(5), WithCrc(QByteArray("RArea") + QByteArray::fromHex("05")));
        QCOMPARE(ScannerFrame::ReadAreaRequestLength, 8);
        QCOMPARE(ScannerFrame::ScanReplyLength, 1085);
    }

    void cloudHeaderAndPoints() {
        // Byte 5 after the tag is outside the header; start, end and count are high byte first,
        // points low byte first, so 0048 reads 72 and E803 reads 1000.
        const QByteArray frame =
            QByteArray("Cloud") + QByteArray::fromHex("00 0048 0063 0002  E803 3412  0100 FFFF");
        const YfFrame::CloudHeader h = YfFrame::ReadCloudHeader(frame.constData());
        QCOMPARE(h.startAngle, uint16_t(72));
        QCOMPARE(h.endAngle, uint16_t(99));
        QCOMPARE(h.pointCount, uint16_t(2));
        // Tag, byte 5, six header bytes and four bytes per point: 5 + 1 + 6 + 2 × 4 = 20.
        QCOMPARE(h.length(), frame.size());
        QCOMPARE(YfFrame::CloudPointDistance(frame.constData(), 0), uint16_t(1000));
        QCOMPARE(YfFrame::CloudPointIntensity(frame.constData(), 0), uint16_t(0x1234));
        QCOMPARE(YfFrame::CloudPointDistance(frame.constData(), 1), uint16_t(1));
        QCOMPARE(YfFrame::CloudPointIntensity(frame.constData(), 1), uint16_t(0xFFFF));
        // The encoder writes zero at byte 5, so the expected frame puts '\0' there before the
        // copied rest.
        QCOMPARE(YfFrame::EncodeCloudFrame(72, 99, {1000, 1}, {0x1234, 0xFFFF}),
                 QByteArray("Cloud") + '\0' + frame.mid(6));
    }

    void cloudPositions_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("span");
        QTest::addColumn<qint64>("first");
        // Expected firsts agree with (start - 45) × (count × 24 div span) div 24, each division
        // truncating: 72..99 with 270 points gives 6480 div 27 = 240, then 27 × 240 div 24 = 270.
        QTest::newRow("45..72, 270 points") << 45 << 72 << 270 << qint64(27) << qint64(0);
        QTest::newRow("72..99") << 72 << 99 << 270 << qint64(27) << qint64(270);
        QTest::newRow("288..315") << 288 << 315 << 270 << qint64(27) << qint64(2430);
        // Span is end - start, plus 360 when end is not above start: equal angles give 360,
        // 350..10 gives 20, 400..40 gives 0 and 400..10 gives -30.
        QTest::newRow("equal angles: 360") << 45 << 45 << 360 << qint64(360) << qint64(0);
        QTest::newRow("across 0") << 350 << 10 << 20 << qint64(20) << qint64(305);
        QTest::newRow("start below 45") << 10 << 37 << 270 << qint64(27) << qint64(-350);
        QTest::newRow("start 360 beyond end: 0") << 400 << 40 << 10 << qint64(0) << qint64(0);
        QTest::newRow("start further: negative") << 400 << 10 << 10 << qint64(-30) << qint64(0);
        // 59955 × 1572840 div 24 = 3929150925, past 32 bits, hence the qint64 column.
        QTest::newRow("beyond 32 bits")
            << 60000 << 60001 << 65535 << qint64(1) << qint64(3929150925);
        QTest::newRow("divisions truncate") << 45 << 72 << 100 << qint64(27) << qint64(0);
        // 2400 div 27 truncates to 88 first, so 55 × 88 div 24 = 201, where 55 × 100 div 27 would
        // give 203.
        QTest::newRow("truncation per step") << 100 << 127 << 100 << qint64(27) << qint64(201);
    }
    void cloudPositions() {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, count);
        QFETCH(qint64, span);
        QFETCH(qint64, first);
        YfFrame::CloudHeader h;
        h.startAngle = static_cast<uint16_t>(start);
        h.endAngle = static_cast<uint16_t>(end);
        h.pointCount = static_cast<uint16_t>(count);
        QCOMPARE(h.span(), span);
        // Spans of zero or less leave first unchecked, so those rows only pin the span.
        if (span > 0) QCOMPARE(h.firstPosition(), first);
    }
};

QTEST_GUILESS_MAIN(TestYfFrames)
#include "tst_yf_frames.moc"
