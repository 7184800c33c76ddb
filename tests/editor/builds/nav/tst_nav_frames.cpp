// The navigation build's own records and frames: the 18-field parameter frame, the five
// sensor-control bytes, the stream that says where its points belong, and the angle
// resolution the dock shows.

#include <QtTest>
#include <cmath>

#include "frame_crc.h"
#include "scanner_frames.h"
#include "sensor_para_rules.h"
#include "stream_placement.h"

using namespace ScannerFrame;

namespace {
// Builds a stream frame: the tag, five 16-bit header words from offset 4, two more zero bytes,
// then 4 bytes per point. Point j has distance first + j, low byte first, and intensity bytes 34
// 12, which read as 0x1234.
QByteArray StreamFrame(int startAngle, int endAngle, int points, int delivered, int segment,
                       uint16_t first = 1000) {
    QByteArray frame = QByteArray("KRVX") + QByteArray(12, '\0');
    const int words[] = {startAngle, endAngle, points, delivered, segment};
    for (int k = 0; k < 5; ++k) PutU16(frame, 4 + 2 * k, words[k]);
    // Only min(points, segment) points are written, so a header claiming 400 points in a 300-point
    // segment carries 300.
    for (int j = 0; j < qMin(points, segment); ++j) {
        const uint16_t d = static_cast<uint16_t>(first + j);
        frame += char(d & 0xFF);
        frame += char(d >> 8);
        frame += char(0x34);
        frame += char(0x12);
    }
    return frame;
}

// A fresh StreamPlacement on each call means no state is remembered between frames; the result
// says whether the frame closed a turn.
bool Place(const QByteArray& frame, ScanDataBuffers* scan, int32_t maxRange = 60000) {
    StreamPlacement placement;
    return PlaceStreamFrame(frame, DecodeStreamHeader(frame.constData()), maxRange, scan,
                            &placement);
}
}  // namespace

class TestNavFrames : public QObject {
    Q_OBJECT
private slots:
    void parameterFrame() {
        SENSOR_PARA para;
        // The expected body writes each 0x1234 word as the bytes 12 34, high byte first, and
        // follows the 18 words with 24 zero bytes and the CRC.
        for (int k = 0; k < SENSOR_PARA::Count; ++k) para.at(k) = 0x1234;
        const QByteArray frame = EncodeParaFrame(TagWPara, para);
        QByteArray body = QByteArray("WPara");
        for (int k = 0; k < 18; ++k) body += QByteArray::fromHex("1234");
        body += QByteArray(24, '\0');
        AppendFrameCrc(body);
        QCOMPARE(frame, body);
    }

    void parameterReplyIgnoresItsTail() {
        QByteArray reply = QByteArray("RPara");
        // Word k has high byte 0 and low byte k + 1, so index 0 reads 1, index 8 reads 9 and index
        // 17 reads 18; the 0x5A tail must leave them alone.
        for (int k = 0; k < 18; ++k) reply += char(0), reply += char(k + 1);
        reply += QByteArray(24, '\x5A');
        AppendFrameCrc(reply);
        SENSOR_PARA para;
        DecodeParaFrame(reply, &para);
        QCOMPARE(para.ControlMode, 1);
        QCOMPARE(para.SensorScanFerq, 9);
        QCOMPARE(para.SensorIPAddressLow, 18);
    }

    void defaults() {
        const SENSOR_PARA para;
        const int32_t expected[] = {0, 127, 0, 0, 0, 127, 0, 0,      0,
                                    0, 1,   0, 1, 0, 60,  0, 0xC0A8, 0x0158};
        for (int k = 0; k < SENSOR_PARA::Count; ++k) QCOMPARE(para.at(k), expected[k]);
        const SensorControlData control;
        QCOMPARE(control.ScanFilterNumber, 1);
        QVERIFY(!control.Enable);
    }

    void sensorControlBytes() {
        SensorControlData control;
        control.SensorSleepMode = 1;
        control.SensorScanFerq = 2;
        control.ScanMotorSpeed = 3;
        control.ScanFilterNumber = 4;
        control.ScanFilterLevel = 5;
        // The five fields go out as one byte each, 01 to 05 in declared order, between a fixed
        // five-byte prefix and two trailing bytes. Decoding those bytes gives the fields back.
        QCOMPARE(EncodeSensorCtrl(control), QByteArray::fromHex("534374726C0102030405F57D"));
        const SensorControlData back = DecodeSensorCtrl(EncodeSensorCtrl(control));
        QCOMPARE(back.SensorScanFerq, 2);
        QCOMPARE(back.ScanFilterNumber, 4);
    }

