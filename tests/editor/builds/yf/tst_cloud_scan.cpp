// The Cloud frames of the YF line's Ethernet scan into the scan record: positions from the
// start angle, sweeps announced at 315 degrees, frames that cannot fit consumed without a
// trace, and every whole frame of one read taken.

#include <QtTest>

#include "cloud_frames_read.h"

namespace {
constexpr int32_t Range50m = 60000;

// A frame written from the wire layout: tag, a byte not read, start, end and count high
// byte first, then each point's distance and intensity low byte first.
QByteArray Frame(int start, int end, const QVector<int>& distances,
                 const QVector<int>& intensities) {
    QByteArray frame("Cloud");
    frame.append('\x5A');
    for (int word : {start, end, int(distances.size())}) {
        frame.append(static_cast<char>(word >> 8));
        frame.append(static_cast<char>(word & 0xFF));
    }
    for (int i = 0; i < distances.size(); ++i) {
        for (int value : {distances[i], intensities.value(i)}) {
            frame.append(static_cast<char>(value & 0xFF));
            frame.append(static_cast<char>(value >> 8));
        }
    }
    return frame;
}

// `count` points, all at one distance.
QByteArray Even(int start, int end, int count, int distance = 2000) {
    return Frame(start, end, QVector<int>(count, distance), QVector<int>(count, 100));
}

int Written(const ScanDataBuffers& scan) {
    int n = 0;
    for (int k = 0; k < ScanDataBuffers::CloudSize; ++k)
        n += scan.cloudDistanceX[k] != 0 || scan.cloudDistanceY[k] != 0;
    return n;
}
}  // namespace

