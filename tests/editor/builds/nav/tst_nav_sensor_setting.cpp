/*
 * Drives SENSOR_SETTING over the widgets of the generated main window form, checking that the
 * SENSOR_PARA record, the dock's lists and number boxes, and the angle read-out stay in step. init
 * gives every slot a fresh window and a reset record to build the binder on, and cleanup releases
 * the binder before the window whose widgets it holds. Edits flow from a widget into its record
 * field at once. UpdateParametersToDock and SetDefaultParameters flow the other way, and the angle
 * is recomputed from scan frequency, motor speed and sample count.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QSpinBox>
#include <QtTest>

#include "sensor_setting.h"
#include "ui_mainwindow.h"

// The navigation dock binder on the navigation form: the record and the 20 widgets in step.
class TestNavSensorSetting : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;
    // Holds pointers into window; setupUi fills them anew in every init.
    Ui_MainWindow ui;
    // The binder reads and writes this record through the pointer it is given.
    SENSOR_PARA para;
    std::unique_ptr<SENSOR_SETTING> setting;

    QString Angle() const { return ui.AngleResult->text(); }

private slots:
    void init() {
        window = std::make_unique<QMainWindow>();
        ui.setupUi(window.get());
        // Reset each time, because every edit in the previous slot changed the record through the
        // binder.
        para = SENSOR_PARA();
        para.ControlMode = 2;  // the constructor must put the defaults back
        setting = std::make_unique<SENSOR_SETTING>(
            &para, ui.Para_ControlMode, ui.Para_RS485IDAddress, ui.Para_RS485BaudRate,
            ui.Para_RS485CommVerify, ui.Para_RS485StopBit, ui.Para_CANIDAddress,
            ui.Para_CANBaudRate, ui.Para_SensorOutputLogic, ui.Para_SensorScanFerq,
            ui.Para_ScanMotorSpeed, ui.Para_ScanFilterNumber, ui.Para_ScanFilterLevel,
            ui.Para_StartScanEnable, ui.Para_LowPowModeEnable, ui.Para_LowPowModeTimer,
            ui.Para_SensorEtherMode, ui.Para_SensorIPAddress1, ui.Para_SensorIPAddress2,
            ui.Para_SensorIPAddress3, ui.Para_SensorIPAddress4, ui.AngleResult);
    }
    void cleanup() {
        // The binder holds pointers to the window's widgets, so it is released while they still
        // exist.
        setting.reset();
        window.reset();
    }

    void constructionShowsTheDefaults() {
        const QList<QPair<QComboBox*, int>> lists = {
            {ui.Para_ControlMode, 0},      {ui.Para_RS485BaudRate, 0},
            {ui.Para_RS485CommVerify, 0},  {ui.Para_RS485StopBit, 0},
            {ui.Para_CANBaudRate, 0},      {ui.Para_SensorOutputLogic, 0},
            {ui.Para_SensorScanFerq, 0},   {ui.Para_ScanMotorSpeed, 0},
            {ui.Para_ScanFilterLevel, 0},  {ui.Para_StartScanEnable, 1},
            {ui.Para_LowPowModeEnable, 0}, {ui.Para_SensorEtherMode, 0}};
        for (const auto& [list, index] : lists) QCOMPARE(list->currentIndex(), index);
        const QList<QPair<QSpinBox*, int>> numbers = {
            {ui.Para_RS485IDAddress, 127},   {ui.Para_CANIDAddress, 127},
            {ui.Para_ScanFilterNumber, 1},   {ui.Para_LowPowModeTimer, 60},
            {ui.Para_SensorIPAddress1, 192}, {ui.Para_SensorIPAddress2, 168},
            {ui.Para_SensorIPAddress3, 1},   {ui.Para_SensorIPAddress4, 88}};
        for (const auto& [number, value] : numbers) QCOMPARE(number->value(), value);
        // 0.072 fits 360° × 10 turns a second × 1 sample ÷ 50000 Hz, the values at index 0.
        QCOMPARE(Angle(), QString("0.072000"));
        QVERIFY(!ui.AngleResult->isEnabled());
        QCOMPARE(para.ControlMode, 0);
        QCOMPARE(para.SensorIPAddressHigh, 0xC0A8);
        QCOMPARE(para.SensorIPAddressLow, 0x0158);
    }

    // Each widget writes its own field as soon as it changes.
    void dockEditsReachTheRecord_data() {
        // field is the index that para.at reads. Fields 16 and 17 each hold two octets, high byte
        // first, so an octet edit changes only its own byte: 200 on octet 1 turns 0xC0A8 into
        // 0xC8A8, and 254 on octet 4 turns 0x0158 into 0x01FE.
        QTest::addColumn<QString>("widget");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("stored");
        QTest::newRow("control mode CANopen") << "Para_ControlMode" << 2 << 0 << 2;
        QTest::newRow("RS485 address 5") << "Para_RS485IDAddress" << 5 << 1 << 5;
        QTest::newRow("RS485 115200") << "Para_RS485BaudRate" << 4 << 2 << 4;
        QTest::newRow("RS485 even parity") << "Para_RS485CommVerify" << 2 << 3 << 2;
        QTest::newRow("RS485 two stop bits") << "Para_RS485StopBit" << 2 << 4 << 2;
        QTest::newRow("CAN address 9") << "Para_CANIDAddress" << 9 << 5 << 9;
        QTest::newRow("CAN 1000K") << "Para_CANBaudRate" << 3 << 6 << 3;
        QTest::newRow("output logic low") << "Para_SensorOutputLogic" << 1 << 7 << 1;
        QTest::newRow("200KHz") << "Para_SensorScanFerq" << 3 << 8 << 3;
        QTest::newRow("30Hz") << "Para_ScanMotorSpeed" << 4 << 9 << 4;
        QTest::newRow("50 samples") << "Para_ScanFilterNumber" << 50 << 10 << 50;
        QTest::newRow("filter strict") << "Para_ScanFilterLevel" << 3 << 11 << 3;
        QTest::newRow("sleep after power-on") << "Para_StartScanEnable" << 0 << 12 << 0;
        QTest::newRow("low power on") << "Para_LowPowModeEnable" << 1 << 13 << 1;
        QTest::newRow("low power after 3600") << "Para_LowPowModeTimer" << 3600 << 14 << 3600;
        QTest::newRow("UDP") << "Para_SensorEtherMode" << 1 << 15 << 1;
        QTest::newRow("octet 1 is 200") << "Para_SensorIPAddress1" << 200 << 16 << 0xC8A8;
        QTest::newRow("octet 2 is 1") << "Para_SensorIPAddress2" << 1 << 16 << 0xC001;
        QTest::newRow("octet 3 is 7") << "Para_SensorIPAddress3" << 7 << 17 << 0x0758;
        QTest::newRow("octet 4 is 254") << "Para_SensorIPAddress4" << 254 << 17 << 0x01FE;
    }
    void dockEditsReachTheRecord() {
        QFETCH(QString, widget);
        QFETCH(int, value);
        QFETCH(int, field);
        QFETCH(int, stored);
        // A name belongs either to a list or to a number box, so only one of the two lookups finds
        // it.
        if (auto* list = window->findChild<QComboBox*>(widget)) list->setCurrentIndex(value);
        if (auto* number = window->findChild<QSpinBox*>(widget)) number->setValue(value);
        QCOMPARE(para.at(field), stored);
    }

    void angleResolution_data() {
        // Every row fits 360 × turns a second × samples ÷ sampling frequency: 360 × 30 × 50 ÷
        // 200000 = 2.7. Speed index 7 gives 45 turns, so 360 × 45 ÷ 50000 = 0.324. With no
        // frequency selected, the text is inf.
        QTest::addColumn<int>("frequency");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("samples");
        QTest::addColumn<QString>("shown");
        QTest::newRow("50KHz, 10Hz, 1 sample") << 0 << 0 << 1 << "0.072000";
        QTest::newRow("200KHz, 30Hz, 50 samples") << 3 << 4 << 50 << "2.700000";
        QTest::newRow("speed 7 from the scanner: 45 turns") << 0 << 7 << 1 << "0.324000";
        QTest::newRow("0 samples from the scanner") << 0 << 0 << 0 << "0.000000";
        QTest::newRow("no frequency selected") << -1 << 0 << 1 << "inf";
    }
    void angleResolution() {
        QFETCH(int, frequency);
        QFETCH(int, speed);
        QFETCH(int, samples);
        QFETCH(QString, shown);
        para.SensorScanFerq = frequency;
        para.ScanMotorSpeed = speed;
        para.ScanFilterNumber = samples;
        setting->UpdateParametersToDock();
        QCOMPARE(Angle(), shown);
    }

    // A list value from the scanner that the list lacks stays in the record through every
    // later edit: the list has no selection, but its field never becomes -1.
    void valueOutsideTheListIsKept() {
        para.ScanMotorSpeed = 7;
        setting->UpdateParametersToDock();
        QCOMPARE(ui.Para_ScanMotorSpeed->currentIndex(), -1);
        ui.Para_ControlMode->setCurrentIndex(1);
        QCOMPARE(para.ControlMode, 1);
        QCOMPARE(para.ScanMotorSpeed, 7);
        // The angle still uses 7 (45 turns), 360 × 45 ÷ 50000 = 0.324, so it comes from the record
        // rather than from the list.
        QCOMPARE(Angle(), QString("0.324000"));
    }

    // A scanner at 10.0.x.x: the first octet box cannot show 10, and no other edit may
    // readdress the scanner to what the box shows.
    void addressOutsideTheBoxesSurvivesOtherEdits() {
        para.SensorIPAddressHigh = 0x0A00;
        setting->UpdateParametersToDock();
        // 0x0A00 is 10.0, and 10 is below the first box's minimum, so the box shows 192.
        QCOMPARE(ui.Para_SensorIPAddress1->value(), 192);
        ui.Para_ScanFilterLevel->setCurrentIndex(2);
        ui.Para_SensorIPAddress3->setValue(9);
        // Neither a list edit nor an edit of octet 3 rewrites the high field; octet 3 = 9 gives 9
        // × 256 + 88 = 0x0958.
        QCOMPARE(para.SensorIPAddressHigh, 0x0A00);
        QCOMPARE(para.SensorIPAddressLow, 0x0958);
        ui.Para_SensorIPAddress2->setValue(1);
        // Octet 2 replaces only the low byte of the high field and keeps the 10 that the box does
        // not show.
        QCOMPARE(para.SensorIPAddressHigh, 0x0A01);
        ui.Para_SensorIPAddress1->setValue(200);
        // Only an edit of the first box writes its byte: 200 is 0xC8.
        QCOMPARE(para.SensorIPAddressHigh, 0xC801);
    }

    void firstOctetTakesOnly192To223() {
        ui.Para_SensorIPAddress1->setValue(200);
        ui.Para_SensorIPAddress2->setValue(1);
        // 51201 is 0xC801, that is 200 × 256 + 1 for 200.1.
        QCOMPARE(para.SensorIPAddressHigh, 51201);
        ui.Para_SensorIPAddress1->setValue(10);
        // The box clamps to its range: 10 goes up to 192, and 250 goes down to 223.
        QCOMPARE(ui.Para_SensorIPAddress1->value(), 192);
        ui.Para_SensorIPAddress1->setValue(250);
        QCOMPARE(ui.Para_SensorIPAddress1->value(), 223);
    }

    void defaultsComeBackAfterEdits() {
        ui.Para_LowPowModeTimer->setValue(999);
        ui.Para_SensorScanFerq->setCurrentIndex(2);
        // Resets both the record and the widgets, and the angle goes back to the value for 50 kHz,
        // 10 Hz and 1 sample.
        setting->SetDefaultParameters();
        QCOMPARE(para.LowPowModeTimer, 60);
        QCOMPARE(ui.Para_SensorScanFerq->currentIndex(), 0);
        QCOMPARE(Angle(), QString("0.072000"));
    }
};

QTEST_MAIN(TestNavSensorSetting)
#include "tst_nav_sensor_setting.moc"