    void angleResolution_data() {
        QTest::addColumn<int>("frequency");
        QTest::addColumn<int>("motorSpeed");
        QTest::addColumn<int>("samples");
        QTest::addColumn<QString>("shown");
        // The text always has six decimals and scales with the sample count: 0 samples give
        // 0.000000, and 50 samples at frequency 3, speed 4 give 2.700000, that is 50 × 0.054.
        QTest::newRow("defaults") << 0 << 0 << 1 << "0.072000";
        QTest::newRow("200 kHz, 30 turns, 50 samples") << 3 << 4 << 50 << "2.700000";
        QTest::newRow("motor speed 7 is 45 turns") << 0 << 7 << 1 << "0.324000";
        QTest::newRow("no samples") << 0 << 0 << 0 << "0.000000";
        // A frequency of -1 has no item in the table and shows "inf" rather than failing.
        QTest::newRow("no frequency item") << -1 << 0 << 1 << "inf";
    }
    void angleResolution() {
        SENSOR_PARA para;
        QFETCH(int, frequency);
        QFETCH(int, motorSpeed);
        QFETCH(int, samples);
        para.SensorScanFerq = frequency;
        para.ScanMotorSpeed = motorSpeed;
        para.ScanFilterNumber = samples;
        QTEST(AngleResolutionText(para), "shown");
    }

    // Where a frame's points land: start angle x segment / 24 + delivered - points.
    void streamPlacement_data() {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("first");  // -1: nothing stored
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("turnDone");
        QTest::addColumn<int>("sweepCount");
        // 336 × 300 / 24 = 4200, + 300 delivered − 300 points = 4200. End angle 0 closes the turn,
        // and the sweep count is 4200 + 300 = 4500.
        QTest::newRow("closing segment")
            << StreamFrame(336, 0, 300, 300, 300) << 4200 << 300 << true << 4500;
        QTest::newRow("middle segment")
            << StreamFrame(48, 72, 300, 300, 300) << 600 << 300 << false << 0;
        // 48 × 300 / 24 = 600, + 300 − 150 = 750, so a half segment lands after its first half.
        QTest::newRow("second half of a segment")
            << StreamFrame(48, 72, 150, 300, 300) << 750 << 150 << false << 0;
        QTest::newRow("first half of the closing segment")
            << StreamFrame(336, 0, 150, 150, 300) << 4200 << 150 << false << 0;
        QTest::newRow("points beyond the segment size are not read")
            << StreamFrame(0, 24, 400, 300, 300) << 0 << 300 << false << 0;
        // 0 + 100 − 300 = −200 is below 0, so the frame is dropped whole.
        QTest::newRow("start index below 0")
            << StreamFrame(0, 24, 300, 100, 300) << -1 << 0 << false << 0;
        // 360 × 2000 / 24 = 30000 lies past the last ring slot, 29999, so nothing is stored.
        QTest::newRow("start index 30000")
            << StreamFrame(360, 0, 10, 10, 2000) << -1 << 0 << false << 0;
        // 0 + 2001 − 10 = 1991 takes the 10 points, yet no turn is reported and the sweep count
        // stays 0.
        QTest::newRow("a turn too large for the ring is not announced")
            << StreamFrame(0, 0, 10, 2001, 2001) << 1991 << 10 << false << 0;
    }
    void streamPlacement() {
        QFETCH(QByteArray, frame);
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(bool, turnDone);
        ScanDataBuffers scan;
        // Starting at 17 shows that dropped frames leave ringIndex alone and that closing frames
        // reset it to 0.
        scan.ringIndex = 17;
        QCOMPARE(Place(frame, &scan), turnDone);
        QTEST(scan.sweepCount, "sweepCount");
        int stored = 0;
        for (int i = 0; i < ScanDataBuffers::RingSize; ++i) {
            if (scan.ethDistance[i] == 0) continue;
            ++stored;
            // Point j carries distance 1000 + j, so slot i must hold 1000 + i − first; slots with
            // zero distance count as empty.
            QCOMPARE(int(scan.ethDistance[i]), 1000 + i - first);
            QCOMPARE(int(scan.ethIntensity[i]), 0x1234);
        }
        QCOMPARE(stored, count);
        if (turnDone) QCOMPARE(scan.ringIndex, 0);
        if (first < 0) QCOMPARE(scan.ringIndex, 17);
    }

    // The ring wraps: a frame running past the ring's end goes on at its start.
    void streamWrapsAtTheRingsEnd() {
        ScanDataBuffers scan;
        QVERIFY(!Place(StreamFrame(359, 24, 300, 300, 2000), &scan, 1200));
        // start 359 x 2000 / 24 + 0 = 29916: 84 points at the end, 216 from the start.
        QCOMPARE(int(scan.ethDistance[29916]), 1000);
        QCOMPARE(int(scan.ethDistance[29999]), 1083);
        QCOMPARE(int(scan.ethDistance[0]), 1084);
        // The last point would be 1000 + 299 = 1299; it is cut to the 1200 range.
        QCOMPARE(int(scan.ethDistance[215]), 1200);  // limited to the range
        QCOMPARE(scan.ethDistance[216], uint16_t(0));
        // The intensity, 0x1234, is held to the same 1200 limit.
        QCOMPARE(int(scan.ethIntensity[0]), 1200);
        // ringIndex stops just past the last slot written, at 216 after the wrap.
        QCOMPARE(scan.ringIndex, 216);
    }
};

QTEST_GUILESS_MAIN(TestNavFrames)
#include "tst_nav_frames.moc"