class TestCloudScan : public QObject {
    Q_OBJECT
private slots:
    void frameWritesFromItsStartPosition_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("ringIndex");
        QTest::addColumn<int>("sweeps");
        QTest::newRow("45..72: 0..269, nothing announced") << 45 << 72 << 0 << 270 << 0;
        QTest::newRow("72..99 from 270") << 72 << 99 << 270 << 540 << 0;
        QTest::newRow("288..315 from 2430 closes the sweep") << 288 << 315 << 2430 << 0 << 1;
    }
    void frameWritesFromItsStartPosition() {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, first);
        QFETCH(int, ringIndex);
        QFETCH(int, sweeps);
        ScanDataBuffers scan;
        scan.sweepCount = 77;
        QByteArray buffer = Even(start, end, 270);
        QCOMPARE(ReadCloudBytes(buffer, &scan, Range50m), sweeps);
        QVERIFY(buffer.isEmpty());
        QCOMPARE(scan.ringIndex, ringIndex);
        QCOMPARE(scan.sweepCount, sweeps ? 2700 : 77);
        QCOMPARE(Written(scan), 270);
        QVERIFY(scan.cloudDistanceX[first] != 0 && scan.cloudDistanceX[first + 269] != 0);
        if (first > 0) QCOMPARE(scan.cloudDistanceX[first - 1], 0);
        QCOMPARE(scan.cloudDistanceX[first + 270], 0);
    }

    // Point i of a frame from 45 degrees with span/N = 0.1 lies at 45 - 0.1 i degrees.
    void pointsBecomeScenePoints() {
        ScanDataBuffers scan;
        QVector<int> d(270, 0);
        QVector<int> s(270, 0);
        d[0] = 1000;
        s[0] = 500;
        d[225] = 3000;  // at 45 - 22.5 = 22.5 degrees
        QByteArray buffer = Frame(45, 72, d, s);
        ReadCloudBytes(buffer, &scan, Range50m);
        QCOMPARE(scan.cloudDistanceX[0], 707);
        QCOMPARE(scan.cloudDistanceY[0], 707);
        QCOMPARE(scan.cloudIntensityX[0], 353);
        QCOMPARE(scan.cloudIntensityY[0], 353);
        QCOMPARE(scan.cloudDistanceX[225], 2771);
        QCOMPARE(scan.cloudDistanceY[225], 1148);
    }

    // A frame starting at 90 degrees puts its first point on the x axis: the radius itself,
    // at position (24 div 9) 45 div 24 = 3.
    void valuesAboveTheRangeAreTheRange() {
        ScanDataBuffers scan;
        QByteArray buffer = Frame(90, 99, {65535}, {6001});
        ReadCloudBytes(buffer, &scan, 6000);
        QCOMPARE(scan.cloudDistanceX[3], 6000);
        QCOMPARE(scan.cloudDistanceY[3], 0);
        QCOMPARE(scan.cloudIntensityX[3], 6000);
        QCOMPARE(scan.ringIndex, 4);
    }

    void emptyFrameAt315AnnouncesAnEmptySweep() {
        ScanDataBuffers scan;
        scan.sweepCount = 2700;
        scan.ringIndex = 12;
        QByteArray buffer = Even(300, 315, 0);
        QCOMPARE(buffer.size(), 12);
        QCOMPARE(ReadCloudBytes(buffer, &scan, Range50m), 1);
        QCOMPARE(scan.sweepCount, 0);
        QCOMPARE(scan.ringIndex, 0);
    }

    void equalAnglesSpan360Degrees() {
        ScanDataBuffers scan;
        QByteArray buffer = Even(45, 45, 360);
        ReadCloudBytes(buffer, &scan, Range50m);
        QCOMPARE(scan.ringIndex, 360);
        QCOMPARE(Written(scan), 360);
    }

    // What the device sends must never write outside the 30000 positions: such a frame is
    // consumed whole, stores nothing and announces nothing, even when it ends at 315.
    void framesThatCannotFitAreConsumedWithoutATrace_data() {
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("zero span") << Even(675, 315, 2);
        QTest::newRow("negative span") << Even(700, 315, 2);
        QTest::newRow("start below 45") << Even(10, 315, 1000);
        QTest::newRow("start 40, 5 points: position rounds to 0") << Even(40, 315, 5);
        QTest::newRow("start 44, 11 points: position rounds to 0") << Even(44, 100, 11);
        QTest::newRow("start 0, 3 points: position rounds to 0") << Even(0, 90, 3);
        QTest::newRow("past position 29999") << Even(300, 315, 10000);
        QTest::newRow("first position beyond the store") << Even(60000, 60001, 3);
    }
    void framesThatCannotFitAreConsumedWithoutATrace() {
        QFETCH(QByteArray, frame);
        ScanDataBuffers scan;
        scan.sweepCount = 2700;
        scan.ringIndex = 99;
        QByteArray buffer = frame + Even(45, 72, 1);
        QCOMPARE(ReadCloudBytes(buffer, &scan, Range50m), 0);
        QVERIFY(buffer.isEmpty());
        QCOMPARE(scan.sweepCount, 2700);
        QCOMPARE(Written(scan), 1);  // only the good frame behind it
        QCOMPARE(scan.ringIndex, 1);
    }

    // A header announcing more than the receive bound can ever hold is no frame: the reader
    // reads on behind its tag. One that fits waits for its points.
    void headerBeyondTheBoundIsDroppedAtOnce() {
        ScanDataBuffers scan;
        QByteArray tooLong = Even(45, 72, 12498).left(12);
        QByteArray buffer = tooLong + Even(45, 72, 1);
        ReadCloudBytes(buffer, &scan, Range50m);
        QVERIFY(buffer.isEmpty());
        QCOMPARE(Written(scan), 1);

        QByteArray longest = Even(45, 72, 12497).left(12);
        buffer = longest;
        ReadCloudBytes(buffer, &scan, Range50m);
        QCOMPARE(buffer, longest);
    }

    void partialFramesWait_data() {
        QTest::addColumn<int>("cut");
        QTest::newRow("tag only") << 5;
        QTest::newRow("11 header bytes") << 11;
        QTest::newRow("one point short") << 12 + 4 * 269;
    }
    void partialFramesWait() {
        QFETCH(int, cut);
        ScanDataBuffers scan;
        const QByteArray frame = Even(288, 315, 270);
        QByteArray buffer = "xyz" + frame.left(cut);
        QCOMPARE(ReadCloudBytes(buffer, &scan, Range50m), 0);
        QCOMPARE(buffer, frame.left(cut));
        buffer += frame.mid(cut);
        QCOMPARE(ReadCloudBytes(buffer, &scan, Range50m), 1);
        QVERIFY(buffer.isEmpty());
    }

    // Under load one read holds many frames: all complete ones are taken at once, and the
    // part of the next frame stays.
    void everyCompleteFrameOfOneReadIsTaken() {
        ScanDataBuffers scan;
        QByteArray buffer = "noise";
        for (int start = 45; start < 315; start += 27) buffer += Even(start, start + 27, 270);
        buffer += Even(45, 72, 270).left(20);
        QCOMPARE(ReadCloudBytes(buffer, &scan, Range50m), 1);
        QCOMPARE(scan.sweepCount, 2700);
        QCOMPARE(scan.ringIndex, 0);
        QCOMPARE(Written(scan), 2700);
        QCOMPARE(buffer, Even(45, 72, 270).left(20));
    }

    void twoSweepsInOneReadAreBothAnnounced() {
        ScanDataBuffers scan;
        QByteArray buffer = Even(288, 315, 270) + Even(45, 315, 100);
        QCOMPARE(ReadCloudBytes(buffer, &scan, Range50m), 2);
        QCOMPARE(scan.sweepCount, 100);
    }

    void clearingEmptiesTheCloud() {
        ScanDataBuffers scan;
        QByteArray buffer = Even(288, 315, 270);
        ReadCloudBytes(buffer, &scan, Range50m);
        scan.ringIndex = 5;
        scan.distance[3] = 1234;
        CloudScan::ClearCloud(&scan);
        QCOMPARE(scan.ringIndex, 0);
        QCOMPARE(scan.sweepCount, 0);
        QCOMPARE(Written(scan), 0);
        for (const QVector<int32_t>* v : {&scan.cloudDistanceX, &scan.cloudDistanceY,
                                          &scan.cloudIntensityX, &scan.cloudIntensityY}) {
            QCOMPARE(*v, QVector<int32_t>(ScanDataBuffers::CloudSize, 0));
        }
        QCOMPARE(scan.distance[3], uint16_t(1234));
    }
};

QTEST_GUILESS_MAIN(TestCloudScan)
#include "tst_cloud_scan.moc"
