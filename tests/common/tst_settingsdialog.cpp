/*
 * Exercises SettingsDialog, the serial-port settings dialog, by finding its widgets by object name
 * and reading the record that settings() returns. A change to a parameter box reaches that record
 * only through update() or Enter, except that in the default profile a baud choice rereads the
 * whole record at once. Port lists are built from seven-string entries, taken from the machine or
 * from a source set with SetPortSource, and refilled by fillPortsInfo. Which port stays current
 * after a refill depends on the profile's keepPortChoice. Other tests cover the custom baud entry,
 * the signals Enter emits, and each language's texts.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "settingsdialog.h"
#include "widget_lookup.h"

namespace {
QComboBox* Box(QWidget& dialog, const char* name) { return Child<QComboBox>(dialog, name); }

// A real mouse click, so the button's clicked handling runs as it would for a user.
void Click(QWidget& dialog, const char* button) {
    QTest::mouseClick(Child<QPushButton>(dialog, button), Qt::LeftButton);
}

// The name the default dialog selects at first, or a null string on a machine with no ports.
QString FirstPortName() {
    const auto ports = QSerialPortInfo::availablePorts();
    return ports.isEmpty() ? QString() : ports.first().portName();
}

// Two ports as a machine with two serial ports lists them.
const QList<QStringList> TwoListedPorts = {
    {"ttyS0", "N/A", "N/A", "N/A", "/dev/ttyS0", "N/A", "N/A"},
    {"ttyUSB0", "USB Serial", "FTDI", "A1B2", "/dev/ttyUSB0", "403", "6001"}};

// The parameter tools' dialog: no custom entry, and a refresh keeps the chosen port.
SettingsDialog::Profile ToolProfile() {
    // Starts from the editor profile and swaps in a three-entry baud list without a Custom item,
    // so the baud box never turns editable. It also keeps the chosen port across refreshes.
    SettingsDialog::Profile tool = SettingsDialog::EditorProfile();
    tool.baudRates = {{"115200", 115200}, {"19200", 19200}, {"576000", 576000}};
    tool.keepPortChoice = true;
    return tool;
}
}  // namespace

class TestSettingsDialog : public QObject {
    Q_OBJECT
private slots:
    void constructionReadsTheDefaults() {
        SettingsDialog dialog;
        const SettingsDialog::Settings s = dialog.settings();
        // Defaults: the first listed port, 576000 baud, 8 data bits, no parity, 1 stop bit and no
        // flow control.
        QCOMPARE(s.portName, FirstPortName());
        QCOMPARE(s.baudRate, 576000);
        QCOMPARE(s.baudRateText, QString("576000"));
        QCOMPARE(s.dataBits, 8);
        QCOMPARE(s.dataBitsText, QString("8"));
        QCOMPARE(s.parity, 0);
        QCOMPARE(s.parityText, QString("None"));
        QCOMPARE(s.stopBits, 1);
        QCOMPARE(s.stopBitsText, QString("1"));
        QCOMPARE(s.flowControl, 0);
        QCOMPARE(s.flowControlText, QString("None"));
        QVERIFY(dialog.isModal());
        QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
        // Until Custom is chosen the baud box takes no typing, and NoInsert keeps a typed rate
        // from becoming a new item (the count stays 6 later).
        QVERIFY(!Box(dialog, "baudRateBox")->isEditable());
        QCOMPARE(Box(dialog, "baudRateBox")->insertPolicy(), QComboBox::NoInsert);
    }

    // Parity and stop-bit values are QSerialPort's enum values, not list indexes: Mark at index 3
    // stores 5, Space at 4 stores 4, and 1.5 stop bits at index 1 stores 3.
    void listItemsGiveTheirValues_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("baud 115200") << "baudRateBox" << 1 << "115200" << 115200;
        QTest::newRow("baud 9600") << "baudRateBox" << 2 << "9600" << 9600;
        QTest::newRow("baud 38400") << "baudRateBox" << 4 << "38400" << 38400;
        QTest::newRow("5 data bits") << "dataBitsBox" << 0 << "5" << 5;
        QTest::newRow("7 data bits") << "dataBitsBox" << 2 << "7" << 7;
        QTest::newRow("parity even") << "parityBox" << 1 << "Even" << 2;
        QTest::newRow("parity odd") << "parityBox" << 2 << "Odd" << 3;
        QTest::newRow("parity mark") << "parityBox" << 3 << "Mark" << 5;
        QTest::newRow("parity space") << "parityBox" << 4 << "Space" << 4;
        QTest::newRow("1.5 stop bits") << "stopBitsBox" << 1 << "1.5" << 3;
        QTest::newRow("2 stop bits") << "stopBitsBox" << 2 << "2" << 2;
        QTest::newRow("RTS/CTS") << "flowControlBox" << 1 << "RTS/CTS" << 1;
        QTest::newRow("XON/XOFF") << "flowControlBox" << 2 << "XON/XOFF" << 2;
    }
    void listItemsGiveTheirValues() {
        QFETCH(QString, list);
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(int, value);
        SettingsDialog dialog;
        Box(dialog, list.toLatin1())->setCurrentIndex(index);
        // update() copies every box into the record before it is read.
        dialog.update();
        const SettingsDialog::Settings s = dialog.settings();
        // Maps each box name to its value and text, so a row checks only the field of the box it
        // changed.
        const QMap<QString, QPair<int, QString>> fields = {
            {"baudRateBox", {s.baudRate, s.baudRateText}},
            {"dataBitsBox", {s.dataBits, s.dataBitsText}},
            {"parityBox", {s.parity, s.parityText}},
            {"stopBitsBox", {s.stopBits, s.stopBitsText}},
            {"flowControlBox", {s.flowControl, s.flowControlText}},
        };
        QCOMPARE(fields.value(list).first, value);
        QCOMPARE(fields.value(list).second, text);
    }

    void customBaudRateIsTyped() {
        SettingsDialog dialog;
        dialog.show();
        QComboBox* baud = Box(dialog, "baudRateBox");
        // Index 5 is Custom: the box turns editable and empty, and the record holds baud 0 with
        // text "0".
        baud->setCurrentIndex(5);
        QVERIFY(baud->isEditable());
        QCOMPARE(baud->currentText(), QString());
        QCOMPARE(dialog.settings().baudRate, 0);
        QCOMPARE(dialog.settings().baudRateText, QString("0"));

        auto* validator = qobject_cast<const QIntValidator*>(baud->lineEdit()->validator());
        QVERIFY(validator);
        QCOMPARE(validator->bottom(), 0);
        QCOMPARE(validator->top(), 4000000);

        // The validator refuses the x, the a and the minus, leaving the seven digits 4000000, the
        // top of its range.
        QTest::keyClicks(baud->lineEdit(), "40x0a0-000");
        QCOMPARE(baud->currentText(), QString("4000000"));
        // An eighth digit would pass the top of 4000000, so the key is refused.
        QTest::keyClick(baud->lineEdit(), Qt::Key_9);
        QCOMPARE(baud->currentText(), QString("4000000"));
        // Enter applies the typed rate to the record without adding it as an item.
        Click(dialog, "Enter");
        QCOMPARE(dialog.settings().baudRate, 4000000);
        QCOMPARE(dialog.settings().baudRateText, QString("4000000"));
        QCOMPARE(baud->count(), 6);

        // Leaving Custom ends the editing and applies 38400 at once, with no update().
        baud->setCurrentIndex(4);
        QVERIFY(!baud->isEditable());
        QCOMPARE(dialog.settings().baudRate, 38400);
    }

    void cancelKeepsTheRecordButBaudChangesApplyAtOnce() {
        SettingsDialog dialog;
        dialog.show();
        Box(dialog, "dataBitsBox")->setCurrentIndex(0);
        Box(dialog, "parityBox")->setCurrentIndex(1);
        Box(dialog, "stopBitsBox")->setCurrentIndex(2);
        Box(dialog, "flowControlBox")->setCurrentIndex(1);
        // Cancel hides the dialog and leaves the record as constructed, but it does not reset the
        // boxes.
        Click(dialog, "Cancel");
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.settings().dataBits, 8);
        QCOMPARE(dialog.settings().parity, 0);
        QCOMPARE(dialog.settings().stopBits, 1);
        QCOMPARE(dialog.settings().flowControl, 0);

        // Index 3 is 19200. This baud change rereads every box, so the 5 data bits chosen before
        // Cancel reach the record.
        Box(dialog, "baudRateBox")->setCurrentIndex(3);
        QCOMPARE(dialog.settings().baudRate, 19200);
        QCOMPARE(dialog.settings().dataBits, 5);  // the whole record is read

        dialog.update();
        // Even at index 1 stores 2, stop bits at index 2 store 2, and RTS/CTS stores 1.
        QCOMPARE(dialog.settings().parity, 2);
        QCOMPARE(dialog.settings().stopBits, 2);
        QCOMPARE(dialog.settings().flowControl, 1);
    }

    // The port box takes a typed path: pseudo-terminals are not enumerated.
    void enterAnnouncesThePortThenHides() {
        SettingsDialog dialog;
        dialog.show();
        // A path that is never created, added as an item by hand because such paths are not
        // enumerated.
        const QString pty = QDir::temp().filePath("ttyTest");
        QComboBox* ports = Box(dialog, "serialPortInfoListBox");
        ports->addItem(pty);
        ports->setCurrentText(pty);
        QStringList events;
        connect(&dialog, &SettingsDialog::OpenSerialSignal, this, [&](const QString& port) {
            events << QString("open %1 %2").arg(port, dialog.isVisible() ? "shown" : "hidden");
            QCOMPARE(dialog.settings().portName, pty);
        });
        connect(&dialog, &SettingsDialog::ChangeSerialSetting, this, [&] {
            events << QString("change %1").arg(dialog.isVisible() ? "shown" : "hidden");
        });
        Click(dialog, "Enter");
        // OpenSerialSignal comes first, while the dialog is still shown and the record already
        // holds the path; ChangeSerialSetting follows once it is hidden.
        QCOMPARE(events, QStringList({"open " + pty + " shown", "change hidden"}));
        QVERIFY(!dialog.isVisible());
    }

    void enterWithoutPortsAnnouncesAnEmptyName() {
        SettingsDialog dialog;
        // With the list cleared, update() itself emits OpenSerialSignal once, with an empty name
        // that also lands in the record.
        Box(dialog, "serialPortInfoListBox")->clear();
        QSignalSpy open(&dialog, &SettingsDialog::OpenSerialSignal);
        dialog.update();
        QCOMPARE(open.count(), 1);
        QCOMPARE(open.at(0).at(0).toString(), QString());
        QCOMPARE(dialog.settings().portName, QString());
    }

    void refreshMakesTheFirstPortCurrent() {
        SettingsDialog dialog;
        // The port source replaces the machine's ports with the two fixed entries.
        dialog.SetPortSource([] { return TwoListedPorts; });
        QComboBox* ports = Box(dialog, "serialPortInfoListBox");
        ports->addItem("/dev/typed");
        ports->setCurrentIndex(ports->count() - 1);
        // In the default profile a refresh drops every item, including the typed one, lists the
        // source's two ports and makes the first current.
        dialog.fillPortsInfo();
        QCOMPARE(ports->findText("/dev/typed"), -1);
        QCOMPARE(ports->currentText(), QString("ttyS0"));
        QCOMPARE(ports->count(), 2);
    }

    void portEntries_data() {
        QTest::addColumn<QStringList>("fields");  // name .. location
        QTest::addColumn<int>("vendor");
        QTest::addColumn<int>("product");
        QTest::addColumn<QStringList>("entry");
        // Ids come out in hexadecimal without a prefix: 1027 gives "403" and 24577 gives "6001".
        QTest::newRow("full") << QStringList{"ttyUSB0", "USB Serial", "FTDI", "A1B2",
                                             "/dev/ttyUSB0"}
                              << 1027 << 24577
                              << QStringList{"ttyUSB0",      "USB Serial", "FTDI", "A1B2",
                                             "/dev/ttyUSB0", "403",        "6001"};
        // Empty texts and zero ids become "N/A", except the location, which stays empty.
        QTest::newRow("bare") << QStringList{"ttyS0", "", "", "", ""} << 0 << 0
                              << QStringList{"ttyS0", "N/A", "N/A", "N/A", "", "N/A", "N/A"};
    }
    void portEntries() {
        QFETCH(QStringList, fields);
        QFETCH(int, vendor);
        QFETCH(int, product);
        QFETCH(QStringList, entry);
        QCOMPARE(SettingsDialog::PortEntry(fields[0], fields[1], fields[2], fields[3], fields[4],
                                           quint16(vendor), quint16(product)),
                 entry);
    }

    // Fed entries of its own (no port is listed where the tests run), the list shows each
    // port's name and keeps its seven strings; the machine's ports fill it the same way.
    void portListEntriesCarryTheSevenStrings() {
        const QList<QStringList> entries = {
            {"ttyUSB0", "USB Serial", "FTDI", "A1B2", "/dev/ttyUSB0", "403", "6001"},
            {"ttyS0", "N/A", "N/A", "N/A", "", "N/A", "N/A"}};
        QComboBox list;
        list.addItem("stale");
        // FillPortList drops the old "stale" item, shows each entry's first string and stores the
        // whole list as item data.
        SettingsDialog::FillPortList(&list, entries);
        QCOMPARE(list.count(), 2);
        QCOMPARE(list.itemText(0), QString("ttyUSB0"));
        QCOMPARE(list.itemText(1), QString("ttyS0"));
        QCOMPARE(list.itemData(0).toStringList(), entries[0]);
        QCOMPARE(list.itemData(1).toStringList(), entries[1]);

        const auto ports = QSerialPortInfo::availablePorts();
        // AvailablePortEntries must give one entry per enumerated port, in order, each as
        // PortEntry builds it. With no ports both lists are empty and the loop does not run.
        const QList<QStringList> available = SettingsDialog::AvailablePortEntries();
        QCOMPARE(available.size(), ports.size());
        for (int i = 0; i < ports.count(); ++i)
            QCOMPARE(available[i], SettingsDialog::PortEntry(ports[i]));
    }

    void languageTexts_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("texts");  // title, then the widgets in table order
        QTest::newRow("Chinese") << false
                                 << QStringList{"串口设置", "选择串口", "串口号:",   "参数设置:",
                                                "波特率:",  "数据位:",  "奇偶校验:", "停止位:",
                                                "流控制:",  "确定",     "取消"};
        QTest::newRow("English") << true << QStringList{"Serial Setting", "Serial Select",
                                                        "Serial Number:", "Parameters Setting:",
                                                        "Baud Rate:",     "Data Bits:",
                                                        "Parity:",        "Stop Bits:",
                                                        "Flow Control:",  "Enter",
                                                        "Cancel"};
    }
    void languageTexts() {
        QFETCH(bool, english);
        QFETCH(QStringList, texts);
        SettingsDialog dialog;
        // Before any language call, the title is English while the port label is Chinese.
        QCOMPARE(dialog.windowTitle(), QString("Settings"));
        QCOMPARE(Child<QLabel>(dialog, "SerialLabel")->text(), QString("串口号："));
        // Switching to the other language first means the checked texts come from the wanted
        // switch, not from construction.
        english ? dialog.LanguageDisplayChinese() : dialog.LanguageDisplayEnglish();
        english ? dialog.LanguageDisplayEnglish() : dialog.LanguageDisplayChinese();
        const QStringList shown = {
            dialog.windowTitle(),
            Child<QGroupBox>(dialog, "selectBox")->title(),
            Child<QLabel>(dialog, "SerialLabel")->text(),
            Child<QGroupBox>(dialog, "parametersBox")->title(),
            Child<QLabel>(dialog, "baudRateLabel")->text(),
            Child<QLabel>(dialog, "dataBitsLabel")->text(),
            Child<QLabel>(dialog, "parityLabel")->text(),
            Child<QLabel>(dialog, "stopBitsLabel")->text(),
            Child<QLabel>(dialog, "flowControlLabel")->text(),
            Child<QPushButton>(dialog, "Enter")->text(),
            Child<QPushButton>(dialog, "Cancel")->text(),
        };
        QCOMPARE(shown, texts);
        // Some list items keep their English text in both languages, such as Mark and the baud
        // list's Custom at index 5.
        QCOMPARE(Box(dialog, "parityBox")->itemText(3), QString("Mark"));
        QCOMPARE(Box(dialog, "baudRateBox")->itemText(5), QString("Custom"));
    }

    void toolProfileAppliesOnlyOnEnter() {
        SettingsDialog dialog(ToolProfile());
        QCOMPARE(dialog.settings().baudRate, 115200);
        QComboBox* baud = Box(dialog, "baudRateBox");
        // In this profile a baud choice waits for update(): index 2, 576000, reaches the record
        // only then, and the box never turns editable.
        baud->setCurrentIndex(2);
        QVERIFY(!baud->isEditable());
        QCOMPARE(dialog.settings().baudRate, 115200);
        dialog.update();
        QCOMPARE(dialog.settings().baudRate, 576000);
        QCOMPARE(dialog.settings().baudRateText, QString("576000"));
    }

    // Pseudo-terminals and by-id links are not listed: a typed path is the choice, and a
    // refresh keeps it while the path is there.
    void toolProfileRefreshKeepsATypedPath_data() {
        QTest::addColumn<bool>("present");
        QTest::newRow("path present") << true;
        QTest::newRow("path gone") << false;
    }
    void toolProfileRefreshKeepsATypedPath() {
        QFETCH(bool, present);
        // A temporary file stands for a device path; the "path gone" row deletes it before the
        // dialog sees it.
        QTemporaryDir dir;
        const QString typed = dir.filePath("ttyTyped");
        QFile device(typed);
        QVERIFY(device.open(QIODevice::WriteOnly));
        if (!present) QVERIFY(device.remove());
        SettingsDialog dialog(ToolProfile());
        dialog.SetPortSource([] { return TwoListedPorts; });
        QComboBox* ports = Box(dialog, "serialPortInfoListBox");
        // setEditText puts the path in the box's text without adding an item, which is why the
        // count stays 2.
        ports->setEditText(typed);
        dialog.fillPortsInfo();
        // The typed text survives the refresh only while the file exists; otherwise the first
        // listed port becomes current.
        QCOMPARE(ports->currentText(), present ? typed : QString("ttyS0"));
        QCOMPARE(ports->count(), 2);
        dialog.update();
        // update() records whichever text survived as the port name.
        QCOMPARE(dialog.settings().portName, present ? typed : QString("ttyS0"));
    }

    void toolProfileRefreshKeepsThePort() {
        SettingsDialog dialog(ToolProfile());
        dialog.SetPortSource([] { return TwoListedPorts; });
        QComboBox* list = Box(dialog, "serialPortInfoListBox");
        dialog.fillPortsInfo();
        // With keepPortChoice, the next refresh keeps the second port current instead of returning
        // to the first, as the default profile does.
        list->setCurrentIndex(1);
        dialog.fillPortsInfo();
        QCOMPARE(list->currentText(), QString("ttyUSB0"));
    }
};

// QTEST_MAIN creates a QApplication, which the widgets need.
QTEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
