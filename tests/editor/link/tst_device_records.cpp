/*
 * Checks the fresh state and a few rules of the editor's link-side records. These are the area
 * model with its 64 areas, undo positions and undo histories; the scan buffers with their fixed
 * sizes and default connection and display modes; the sensor parameter block read by index; and
 * the maximum range for each model. Each slot builds its own objects, so no state passes between
 * slots, and QTEST_GUILESS_MAIN runs them without a widget application.
 */
#include <QtTest>

#include "area_case_data.h"
#include "scan_data_buffers.h"
#include "sensor_records.h"

class TestDeviceRecords : public QObject {
    Q_OBJECT
private slots:
    void freshAreaModel() {
        AreaCaseData model;
        QCOMPARE(model.areas.size(), 64);
        QCOMPARE(model.undoPos.size(), 64);
        QCOMPARE(model.undoHistory.size(), 64);
        for (int i = 0; i < 64; ++i) {
            const AreaCaseRecord& c = model.areas[i];
            QVERIFY(c.Out1Points.isEmpty() && c.Out2Points.isEmpty() && c.Out3Points.isEmpty());
            QCOMPARE(c.DetectionSize, 0);
            // Each history starts with exactly one entry, and that entry compares equal to
            // blankRecord.
            QCOMPARE(model.undoHistory[i].size(), 1);
            QVERIFY(model.undoHistory[i][0] == model.blankRecord);
        }
        QVERIFY(!model.modified);
        QCOMPARE(model.sceneWidth, 0.0);
    }

    void clipboardIsACopy() {
        AreaCaseData model;
        model.areas[5].Out1Points = {QPoint(1, 2)};
        // Assigning to clipboard copies the record. Later edits to area 5, to its points and to
        // OpenDelay, leave the clipboard with one point and a zero delay.
        model.clipboard = model.areas[5];
        model.areas[5].Out1Points.append(QPoint(3, 4));
        model.areas[5].OpenDelay = 7;
        QCOMPARE(model.clipboard.Out1Points.size(), 1);
        QCOMPARE(model.clipboard.OpenDelay, 0);
    }

    void currentAreaIsLimited_data() {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("limited");
        QTest::newRow("first") << 0 << 0;
        QTest::newRow("last") << 63 << 63;
        QTest::newRow("one past") << 64 << 63;
        QTest::newRow("far past") << 1000 << 63;
        // current() clamps currentArea into 0..63 and writes the clamped value back, as the second
        // check shows: 64 and 1000 become 63, and -1 becomes 0.
        QTest::newRow("negative") << -1 << 0;
    }
    void currentAreaIsLimited() {
        QFETCH(int, current);
        QFETCH(int, limited);
        AreaCaseData model;
        model.currentArea = current;
        // The delay is set only on the area at the expected index, so reading 3 through current()
        // proves which record it returned.
        model.areas[limited].OpenDelay = 3;
        QCOMPARE(model.current().OpenDelay, 3);
        QCOMPARE(model.currentArea, limited);
    }

    void freshScanBuffers() {
        ScanDataBuffers scan;
        QCOMPARE(scan.distance, QVector<uint16_t>(640, 0));
        QCOMPARE(scan.intensity, QVector<uint16_t>(640, 0));
        QCOMPARE(scan.ethDistance, QVector<uint16_t>(30000, 0));
        QCOMPARE(scan.ethIntensity, QVector<uint16_t>(30000, 0));
        QCOMPARE(scan.channels.size(), 64);
        QCOMPARE(scan.channels[63].third.size(), 270);
        QCOMPARE(scan.ringIndex, 0);
        QCOMPARE(scan.sweepCount, 0);
        QCOMPARE(scan.connType, int(CONNECT_SERIAL));
        QCOMPARE(scan.ethMode, int(ETHERNET_TCP));
        QCOMPARE(scan.displayMode, int(DISPLAY_GRAPH));
    }

    void sensorParameterDefaultsAndOrder() {
        SENSOR_PARA para;
        // The defaults of all 20 fields are listed in index order. at(i) reaches the same storage
        // as the named field, so writing index 4 shows in RS485IDAddress and writing index 19
        // shows in SensorIPAddressLow.
        const QVector<int> defaults = {0, 0, 0, 0, 127, 0, 0, 0, 127,   0,
                                       0, 1, 1, 0, 0,   1, 2, 0, 49320, 344};
        QCOMPARE(SENSOR_PARA::Count, defaults.size());
        for (int i = 0; i < SENSOR_PARA::Count; ++i) QCOMPARE(para.at(i), defaults[i]);
        para.at(4) = 17;
        QCOMPARE(para.RS485IDAddress, 17);
        para.at(19) = 5;
        QCOMPARE(para.SensorIPAddressLow, 5);
    }

    void deviceRanges_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("range");
        QTest::newRow("5 m") << int(LASER05) << 6000;
        QTest::newRow("10 m") << int(LASER10) << 12000;
        QTest::newRow("20 m") << int(LASER20) << 24000;
        QTest::newRow("30 m") << int(LASER30) << 36000;
        QTest::newRow("50 m") << int(LASER50) << 60000;
        // A value outside the five listed models, here 7 or -1, gives -1 instead of a range.
        QTest::newRow("no model") << 7 << -1;
        QTest::newRow("negative") << -1 << -1;
    }
    void deviceRanges() {
        QFETCH(int, model);
        QFETCH(int, range);
        QCOMPARE(DeviceMaxRange(model), range);
    }
};

QTEST_GUILESS_MAIN(TestDeviceRecords)
#include "tst_device_records.moc"
