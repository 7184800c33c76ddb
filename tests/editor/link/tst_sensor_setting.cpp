/*
 * Checks the sensor parameter dock built by DockFixture against its SENSOR_PARA record. It covers
 * the defaults after construction, what a received reply shows and stores, how list, number-box
 * and address-octet edits reach the record, and how the connection type decides which widgets
 * write and which received values are corrected. Fields are addressed by wire-order index through
 * SENSOR_PARA::at, and whole records are compared as vectors built by Fields. Several tests edit
 * one widget and then check that unrelated fields, above all a value the dock cannot show, are
 * left as stored.
 */
#include <QComboBox>
#include <QSpinBox>
#include <QtTest>

#include "dock_fixture.h"
#include "sensor_para_rules.h"

// Lets ConnectType serve as a QTest data column.
Q_DECLARE_METATYPE(ConnectType)

namespace {

// A record with every field set away from its default, each one the dock can show.
SENSOR_PARA NonDefaultRecord() {
    // Against DefaultFields, for example, motor speed goes 1 to 0, cross filter 1 to 0 and the
    // count 2 to 5. The disabled-count check in the reply test relies on that 0.
    SENSOR_PARA p;
    p.ControlMode = 4;
    p.RS232BaudRate = 3;
    p.RS232CommVerify = 2;
    p.RS232StopBit = 1;
    p.RS485IDAddress = 17;
    p.RS485BaudRate = 4;
    p.RS485CommVerify = 1;
    p.RS485StopBit = 2;
    p.CANIDAddress = 99;
    p.CANBaudRate = 3;
    p.SensorOutputLogic = 1;
    p.ScanMotorSpeed = 0;
    p.ScanSensorAngle = 3;
    p.ScanFilterLevel = 2;
    p.SensorInstallDir = 1;
    p.CrossFilterEnable = 0;
    p.CrossFilterNumber = 5;
    p.SensorEtherMode = 1;
    p.SensorIPAddressHigh = 0xD00A;  // 208.10
    p.SensorIPAddressLow = 0x1403;   // 20.3
    return p;
}

// Walks all Count fields in wire order, so a failing QCOMPARE shows the whole record.
QVector<int> Fields(const SENSOR_PARA& record) {
    QVector<int> fields;
    for (int field = 0; field < SENSOR_PARA::Count; ++field) fields << record.at(field);
    return fields;
}

// The dock's defaults, field by field in wire order: 20 Hz, 0.050°, cross filter on with
// count 5, TCP server, 192.168.1.88.
const QVector<int> DefaultFields = {0, 0, 0, 0, 127, 0, 0, 0, 127, 0,
                                    0, 1, 1, 0, 0,   1, 2, 0, 0xC0A8, 0x0158};

// Left to right, the first two boxes are the high word's bytes.
QVector<int> Octets(const Ui::MainWindow& ui) {
    return {ui.Para_SensorIPAddress1->value(), ui.Para_SensorIPAddress2->value(),
            ui.Para_SensorIPAddress3->value(), ui.Para_SensorIPAddress4->value()};
}

}  // namespace

class TestSensorSetting : public QObject {
    Q_OBJECT

private slots:
    // The record's list values are indexes into the form's lists, so the two must agree.
    void formListsHoldTheRecordsRanges() {
        DockFixture f;
        for (int field = 0; field < SENSOR_PARA::Count; ++field) {
            QComboBox* list = f.list(field);
            // f.list gives null for fields that have no list, and those fields are expected to
            // have size 0 in SensorParaListSizes.
            QCOMPARE(list ? list->count() : 0, SensorParaListSizes[field]);
        }
    }

    void constructorShowsTheDefaults_data() {
        QTest::addColumn<ConnectType>("connection");
        QTest::newRow("serial") << CONNECT_SERIAL;
        QTest::newRow("ethernet") << CONNECT_ETHERNET;
    }
    void constructorShowsTheDefaults() {
        QFETCH(ConnectType, connection);
        DockFixture f(connection);
        QCOMPARE(Fields(f.para), DefaultFields);
        QCOMPARE(f.para.SensorIPAddressHigh, 0xC0A8);
        QCOMPARE(f.para.SensorIPAddressLow, 0x0158);
        // Index 1 matches field 11's default of 1 in DefaultFields.
        QCOMPARE(f.ui.Para_ScanMotorSpeed->currentIndex(), 1);
        QCOMPARE(f.ui.Para_ScanSensorAngle->currentIndex(), 1);
        QCOMPARE(f.ui.Para_CrossFilterEnable->currentIndex(), 1);
        QCOMPARE(f.ui.Para_CrossFilterNumber->currentIndex(), 2);
        QCOMPARE(f.ui.Para_RS485IDAddress->value(), 127);
        QCOMPARE(f.ui.Para_CANIDAddress->value(), 127);
        QCOMPARE(f.ui.Para_RS485IDAddress->minimum(), 1);
        QCOMPARE(f.ui.Para_CANIDAddress->maximum(), 127);
        QCOMPARE(Octets(f.ui), QVector<int>({192, 168, 1, 88}));
        QVERIFY(!f.ui.Para_SensorInstallDir->isEnabled());
    }

