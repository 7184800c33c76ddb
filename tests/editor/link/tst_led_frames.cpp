/*
 * Checks the LED display request frame byte by byte. The frame holds a five-byte header, a mode
 * byte, a text length byte and a 100-byte text field, padded with NULs to 107 bytes, then a
 * two-byte CRC, 109 bytes in all. Rows cover the mode byte for every mode and speed and for
 * out-of-range choices, the cutting of text at whole two-byte characters, and a decode that
 * returns the record it was given.
 */
#include <QtTest>

#include "frame_crc.h"
#include "led_frames.h"

namespace {
const QString TwoChinese = QString::fromUtf8("中文");  // D6D0 CEC4 in the display's code

// Pads the header, mode byte and text to the 107 bytes that come before the CRC; each row appends
// its own two CRC bytes after this.
QByteArray Body(const QByteArray& modeAndText) {
    QByteArray body = QByteArray("WLedp") + modeAndText;
    body.append(QByteArray(107 - body.size(), '\0'));
    return body;
}
}  // namespace

class TestLedFrames : public QObject {
    Q_OBJECT
private slots:
    void request_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("speed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("frame");
        // Empty text gives length byte 0 and an all-zero text field.
        QTest::newRow("static, speed 0, empty")
            << 0 << 0 << "" << (Body(QByteArray::fromHex("4100")) + QByteArray::fromHex("0FD8"));
        QTest::newRow("scrolling, speed 3, \"1\"")
            << 1 << 3 << "1" << (Body(QByteArray::fromHex("790131")) + QByteArray::fromHex("97E1"));
    }
    void request() {
        QFETCH(int, mode);
        QFETCH(int, speed);
        QFETCH(QString, text);
        QFETCH(QByteArray, frame);
        QCOMPARE(EncodeLedRequest({mode, speed, text}), frame);
    }

    void modeByte_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("modeByte");
        // Each speed step adds 0x10 and mode 1 adds 0x08, so mode 1 at speed 3 is 0x71 + 0x08 =
        // 0x79.
        const int table[2][4] = {{0x41, 0x51, 0x61, 0x71}, {0x49, 0x59, 0x69, 0x79}};
        for (int mode = 0; mode < 2; ++mode) {
            for (int speed = 0; speed < 4; ++speed) {
                QTest::addRow("mode %d speed %d", mode, speed)
                    << mode << speed << table[mode][speed];
            }
        }
        // An out-of-range mode falls back to mode 0's row, a missing speed to speed 0, and a speed
        // above 3 to 3.
        QTest::newRow("no mode item is static") << -1 << 2 << 0x61;
        QTest::newRow("unknown mode is static") << 5 << 0 << 0x41;
        QTest::newRow("no speed item is speed 0") << 1 << -1 << 0x49;
        QTest::newRow("speed above 3 clamped") << 0 << 9 << 0x71;
    }
    void modeByte() {
        QFETCH(int, mode);
        QFETCH(int, speed);
        QFETCH(int, modeByte);
        const QByteArray frame = EncodeLedRequest({mode, speed, "x"});
        // Byte 5 is the mode byte, and the CRC must still check over the 107 bytes before it.
        QCOMPARE(int(uint8_t(frame.at(5))), modeByte);
        QVERIFY(CheckFrameCrc(reinterpret_cast<const uint8_t*>(frame.constData()), 107));
    }

    // The text counts bytes of the two-byte code, whatever the locale, and is cut at the
    // last whole character that leaves room for the NUL.
    void text_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("two Chinese characters take four bytes")
            << TwoChinese << QByteArray::fromHex("D6D0CEC4");
        // 99 bytes plus the NUL fill the 100-byte field exactly. For the later rows, 97 + 2 = 99
        // fits, but 98 + 2 = 100 leaves no room for the NUL, so the whole last character is
        // dropped.
        QTest::newRow("exactly 99 bytes") << QString(99, 'a') << QByteArray(99, 'a');
        QTest::newRow("100 bytes cut to 99") << QString(100, 'b') << QByteArray(99, 'b');
        QTest::newRow("no half character at the end")
            << QString(98, 'c') + TwoChinese << QByteArray(98, 'c');
        QTest::newRow("a whole character that just fits")
            << QString(97, 'd') + TwoChinese << QByteArray(97, 'd') + QByteArray::fromHex("D6D0");
    }
    void text() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const QByteArray frame = EncodeLedRequest({1, 0, text});
        QCOMPARE(frame.size(), 109);
        // Byte 6 holds the text's length in bytes, and the text starts at byte 7.
        QCOMPARE(int(uint8_t(frame.at(6))), bytes.size());
        QCOMPARE(frame.mid(7, bytes.size()), bytes);
        // The NUL and every byte behind it up to the CRC are zero.
        QCOMPARE(frame.mid(7 + bytes.size(), 100 - bytes.size()),
                 QByteArray(100 - bytes.size(), '\0'));
        QVERIFY(CheckFrameCrc(reinterpret_cast<const uint8_t*>(frame.constData()), 107));
    }

    void decodesWhatItSent() {
        const LedDisplay display{1, 2, QString::fromUtf8("前方 AGV")};
        // The round trip uses mixed Chinese and ASCII text and compares the whole display record.
        QCOMPARE(DecodeLedRequest(EncodeLedRequest(display)), display);
    }
};

// GUILESS is enough because the frames need no widgets.
QTEST_GUILESS_MAIN(TestLedFrames)
#include "tst_led_frames.moc"
