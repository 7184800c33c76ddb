// The YF dock binder on the YF form: the 22-field record and the 24 widgets in step, the
// Ethernet-only fields, the two clamps and the five widgets the scanner keeps to itself.

#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QSpinBox>
#include <QtTest>
#include <memory>

#include "sensor_setting.h"
#include "ui_mainwindow.h"

namespace {

// Record field indices of the address words: field 20 holds the first two octets and field 21 the
// last two, each as the higher octet * 256 + the lower one.
constexpr int AddressHigh = 20;
constexpr int AddressLow = 21;

}  // namespace

// init builds a fresh form and every test must call Build before it touches the binder. cleanup
// destroys the binder before the window, so the binder never outlives the widgets it was handed.
class TestYfSensorSetting : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;
    // Widget pointers filled by setupUi in init; they are valid only while window lives.
    Ui_MainWindow ui;
    // The record the binder reads and writes through a pointer; tests assign to it directly, as a
    // reply would.
    SENSOR_PARA para;
    // The scan data the binder is built against; Build sets its link type first.
    ScanDataBuffers scan;
    std::unique_ptr<SENSOR_SETTING> setting;

    // The 24 widgets in the dock's order.
    QList<QWidget*> Widgets() const {
        // Positions 0 to 19 match record fields 0 to 19, and the four octet boxes at positions 20
        // to 23 map onto the two address fields.
        return {ui.Para_ControlMode,        ui.Para_RS232BaudRate,       ui.Para_RS232CommVerify,
                ui.Para_RS232StopBit,       ui.Para_RS485IDAddress,      ui.Para_RS485BaudRate,
                ui.Para_RS485CommVerify,    ui.Para_RS485StopBit,        ui.Para_CANIDAddress,
                ui.Para_CANBaudRate,        ui.Para_SensorOutputLogic,   ui.Para_ScanfMotorSpeed,
                ui.Para_ScanfMotorSyncMode, ui.Para_ScanfMotorSyncAngle, ui.Para_SensorInstallDir,
                ui.Para_SensorZeroValue,    ui.SensorEtherMode,          ui.SensorScanFerq,
                ui.SensorScanAngle,         ui.ScanFilterLevel,          ui.Para_SensorIPAddress1,
                ui.Para_SensorIPAddress2,   ui.Para_SensorIPAddress3,    ui.Para_SensorIPAddress4};
    }
    // Returns null when the widget at that position is not a combo box, and Number likewise for
    // spin boxes.
    QComboBox* List(int field) const { return qobject_cast<QComboBox*>(Widgets()[field]); }
    QSpinBox* Number(int field) const { return qobject_cast<QSpinBox*>(Widgets()[field]); }
    // The four boxes as they are shown, first octet first.
    QList<int> Octets() const {
        return {ui.Para_SensorIPAddress1->value(), ui.Para_SensorIPAddress2->value(),
                ui.Para_SensorIPAddress3->value(), ui.Para_SensorIPAddress4->value()};
    }

    // A record as an "RPara" reply leaves it before the dock is refreshed.
    void Receive(const SENSOR_PARA& reply) {
        // The record is overwritten before the dock is refreshed, so the binder reads the new
        // values when it updates the widgets.
        para = reply;
        setting->UpdateParametersToDock();
    }

    void Build(int connType) {
        scan.connType = connType;
        // The binder gets the record, the scan data and all 24 widgets in dock order. Its
        // constructor sets the defaults and the box ranges, as the tests below show.
        setting = std::make_unique<SENSOR_SETTING>(
            &para, &scan, ui.Para_ControlMode, ui.Para_RS232BaudRate, ui.Para_RS232CommVerify,
            ui.Para_RS232StopBit, ui.Para_RS485IDAddress, ui.Para_RS485BaudRate,
            ui.Para_RS485CommVerify, ui.Para_RS485StopBit, ui.Para_CANIDAddress,
            ui.Para_CANBaudRate, ui.Para_SensorOutputLogic, ui.Para_ScanfMotorSpeed,
            ui.Para_ScanfMotorSyncMode, ui.Para_ScanfMotorSyncAngle, ui.Para_SensorInstallDir,
            ui.Para_SensorZeroValue, ui.SensorEtherMode, ui.SensorScanFerq, ui.SensorScanAngle,
            ui.ScanFilterLevel, ui.Para_SensorIPAddress1, ui.Para_SensorIPAddress2,
            ui.Para_SensorIPAddress3, ui.Para_SensorIPAddress4);
    }