    // Showing a record never writes the half-shown dock back into it.
    void replyIsShownWithoutWritingBack() {
        DockFixture f(CONNECT_ETHERNET);
        const SENSOR_PARA reply = NonDefaultRecord();
        f.receive(reply);
        // Equality with the reply shows that no widget updated during the show wrote its
        // half-shown state back.
        QCOMPARE(Fields(f.para), Fields(reply));
        for (int field = 0; field < SENSOR_PARA::Count; ++field)
            if (QComboBox* list = f.list(field)) QCOMPARE(list->currentIndex(), reply.at(field));
        QCOMPARE(f.ui.Para_RS485IDAddress->value(), 17);
        QCOMPARE(f.ui.Para_CANIDAddress->value(), 99);
        QCOMPARE(Octets(f.ui), QVector<int>({208, 10, 20, 3}));
        // The reply's cross filter 0 disables the count on Ethernet.
        QVERIFY(!f.ui.Para_CrossFilterNumber->isEnabled());
    }

    void valuesTheDockCannotShowAreCorrected_data() {
        QTest::addColumn<ConnectType>("connection");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("received");
        QTest::addColumn<int>("kept");
        QTest::addColumn<int>("shown");
        QTest::newRow("motor speed 2") << CONNECT_SERIAL << 11 << 2 << 0 << 0;
        QTest::newRow("filter level 5") << CONNECT_SERIAL << 13 << 5 << 0 << 0;
        QTest::newRow("install direction 2") << CONNECT_SERIAL << 14 << 2 << 0 << 0;
        QTest::newRow("inverted installation") << CONNECT_SERIAL << 14 << 1 << 1 << 1;
        // Columns are field, received, kept, shown. Angle 7 on serial stays 7 in the record with
        // no list selection, while Ethernet replaces 7 or -3 by 1. Ethernet mode 4 is kept on
        // serial but replaced by 0 on Ethernet.
        QTest::newRow("angle 7 on serial is kept") << CONNECT_SERIAL << 12 << 7 << 7 << -1;
        QTest::newRow("angle 7 on ethernet") << CONNECT_ETHERNET << 12 << 7 << 1 << 1;
        QTest::newRow("angle -3 on ethernet") << CONNECT_ETHERNET << 12 << -3 << 1 << 1;
        QTest::newRow("ethernet mode 4 on serial is kept") << CONNECT_SERIAL << 17 << 4 << 4 << 0;
        QTest::newRow("ethernet mode 4 on ethernet") << CONNECT_ETHERNET << 17 << 4 << 0 << 0;
        // Lists the dock corrects beyond the three it always corrected.
        QTest::newRow("control mode 9") << CONNECT_SERIAL << 0 << 9 << 0 << 0;
        QTest::newRow("baud rate -1") << CONNECT_SERIAL << 1 << -1 << 0 << 0;
        QTest::newRow("CAN baud rate 4") << CONNECT_ETHERNET << 9 << 4 << 0 << 0;
        QTest::newRow("cross filter count 6") << CONNECT_SERIAL << 16 << 6 << 0 << 0;
        QTest::newRow("cross filter count 5") << CONNECT_SERIAL << 16 << 5 << 5 << 5;
    }
    void valuesTheDockCannotShowAreCorrected() {
        QFETCH(ConnectType, connection);
        QFETCH(int, field);
        QFETCH(int, received);
        QFETCH(int, kept);
        QFETCH(int, shown);
        DockFixture f(connection);
        // A default record with only the tested field changed.
        SENSOR_PARA reply;
        reply.at(field) = received;
        f.receive(reply);
        QCOMPARE(f.para.at(field), kept);
        QCOMPARE(f.list(field)->currentIndex(), shown);
    }