private slots:
    // A fresh form, record and scan data for each test, so no widget state or connection carries
    // over from an earlier one.
    void init() {
        window = std::make_unique<QMainWindow>();
        ui.setupUi(window.get());
        para = SENSOR_PARA();
        scan = ScanDataBuffers();
    }
    void cleanup() {
        setting.reset();
        window.reset();
    }

    void constructionSetsTheDefaults() {
        para.ControlMode = 2;
        para.SensorScanFerq = 1;  // fields 16 to 19 are not the defaults' business
        para.ScanFilterLevel = 3;
        ui.Para_SensorIPAddress4->setValue(99);  // a serial link leaves the address boxes
        // On a serial link the record still gets 0xC0A8 and 0x0158 (192.168 and 1.88), but the
        // boxes are left alone, so the fourth box keeps the 99 set above.
        Build(CONNECT_SERIAL);
        // A blank record plus the fields the defaults set. ControlMode 2 must be reset to the
        // blank value, while the frequency and filter level keep 1 and 3.
        SENSOR_PARA expected;
        expected.RS485IDAddress = 127;
        expected.CANIDAddress = 127;
        expected.ScanfMotorSpeed = 1200;
        expected.SensorZeroValue = 1780;
        expected.SensorScanFerq = 1;
        expected.ScanFilterLevel = 3;
        expected.SensorIPAddressHigh = 0xC0A8;
        expected.SensorIPAddressLow = 0x0158;
        // The record is compared field by field, and a failure message names the field that
        // differs.
        for (int field = 0; field < SENSOR_PARA::Count; ++field)
            QVERIFY2(para.at(field) == expected.at(field), qPrintable(QString::number(field)));
        QCOMPARE(ui.Para_RS485IDAddress->value(), 127);
        QCOMPARE(ui.Para_CANIDAddress->value(), 127);
        QCOMPARE(ui.Para_ScanfMotorSpeed->value(), 1200);
        QCOMPARE(ui.Para_SensorZeroValue->value(), 1780);
        // The lists follow the record: ControlMode is reset to 0, and the untouched frequency and
        // filter level are shown as 1 and 3.
        QCOMPARE(ui.Para_ControlMode->currentIndex(), 0);
        QCOMPARE(ui.SensorScanFerq->currentIndex(), 1);
        QCOMPARE(ui.ScanFilterLevel->currentIndex(), 3);
        QCOMPARE(Octets(), QList<int>({192, 168, 1, 99}));
    }

    void defaultsOnEthernetShowTheAddress() {
        Build(CONNECT_ETHERNET);
        QCOMPARE(Octets(), QList<int>({192, 168, 1, 88}));
        para.ControlMode = 3;
        para.SensorIPAddressLow = 0x0203;
        // SetDefaultParameters can be called again at any time and resets both the record and the
        // boxes.
        setting->SetDefaultParameters();
        QCOMPARE(para.ControlMode, 0);
        QCOMPARE(para.SensorIPAddressLow, 0x0158);
        QCOMPARE(Octets(), QList<int>({192, 168, 1, 88}));
    }

    void numberRanges_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::newRow("RS485 address") << 4 << 1 << 127;
        QTest::newRow("CAN address") << 8 << 1 << 127;
        QTest::newRow("motor speed") << 11 << 1200 << 2400;
        QTest::newRow("zero value") << 15 << 1000 << 3000;
    }
    // The ranges are set when the binder is built and replace whatever the form gave, so Build
    // must come after the property changes.
    void numberRanges() {
        QFETCH(int, field);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        // A form with other ranges still ends with the dock's.
        Widgets()[field]->setProperty("minimum", 0);
        Widgets()[field]->setProperty("maximum", 9999);
        Build(CONNECT_SERIAL);
        QCOMPARE(Number(field)->minimum(), minimum);
        QCOMPARE(Number(field)->maximum(), maximum);
    }

    // The scanner's own settings are shown but never editable, even after new defaults or a
    // new record; every other widget stays editable.
    void fiveWidgetsStayDisabled() {
        // The record is shown, then the defaults are applied, then the record is shown again, so
        // the disabled state is checked after each path.
        Build(CONNECT_ETHERNET);
        SENSOR_PARA reply = para;
        reply.ScanfMotorSpeed = 2000;
        reply.SensorZeroValue = 2500;
        reply.ScanfMotorSyncMode = 2;
        Receive(reply);
        setting->SetDefaultParameters();
        Receive(reply);
        const QList<QWidget*> fixed = {ui.Para_ScanfMotorSpeed, ui.Para_ScanfMotorSyncMode,
                                       ui.Para_ScanfMotorSyncAngle, ui.Para_SensorInstallDir,
                                       ui.Para_SensorZeroValue};
        // Each widget is enabled exactly when it is not in the fixed list.
        for (QWidget* widget : Widgets())
            QVERIFY2(widget->isEnabled() != fixed.contains(widget),
                     qPrintable(widget->objectName()));
        // The disabled widgets still show the received values.
        QCOMPARE(ui.Para_ScanfMotorSpeed->value(), 2000);
        QCOMPARE(ui.Para_SensorZeroValue->value(), 2500);
        QCOMPARE(ui.Para_ScanfMotorSyncMode->currentIndex(), 2);
    }

    void scanFrequencyAndFilterLevelAreClamped_data() {
        QTest::addColumn<int>("connType");
        QTest::newRow("serial") << int(CONNECT_SERIAL);
        QTest::newRow("Ethernet") << int(CONNECT_ETHERNET);
    }
    // An out-of-range frequency (5) or filter level (7) is shown as index 0 and written back to
    // the record as 0 on either link, unlike the other lists, which keep an unknown value. The
    // in-range values 1 and 3 pass through unchanged.
    void scanFrequencyAndFilterLevelAreClamped() {
        QFETCH(int, connType);
        Build(connType);
        SENSOR_PARA reply = para;
        reply.SensorScanFerq = 5;
        reply.ScanFilterLevel = 7;
        Receive(reply);
        QCOMPARE(ui.SensorScanFerq->currentIndex(), 0);
        QCOMPARE(ui.ScanFilterLevel->currentIndex(), 0);
        QCOMPARE(para.SensorScanFerq, 0);
        QCOMPARE(para.ScanFilterLevel, 0);
        reply.SensorScanFerq = 1;
        reply.ScanFilterLevel = 3;
        Receive(reply);
        QCOMPARE(para.SensorScanFerq, 1);
        QCOMPARE(para.ScanFilterLevel, 3);
        QCOMPARE(ui.ScanFilterLevel->currentIndex(), 3);
    }

    // Showing a record does not echo it back: a number the box bounds stays as it came
    // until the next edit.
    void showingARecordWritesNothingBack() {
        Build(CONNECT_SERIAL);
        SENSOR_PARA reply = para;
        reply.RS485IDAddress = 200;
        Receive(reply);
        // The box bounds 200 to its maximum of 127, while the record keeps 200.
        QCOMPARE(ui.Para_RS485IDAddress->value(), 127);
        QCOMPARE(para.RS485IDAddress, 200);
    }

    // The Ethernet mode, the angle resolution and the address pass only on an Ethernet link;
    // the frequency and the filter level always.
    void gatedByTheLink_data() {
        QTest::addColumn<int>("connType");
        QTest::newRow("serial") << int(CONNECT_SERIAL);
        QTest::newRow("Ethernet") << int(CONNECT_ETHERNET);
    }
    void gatedByTheLink() {
        QFETCH(int, connType);
        const bool ethernet = connType == CONNECT_ETHERNET;
        Build(connType);
        SENSOR_PARA reply = para;
        reply.SensorEtherMode = 1;
        reply.SensorScanAngle = 1;
        reply.SensorScanFerq = 1;
        reply.SensorIPAddressHigh = 0xC10A;  // 193.10
        reply.SensorIPAddressLow = 0x0B0C;   // 11.12
        Receive(reply);
        QCOMPARE(ui.SensorEtherMode->currentIndex(), ethernet ? 1 : 0);
        QCOMPARE(ui.SensorScanAngle->currentIndex(), ethernet ? 1 : 0);
        QCOMPARE(ui.SensorScanFerq->currentIndex(), 1);
        QCOMPARE(Octets(),
                 ethernet ? QList<int>({193, 10, 11, 12}) : QList<int>({192, 168, 1, 88}));

        // An edit to any widget writes the dock back into the record. On serial the Ethernet-only
        // fields are not written, so the reply's values remain.
        ui.ScanFilterLevel->setCurrentIndex(2);
        QCOMPARE(para.ScanFilterLevel, 2);
        QCOMPARE(para.SensorEtherMode, 1);
        QCOMPARE(para.SensorScanAngle, 1);
        QCOMPARE(para.SensorIPAddressHigh, 0xC10A);
        QCOMPARE(para.SensorIPAddressLow, 0x0B0C);

        // Edits to the Ethernet-only widgets reach the record only on Ethernet. There, the third
        // box set to 2 makes the low word 2 * 256 + 12 = 0x020C.
        ui.SensorEtherMode->setCurrentIndex(0);
        ui.SensorScanAngle->setCurrentIndex(0);
        ui.Para_SensorIPAddress3->setValue(2);
        QCOMPARE(para.SensorEtherMode, ethernet ? 0 : 1);
        QCOMPARE(para.SensorScanAngle, ethernet ? 0 : 1);
        QCOMPARE(para.SensorIPAddressLow, ethernet ? 0x020C : 0x0B0C);
    }

    // Each edit rebuilds the words from all four boxes: 193 * 256 + 1 = 0xC101 and 2 * 256 + 3 =
    // 0x0203.
    void addressWordsFromTheBoxes() {
        Build(CONNECT_ETHERNET);
        ui.Para_SensorIPAddress1->setValue(193);
        ui.Para_SensorIPAddress2->setValue(1);
        ui.Para_SensorIPAddress3->setValue(2);
        ui.Para_SensorIPAddress4->setValue(3);
        QCOMPARE(para.SensorIPAddressHigh, 0xC101);
        QCOMPARE(para.SensorIPAddressLow, 0x0203);
    }

    // The address is kept as the dock shows it: an octet the first box cannot show is saved
    // as the box shows it once the dock is edited on an Ethernet link.
    void addressIsKeptAsTheDockShowsIt() {
        Build(CONNECT_ETHERNET);
        SENSOR_PARA reply = para;
        reply.SensorIPAddressHigh = 0x0A00;  // 10.0
        // 10 is below the first box's lower bound, so the box shows 192. An edit of any widget
        // then rewrites the high word from the boxes as 192 * 256 + 0 = 0xC000.
        Receive(reply);
        QCOMPARE(ui.Para_SensorIPAddress1->value(), 192);
        ui.Para_CANBaudRate->setCurrentIndex(1);
        QCOMPARE(para.SensorIPAddressHigh, 0xC000);
    }

    // Every widget reaches its field, in the dock's order.
    void eachWidgetReachesItsField_data() {
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("stored");
        // One in-range value for each of the first 20 widgets, which map one to one onto fields 0
        // to 19.
        const int values[] = {4, 4, 2, 2, 55, 4, 2, 2, 66, 3, 1, 2222, 2, 3, 1, 2999, 1, 1, 1, 3};
        for (int order = 0; order < 20; ++order)
            QTest::addRow("%d", order + 1) << order << values[order] << order << values[order];
        // The other three octets keep the defaults 192.168.1.88. Setting the first to 200, for
        // example, gives 200 * 256 + 168 in the high word.
        QTest::newRow("21: first octet") << 20 << 200 << AddressHigh << 200 * 256 + 168;
        QTest::newRow("22: second octet") << 21 << 7 << AddressHigh << 192 * 256 + 7;
        QTest::newRow("23: third octet") << 22 << 9 << AddressLow << 9 * 256 + 88;
        QTest::newRow("24: fourth octet") << 23 << 254 << AddressLow << 1 * 256 + 254;
    }
    void eachWidgetReachesItsField() {
        QFETCH(int, order);
        QFETCH(int, value);
        QFETCH(int, field);
        QFETCH(int, stored);
        Build(CONNECT_ETHERNET);
        QWidget* widget = Widgets()[order];
        // Lists are set by index and number boxes by value, both through the setters a user edit
        // goes through, so the binder's change handlers run.
        if (auto* list = qobject_cast<QComboBox*>(widget)) {
            list->setCurrentIndex(value);
        } else {
            qobject_cast<QSpinBox*>(widget)->setValue(value);
        }
        QCOMPARE(para.at(field), stored);
    }

    // A list value the list lacks leaves the list blank; an edit elsewhere keeps the value
    // in the record, never -1 (which the next write would send as 0xFFFF).
    void valueOutsideAListIsKept_data() {
        QTest::addColumn<int>("connType");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("value");
        QTest::newRow("control mode") << int(CONNECT_SERIAL) << 0 << 9;
        QTest::newRow("RS232 stop bits") << int(CONNECT_SERIAL) << 3 << 3;
        QTest::newRow("CAN baud rate") << int(CONNECT_SERIAL) << 9 << 65535;
        QTest::newRow("sync angle") << int(CONNECT_SERIAL) << 13 << 4;
        QTest::newRow("Ethernet mode") << int(CONNECT_ETHERNET) << 16 << 2;
        QTest::newRow("angle resolution") << int(CONNECT_ETHERNET) << 18 << 2;
    }
    void valueOutsideAListIsKept() {
        QFETCH(int, connType);
        QFETCH(int, field);
        QFETCH(int, value);
        Build(connType);
        SENSOR_PARA reply = para;
        reply.at(field) = value;
        Receive(reply);
        // An unknown value leaves the list with no current item, which reads as index -1.
        QCOMPARE(List(field)->currentIndex(), -1);
        // An edit to another widget writes the dock back, yet the field keeps the received value.
        ui.Para_RS485IDAddress->setValue(5);
        QCOMPARE(para.RS485IDAddress, 5);
        QCOMPARE(para.at(field), value);
        // Picking an item makes the list the source of the value again.
        List(field)->setCurrentIndex(1);
        QCOMPARE(para.at(field), 1);
    }

    // A box the user is typing in is read by its value: a half-typed text never turns into
    // 0 in the record.
    void numbersAreReadByValue() {
        Build(CONNECT_SERIAL);
        ui.Para_RS485IDAddress->setValue(42);
        auto* text = ui.Para_RS485IDAddress->findChild<QLineEdit*>();
        QVERIFY(text);
        // Clearing the text does not change value(), and the binder reads value(), so the record
        // keeps 42 after an unrelated edit.
        text->setText("");
        ui.Para_ControlMode->setCurrentIndex(1);
        QCOMPARE(para.ControlMode, 1);
        QCOMPARE(para.RS485IDAddress, 42);
        // A suffix changes the box's text but not its value.
        ui.Para_RS485IDAddress->setSuffix(" ID");
        ui.Para_CANBaudRate->setCurrentIndex(2);
        QCOMPARE(para.RS485IDAddress, 42);
        // ReadParametersFromWidgets takes a field number counted from 1: 5 is the RS485 address,
        // field 4.
        QCOMPARE(setting->ReadParametersFromWidgets(5), 42);
    }

    void readByNumber_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("result");
        // Numbers outside 1 to 16 return 0.
        QTest::newRow("0 names nothing") << 0 << 0;
        QTest::newRow("negative names nothing") << -3 << 0;
        QTest::newRow("17 names nothing") << 17 << 0;
        QTest::newRow("1: control mode") << 1 << 3;
        QTest::newRow("12: motor speed") << 12 << 1500;
        QTest::newRow("16: zero value") << 16 << 1780;
    }
    void readByNumber() {
        QFETCH(int, number);
        QFETCH(int, result);
        Build(CONNECT_SERIAL);
        SENSOR_PARA reply = para;
        reply.ControlMode = 3;
        reply.ScanfMotorSpeed = 1500;
        Receive(reply);
        const SENSOR_PARA before = para;
        // Reading by number leaves the record untouched, which the field-by-field comparison
        // afterwards checks.
        QCOMPARE(setting->ReadParametersFromWidgets(number), result);
        for (int field = 0; field < SENSOR_PARA::Count; ++field)
            QCOMPARE(para.at(field), before.at(field));
    }

    void writeByNumber() {
        Build(CONNECT_ETHERNET);
        const SENSOR_PARA before = para;
        // Numbers 17 and 0 are ignored: the Ethernet mode list stays at 0 and no record field
        // changes.
        setting->WriteParametersToWidgets(17, 1);
        setting->WriteParametersToWidgets(0, 1);
        QCOMPARE(ui.SensorEtherMode->currentIndex(), 0);
        for (int field = 0; field < SENSOR_PARA::Count; ++field)
            QCOMPARE(para.at(field), before.at(field));
        // A valid number sets the widget, and the widget's change writes the record: 1 is
        // ControlMode and 9 is the CAN address, field 8.
        setting->WriteParametersToWidgets(1, 2);
        QCOMPARE(ui.Para_ControlMode->currentIndex(), 2);
        QCOMPARE(para.ControlMode, 2);
        setting->WriteParametersToWidgets(9, 77);
        QCOMPARE(para.CANIDAddress, 77);
    }

    void errorTexts() {
        // Codes 1 and 2 have texts, while 0 and 3 give an empty string.
        QCOMPARE(SENSOR_SETTING::ParameterErrorText(1), QString("Control Mode Error"));
        QCOMPARE(SENSOR_SETTING::ParameterErrorText(2), QString("RS232 BBR Error"));
        QCOMPARE(SENSOR_SETTING::ParameterErrorText(3), QString());
        QCOMPARE(SENSOR_SETTING::ParameterErrorText(0), QString());
    }
};

QTEST_MAIN(TestYfSensorSetting)
#include "tst_yf_sensor_setting.moc"