    // A list left with no current item (a value from a file it does not hold) keeps the
    // record's value, also through later edits of other widgets, so a write-all never sends
    // -1 (0xFFFF) to the scanner.
    void blankListKeepsTheRecordsValue_data() {
        QTest::addColumn<ConnectType>("connection");
        QTest::addColumn<int>("field");
        QTest::newRow("control mode") << CONNECT_SERIAL << 0;
        QTest::newRow("stop bits") << CONNECT_ETHERNET << 7;
        QTest::newRow("angle") << CONNECT_ETHERNET << 12;
        QTest::newRow("ethernet mode") << CONNECT_ETHERNET << 17;
    }
    void blankListKeepsTheRecordsValue() {
        QFETCH(ConnectType, connection);
        QFETCH(int, field);
        DockFixture f(connection);
        f.receive(NonDefaultRecord());
        const int before = f.para.at(field);
        // 42 is past every list here, so the list is left with no current item, as a file value it
        // lacks would leave it.
        f.list(field)->setCurrentIndex(42);
        QCOMPARE(f.list(field)->currentIndex(), -1);
        QCOMPARE(f.para.at(field), before);
        // Editing another widget must not sweep the blank list's -1 into its field.
        f.ui.Para_SensorOutputLogic->setCurrentIndex(0);
        QCOMPARE(f.para.SensorOutputLogic, 0);
        QCOMPARE(f.para.at(field), before);
    }

    // An angle the serial dock could not show stays when the link changes to Ethernet and
    // another widget is edited before the next parameter reply.
    void unshownAngleSurvivesChangeToEthernet() {
        DockFixture f(CONNECT_SERIAL);
        SENSOR_PARA reply;
        reply.ScanSensorAngle = 7;
        f.receive(reply);
        // The type changes with no new reply, so the angle 7 is still unshown when ControlMode is
        // edited.
        f.buffers.connType = CONNECT_ETHERNET;
        f.ui.Para_ControlMode->setCurrentIndex(2);
        QCOMPARE(f.para.ControlMode, 2);
        QCOMPARE(f.para.ScanSensorAngle, 7);
    }

    void dockEditsReachTheRecord_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("value");
        for (int field = 0; field < SENSOR_PARA::Count; ++field) {
            const int size = SensorParaListSizes[field];
            if (size > 0) {
                // Default plus one, modulo the list size, is always in range and never the
                // default. For example, a default of 1 in a two-item list gives 0.
                const int value = (SENSOR_PARA().at(field) + 1) % size;
                QTest::addRow("field %d", field) << field << value;
            }
        }
        QTest::newRow("RS485 address") << 4 << 33;
        QTest::newRow("CAN address") << 8 << 1;
    }
    void dockEditsReachTheRecord() {
        QFETCH(int, field);
        QFETCH(int, value);
        DockFixture f(CONNECT_ETHERNET);
        if (QComboBox* list = f.list(field))
            list->setCurrentIndex(value);
        else
            (field == 4 ? f.ui.Para_RS485IDAddress : f.ui.Para_CANIDAddress)->setValue(value);
        QCOMPARE(f.para.at(field), value);
    }

    void addressOctetsPackIntoTwoWords() {
        DockFixture f(CONNECT_ETHERNET);
        f.ui.Para_SensorIPAddress1->setValue(200);
        f.ui.Para_SensorIPAddress2->setValue(7);
        f.ui.Para_SensorIPAddress3->setValue(255);
        f.ui.Para_SensorIPAddress4->setValue(254);
        // 200 * 256 + 7 = 51207 and 255 * 256 + 254 = 65534.
        QCOMPARE(f.para.SensorIPAddressHigh, 200 * 256 + 7);
        QCOMPARE(f.para.SensorIPAddressLow, 255 * 256 + 254);
    }

    void ethernetOnlyWidgetsLeaveTheRecordOnSerial() {
        DockFixture f(CONNECT_SERIAL);
        const SENSOR_PARA before = f.para;
        f.ui.Para_SensorIPAddress1->setValue(210);
        f.ui.Para_SensorIPAddress4->setValue(9);
        f.ui.Para_SensorEtherMode->setCurrentIndex(1);
        f.ui.Para_ScanSensorAngle->setCurrentIndex(0);
        QCOMPARE(Fields(f.para), Fields(before));
        // On serial, choosing angle 0 does not pull motor speed to 0, as it does on Ethernet.
        QCOMPARE(f.ui.Para_ScanMotorSpeed->currentIndex(), 1);
    }

    // The scanner's address may lie outside what the octet boxes accept (10.0.x.x, say):
    // the boxes show it clamped, and an edit of one octet box changes only its own byte.
    void addressTheBoxesCannotShowSurvivesOtherEdits() {
        DockFixture f(CONNECT_ETHERNET);
        SENSOR_PARA reply;
        reply.SensorIPAddressHigh = 0x0A00;
        reply.SensorIPAddressLow = 0x0000;
        f.receive(reply);
        // 0x0A00 is 10.0, clamped to 192.0; 0x0000 is 0.0, shown as 0.1 by the fourth box's
        // minimum.
        QCOMPARE(Octets(f.ui), QVector<int>({192, 0, 0, 1}));
        QCOMPARE(f.para.SensorIPAddressHigh, 0x0A00);

        f.ui.Para_CrossFilterEnable->setCurrentIndex(0);
        f.ui.Para_ScanFilterLevel->setCurrentIndex(3);
        f.ui.Para_SensorEtherMode->setCurrentIndex(1);
        QCOMPARE(f.para.SensorIPAddressHigh, 0x0A00);
        QCOMPARE(f.para.SensorIPAddressLow, 0x0000);

        f.ui.Para_SensorIPAddress3->setValue(5);
        // 0x0500 keeps the stored low byte 0 rather than the 1 the fourth box shows.
        QCOMPARE(f.para.SensorIPAddressLow, 5 * 256 + 0);
        QCOMPARE(f.para.SensorIPAddressHigh, 0x0A00);
        f.ui.Para_SensorIPAddress2->setValue(3);
        // The stored 0x0A is kept rather than the 192 shown, giving 0x0A03.
        QCOMPARE(f.para.SensorIPAddressHigh, 0x0A03);
        f.ui.Para_SensorIPAddress1->setValue(200);
        QCOMPARE(f.para.SensorIPAddressHigh, 200 * 256 + 3);
        f.ui.Para_SensorIPAddress4->setValue(9);
        QCOMPARE(f.para.SensorIPAddressLow, 5 * 256 + 9);
    }

    void finestAngleRunsOnlyAt10Hz() {
        DockFixture f(CONNECT_ETHERNET);
        QCOMPARE(f.para.ScanMotorSpeed, 1);
        f.ui.Para_ScanSensorAngle->setCurrentIndex(0);
        // On Ethernet, the finest angle index 0 forces motor speed to index 0 as well.
        QCOMPARE(f.ui.Para_ScanMotorSpeed->currentIndex(), 0);
        QCOMPARE(f.para.ScanMotorSpeed, 0);
        QCOMPARE(f.para.ScanSensorAngle, 0);
    }

    void crossFilterCountFollowsItsSwitchOnEthernetOnly_data() {
        QTest::addColumn<ConnectType>("connection");
        QTest::addColumn<bool>("followsOff");
        QTest::newRow("serial") << CONNECT_SERIAL << false;
        QTest::newRow("ethernet") << CONNECT_ETHERNET << true;
    }
    void crossFilterCountFollowsItsSwitchOnEthernetOnly() {
        QFETCH(ConnectType, connection);
        QFETCH(bool, followsOff);
        DockFixture f(connection);
        QVERIFY(f.ui.Para_CrossFilterNumber->isEnabled());
        f.ui.Para_CrossFilterEnable->setCurrentIndex(0);
        // On both links the record takes 0, but the count box is disabled only on Ethernet.
        QCOMPARE(f.ui.Para_CrossFilterNumber->isEnabled(), !followsOff);
        QCOMPARE(f.para.CrossFilterEnable, 0);
    }

    void defaultsReturnAfterEdits() {
        DockFixture f(CONNECT_ETHERNET);
        f.receive(NonDefaultRecord());
        f.sensorSetting->SetDefaultParameters();
        QCOMPARE(Fields(f.para), DefaultFields);
        QCOMPARE(Octets(f.ui), QVector<int>({192, 168, 1, 88}));
        QCOMPARE(f.ui.Para_ControlMode->currentIndex(), 0);
        // Edits still reach the record after the defaults are restored.
        f.ui.Para_RS485BaudRate->setCurrentIndex(2);
        QCOMPARE(f.para.RS485BaudRate, 2);
    }

    void disconnectedDockWritesNothing() {
        DockFixture f(CONNECT_ETHERNET);
        f.sensorSetting->DisconnectDockSignals();
        f.ui.Para_ControlMode->setCurrentIndex(3);
        f.ui.Para_SensorIPAddress2->setValue(5);
        QCOMPARE(Fields(f.para), DefaultFields);
        f.sensorSetting->ConnectDockSignals();
        f.ui.Para_RS232BaudRate->setCurrentIndex(4);
        // The control mode chosen while disconnected is in the record once the later baud-rate
        // edit has gone through.
        QCOMPARE(f.para.ControlMode, 3);
        QCOMPARE(f.para.RS232BaudRate, 4);
    }
};

QTEST_MAIN(TestSensorSetting)
#include "tst_sensor_setting.moc"
