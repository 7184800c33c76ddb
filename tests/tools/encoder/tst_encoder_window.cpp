#include <QtTest>

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSerialPort>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWindow>
#include <memory>

#include "frame_crc.h"
#include "mainwindow.h"
#include "modbus_slave_process.h"
#include "panelviewclass.h"
#include "tool_window_fixture.h"

namespace {
QByteArray Frame(const char* hex) {
    QByteArray frame = QByteArray::fromHex(hex);
    AppendFrameCrc(frame);
    return frame;
}

// The requests in the bytes sent to the device, each named by what it asks and where:
// "read@1", "write@1", "product@1", "poll@1", "reboot1@1" (the reboot write with its code).
QStringList Requests(const QByteArray& sent) {
    const QList<QPair<QByteArray, int>> shapes = {{"0307d00007", 8},
                                                  {"0403f10006", 8},
                                                  {"0403e80007", 8},
                                                  {"1007d000070e", 23},
                                                  {"1007d0000102", 11}};
    const QStringList names = {"read", "product", "poll", "write", "reboot"};
    QStringList requests;
    for (int at = 0; at < sent.size();) {
        int shape = 0;
        while (shape < shapes.size() &&
               sent.mid(at + 1, shapes[shape].first.size() / 2).toHex() != shapes[shape].first)
            ++shape;
        if (shape == shapes.size()) {
            requests << "unknown " + sent.mid(at).toHex();
            break;
        }
        QString name = names[shape];
        if (name == "reboot") name += QString::number(quint8(sent.at(at + 8)));
        requests << name + "@" + QString::number(quint8(sent.at(at)));
        at += shapes[shape].second;
    }
    return requests;
}

// The requests without the scan's reads beyond address 1, which follow a read the slave
// answers later than 100 ms on a busy machine.
QStringList WithoutScan(const QStringList& requests) {
    QStringList kept;
    for (const QString& r : requests) {
        if (!r.startsWith("read@") || r == "read@1") kept << r;
    }
    return kept;
}

// The 8-byte parameter reads in the bytes sent to the device, by address.
QList<int> ReadAddresses(const QByteArray& sent) {
    QList<int> addresses;
    for (int at = sent.indexOf(QByteArray::fromHex("0307d00007")); at >= 1;
         at = sent.indexOf(QByteArray::fromHex("0307d00007"), at + 1)) {
        addresses << quint8(sent[at - 1]);
    }
    return addresses;
}
}  // namespace

// The encoder build's window against a libmodbus RTU slave over a pty pair; the pair records
// every byte, so the test sees the exact frames on the line.
class TestEncoderWindow : public QObject, ToolWindowFixture<MainWindow> {
    Q_OBJECT

    std::unique_ptr<ModbusSlaveProcess> slave;

    void StartSlave(const QStringList& options) {
        QVERIFY(slave->Start(pty->DeviceEnd(), options));
    }

    void Connect() {
        ChooseSerialPort(window.get(), pty->EditorEnd());
        A("Connection")->trigger();
    }

    // Connects and waits for the parameter read that follows.
    void ConnectAndRead() {
        Connect();
        AwaitConnectionRead();
    }

    // The slave, started with `options`, behind a line the test steers in place of the
    // recording pair; the window starts with the line's end as its port.
    void StartOnSteeredLine(const QStringList& options) {
        ToolWindowFixture::StartOnSteeredLine(
            [&](const QString& deviceEnd) { return slave->Start(deviceEnd, options); });
    }
    // The same, connected, once the first read's box has shown.
    void ConnectThroughSteeredLine(const QStringList& options) {
        ConnectThroughLine(
            [&](const QString& deviceEnd) { return slave->Start(deviceEnd, options); });
    }

    // The product box shows the slave's data.
    static QString ProductBox() {
        return Zh(
            "产品信息 | 产品名称:  TQA-RN-ABS\n固件版本:  1.23\n串行编码  4321\n"
            "生产日期:  2020年11月17日");
    }

    QVector<int> PageValues() {
        return {W<QSpinBox>("SensorAddress")->value(),
                W<QComboBox>("RS485BaudRate")->currentIndex(),
                W<QComboBox>("RS485Verify")->currentIndex(),
                W<QComboBox>("RS485StopBit")->currentIndex(),
                W<QComboBox>("CANBusBaudRate")->currentIndex(),
                W<QSpinBox>("EncodeZeroValue")->value()};
    }

private slots:
    void init() {
        SetUpFixture();
        StartPtyPair(true);
        slave.reset(new ModbusSlaveProcess);
    }

    void cleanup() {
        TearDownFixture([this] { slave.reset(); });
    }

    void startState() {
        Start();
        CheckStartGeometry(QSize(1056, 808));
        QCOMPARE(PageValues(), (QVector<int>{127, 0, 0, 0, 0, 0}));
        QCOMPARE(W<QComboBox>("RS485BaudRate")->currentText(), QString("9600bps"));
        QCOMPARE(W<QComboBox>("RS485StopBit")->currentText(), QString("1Bit"));
        QCOMPARE(W<QComboBox>("CANBusBaudRate")->currentText(), QString("1M"));
        // The stored language (none: Chinese) replaced the form's texts.
        QCOMPARE(W<QLabel>("label_RS485BaudRate")->text(), Zh("RS485通讯波特率"));
        QCOMPARE(W<QGroupBox>("RN_ABSBasePara")->title(), Zh(" 通用参数设置"));
        QCOMPARE(W<QTabWidget>("tabTQA_RN_ABS")->currentIndex(), 0);
        QVERIFY(!A("Upload")->isEnabled());
        QVERIFY(A("Connection")->isEnabled());
    }

    void englishPageTexts() {
        Start();
        W<QComboBox>("RS485Verify")->setCurrentIndex(2);
        A("English")->trigger();
        QCOMPARE(W<QLabel>("label_EncodeZeroValue")->text(), QString("Encode Zero Value(0-16383)"));
        QCOMPARE(W<QLabel>("label_EncodeGainControl")->text(), QString("Encode Gain Control"));
        QCOMPARE(W<QGroupBox>("RN_ABSBasePara")->title(), QString("General Parameter Setting"));
        QCOMPARE(W<QTabWidget>("tabTQA_RN_ABS")->tabText(1), QString("Function Text"));
        QCOMPARE(W<QComboBox>("RS485Verify")->currentText(), QString("Even"));
        QCOMPARE(W<QComboBox>("RS485BaudRate")->itemText(3), QString("57600bps"));
        QCOMPARE(A("Upload")->text(), QString("UpLoad"));
        A("Chinese")->trigger();
        QCOMPARE(W<QLabel>("label_EncodeGainControl")->text(), Zh("编码器AGV增益"));
    }

    void serialSettingsOfTheBuild() {
        StartSlave({});
        Start();
        A("Configure")->trigger();
        QCOMPARE(BaudRateTexts(), (QStringList{"115200", "9600", "19200", "38400", "57600"}));
        QWidget* dialog = TopLevelWidget("SettingsDialog");
        Child<QComboBox>(*dialog, "baudRateBox")->setCurrentIndex(4);
        Child<QComboBox>(*dialog, "parityBox")->setCurrentIndex(1);
        ChooseSerialPort(window.get(), pty->EditorEnd());
        Connect();
        QCOMPARE(Status(),
                 QString("Connected to %1 : 57600, 8, Even, 1, None").arg(pty->EditorEnd()));
    }

    void readEditWriteReadBack() {
        StartSlave({"--holding", "9,2,1,2,3,1000"});
        Start();
        ConnectAndRead();
        QCOMPARE(PageValues(), (QVector<int>{9, 2, 1, 2, 3, 1000}));
        // The read's request byte for byte. On a busy machine the reply may come after the read
        // time-out, and the scan asks the next address meanwhile: only the first request counts.
        QTRY_VERIFY2(pty->ToDevice().startsWith(Frame("010307d00007")),
                     qPrintable("to the device: " + pty->ToDevice().toHex()));
        QCOMPARE(Status(),
                 QString("Connected to %1 : 115200, 8, None, 1, None").arg(pty->EditorEnd()));

        W<QSpinBox>("SensorAddress")->setValue(12);
        W<QComboBox>("RS485BaudRate")->setCurrentIndex(4);
        W<QComboBox>("RS485Verify")->setCurrentIndex(0);
        W<QSpinBox>("EncodeZeroValue")->setValue(16383);
        A("DownLoad")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{WrittenBox()});
        QTRY_COMPARE(slave->Holding(), (QVector<int>{0, 12, 4, 0, 2, 3, 16383}));
        QTRY_VERIFY(
            pty->ToDevice().endsWith(Frame("011007d000070e0000000c0004000000020003"
                                           "3fff")));

        W<QSpinBox>("SensorAddress")->setValue(1);
        W<QSpinBox>("EncodeZeroValue")->setValue(5);
        A("Upload")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, (QStringList{WrittenBox(), ReadBox()}));
        QCOMPARE(PageValues(), (QVector<int>{12, 4, 0, 2, 3, 16383}));
    }

    void registerValuesClampedOrLeftEmpty() {
        StartSlave({"--holding", "200,9,1,0,0,20000"});
        Start();
        ConnectAndRead();
        QCOMPARE(PageValues(), (QVector<int>{127, -1, 1, 0, 0, 16383}));
        // A list without a value would go out as 0xFFFF: the write waits for a choice.
        A("DownLoad")->trigger();
        COMPARE_LISTS(prompts->Shown(), QStringList{Zh("错误 | 请先选择参数: RS485通讯波特率")});
        QTest::qWait(300);
        QCOMPARE(slave->WriteCount(), 0);
        W<QComboBox>("RS485BaudRate")->setCurrentIndex(1);
        A("DownLoad")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown,
                           (QStringList{Zh("错误 | 请先选择参数: RS485通讯波特率"), WrittenBox()}));
        QTRY_COMPARE(slave->Holding(), (QVector<int>{0, 127, 1, 1, 0, 0, 16383}));
    }

    void productMessage_data() {
        AddProductMessageColumns();
        QTest::newRow("Chinese") << false << Zh("产品信息")
                                 << Zh("产品名称:  TQA-RN-ABS\n固件版本:  1.23\n串行编码  4321\n"
                                       "生产日期:  2020年11月17日");
        QTest::newRow("English") << true << "Product Message"
                                 << "Product Name:  TQA-RN-ABS\nFirmware:  1.23\n"
                                    "SerialNumber:  4321\nProduction:  2020 - 11 - 17";
    }
    void productMessage() {
        StartSlave({});
        Start();
        ConnectAndRead();
        CheckProductMessage();
        QTRY_VERIFY(pty->ToDevice().endsWith(Frame("010403f10006")));
    }

    // An exception reply answers nothing: the read counts as unanswered and the scan goes on.
    void exceptionReplyForBadAddress() {
        StartSlave({"--no-parameters"});
        Start();
        Connect();
        QTRY_COMPARE(Status(), Zh("正在扫描编码器的ID地址:  2"));
        QTRY_COMPARE(pty->ToEditor().left(5), Frame("018302"));
        // Whatever the refusal set off has shown once the scan has moved on twice more.
        QTRY_COMPARE(Status(), Zh("正在扫描编码器的ID地址:  4"));
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{});
        QCOMPARE(PageValues(), (QVector<int>{127, 0, 0, 0, 0, 0}));
    }

    void addressScanFindsEncoder() {
        StartSlave({"--address", "5", "--holding", "5,1,0,0,0,77"});
        Start();
        ConnectAndRead();
        // The scanning text stays with the address where the encoder answered.
        QCOMPARE(Status(), Zh("正在扫描编码器的ID地址:  5"));
        // On a busy machine the encoder's reply may come after the read time-out, and the scan
        // asks the next address meanwhile: the scan's reads start 1 to 5.
        const QList<int> scanned = ReadAddresses(pty->ToDevice());
        QCOMPARE(scanned.mid(0, 5), (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(PageValues(), (QVector<int>{5, 1, 0, 0, 0, 77}));
        // The address found stays for the next requests, and so does the text.
        A("Upload")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{ReadBox()});
        QTRY_COMPARE(ReadAddresses(pty->ToDevice()), scanned + QList<int>{5});
        QCOMPARE(Status(), Zh("正在扫描编码器的ID地址:  5"));
        // Closing the port ends it.
        A("Disconnection")->trigger();
        QCOMPARE(Status(), QString("Disconnected"));
    }

    void functionTestShowsRegisters() {
        StartSlave({"--test", "1234,9000,65535,5,15,300,40000"});
        Start();
        ConnectAndRead();
        W<QTabWidget>("tabTQA_RN_ABS")->setCurrentIndex(1);
        QVERIFY(A("FunctionTest")->isChecked());
        QTRY_COMPARE(W<QSpinBox>("EncodeCountValue")->value(), 1234);
        QCOMPARE(W<QDoubleSpinBox>("EncodeAngleValue")->value(), 90.0);
        QCOMPARE(W<QSpinBox>("EncodeRealSpeed")->value(), -1);
        QCOMPARE(W<QSpinBox>("EncodeGainControl")->value(), 255);
        QCOMPARE(W<QSpinBox>("EncodeMagnitude")->value(), 40000);
        QCOMPARE(W<QLineEdit>("EncodeErrorStatus")->text(), Zh("帧错误;写极性错误;"));
        QCOMPARE(W<QLineEdit>("EncodeDiagnostics")->text(),
                 Zh("补偿完成;输出异常;磁场过高;磁场过低;"));
        auto* gauge = W<PanelViewClass>("graphicsView");
        QCOMPARE(gauge->PointerAngle(), 90.0);
        QCOMPARE(gauge->ValueText(), Zh("90 °"));
        QTRY_VERIFY(pty->ToDevice().contains(Frame("010403e80007")));
    }

    void angleAboveScaleShowsFull() {
        StartSlave({"--test", "0,40000,0,0,0,0,0"});
        Start();
        ConnectAndRead();
        W<QTabWidget>("tabTQA_RN_ABS")->setCurrentIndex(1);
        QTRY_COMPARE(W<QDoubleSpinBox>("EncodeAngleValue")->value(), 360.0);
        QCOMPARE(W<PanelViewClass>("graphicsView")->PointerAngle(), 360.0);
        QCOMPARE(W<QLineEdit>("EncodeErrorStatus")->text(), Zh("正常状态;"));
        QCOMPARE(W<QLineEdit>("EncodeDiagnostics")->text(), QString());
    }

    // Two reboot writes 500 ms apart; afterwards the address is unknown: a write waits until
    // the device has answered again, and the search starts at 1, never with a read to the
    // broadcast address 0.
    void rebootThenFindBeforeWriting() {
        StartSlave({"--holding", "1,0,0,0,0,0"});
        Start();
        ConnectAndRead();
        A("ReBoot")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{RebootBox()});
        QCOMPARE(prompts->requests.first().parent, nullptr);
        const QByteArray code1 = EncoderRebootFrame(1, 1);
        const QByteArray code2 = EncoderRebootFrame(1, 2);
        QTRY_VERIFY(pty->ToDevice().contains(code2));
        const QByteArray sent = pty->ToDevice();
        QVERIFY(sent.indexOf(code1) >= 0);
        QVERIFY(sent.indexOf(code2) > sent.indexOf(code1));

        W<QSpinBox>("EncodeZeroValue")->setValue(321);
        A("DownLoad")->trigger();
        QCOMPARE(prompts->requests.size(), 2);
        QCOMPARE(prompts->requests.last().text, Zh("设备地址未知,请先上传参数"));
        A("ReBoot")->trigger();
        QCOMPARE(prompts->requests.size(), 3);
        QCOMPARE(prompts->requests.last().text, Zh("设备地址未知,请先上传参数"));
        QTest::qWait(300);
        QCOMPARE(pty->ToDevice(), sent);

        A("Upload")->trigger();
        const QStringList refused =
            QVector<QString>(2, Zh("错误 | 设备地址未知,请先上传参数")).toList();
        QTRY_COMPARE_BOXES(*prompts, Shown,
                           (QStringList{RebootBox()} + refused + QStringList{ReadBox()}));
        // Each search starts at 1 (on a busy machine a late reply lets it ask 2 too).
        const QList<int> asked = ReadAddresses(pty->ToDevice());
        QVERIFY2(asked.value(0) == 1 && asked.count(1) == 2 && !asked.contains(0),
                 qPrintable(ListText(asked)));
        W<QSpinBox>("EncodeZeroValue")->setValue(321);
        A("DownLoad")->trigger();
        QTRY_COMPARE_BOXES(
            *prompts, Shown,
            (QStringList{RebootBox()} + refused + QStringList{ReadBox(), WrittenBox()}));
        QTRY_COMPARE(slave->Holding().value(6), 321);
        QVERIFY(!pty->ToDevice().contains(QByteArray::fromHex("001007d0")));
        QVERIFY(!pty->ToDevice().contains(QByteArray::fromHex("000307d0")));
    }

    // DownLoad and ReBoot while the scan still looks for the encoder wait for it: nothing is
    // written to the addresses tried; once the encoder at 5 has answered, the write and the
    // reboot go to 5, each with its box after the read's.
    void writeWaitsForTheScanToFindTheEncoder() {
        StartSlave({"--address", "5", "--holding", "5,1,0,0,0,77"});
        Start();
        Connect();
        QTRY_COMPARE(Status(), Zh("正在扫描编码器的ID地址:  3"));
        A("DownLoad")->trigger();
        A("ReBoot")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, (QStringList{ReadBox(), WrittenBox(), RebootBox()}));
        const QByteArray sent = pty->ToDevice();
        QCOMPARE(sent.count(QByteArray::fromHex("1007d0")), 3);
        for (int at = sent.indexOf(QByteArray::fromHex("1007d0")); at >= 0;
             at = sent.indexOf(QByteArray::fromHex("1007d0"), at + 1)) {
            QCOMPARE(int(sent.at(at - 1)), 5);
        }
    }

    // After a scan that found nothing the address is unknown: no write, no reboot.
    void noWriteAfterAFailedScan() {
        Start();
        Connect();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{ReadFailedBox()});
        A("DownLoad")->trigger();
        A("ReBoot")->trigger();
        COMPARE_LISTS(prompts->Shown().mid(1),
                      (QStringList{Zh("错误 | 设备地址未知,请先上传参数"),
                                   Zh("错误 | 设备地址未知,请先上传参数")}));
        QTest::qWait(300);
        QVERIFY(!pty->ToDevice().contains(QByteArray::fromHex("1007d0")));
        A("Disconnection")->trigger();
    }

    void writeTimeoutWithSlaveStopped() {
        StartSlave({});
        Start();
        ConnectAndRead();
        slave->Stop();
        CheckWriteReportedAfterItsTimeOut();
    }

    // Without an answer the scan tries every address up to 127 and gives up, and its text
    // goes with it. The reads it left owed hold nothing back: the next read goes to address
    // 1 at once and scans again.
    void scanGivesUpWithoutEncoder() {
        Start();
        Connect();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{ReadFailedBox()});
        QList<int> expected;
        for (int address = 1; address <= 127; ++address) expected << address;
        QTRY_COMPARE(ReadAddresses(pty->ToDevice()), expected);
        QCOMPARE(Status(), QString());
        A("Upload")->trigger();
        QTRY_VERIFY(ReadAddresses(pty->ToDevice()).size() >= expected.size() + 2);
        // The status names the address the new scan asks, which on a busy machine may have
        // moved on since; nothing but the scans' reads went.
        const QString status = Status();
        const QByteArray sent = pty->ToDevice();
        const QList<int> again = ReadAddresses(sent).mid(expected.size());
        QCOMPARE(ReadAddresses(sent).mid(0, expected.size()), expected);
        QCOMPARE(again.mid(0, 2), (QList<int>{1, 2}));
        const QString scanning = Zh("正在扫描编码器的ID地址:  ");
        bool isNumber = false;
        const int shown = status.mid(scanning.size()).toInt(&isNumber);
        QVERIFY2(status.startsWith(scanning) && isNumber && shown >= 2 && again.contains(shown),
                 qPrintable(status + "; asked again: " + ListText(again)));
        QCOMPARE(Requests(sent).size(), expected.size() + again.size());
        A("Disconnection")->trigger();
    }

    // An encoder that appears at address 5 after a scan that found nothing is found by the
    // next press, which keeps its kind: a product read scans, then goes to the address found
    // and shows the product, not the parameters. The next read goes there at once.
    void encoderAppearingAfterAFailedScanIsFoundByTheNextPress() {
        StartOnSteeredLine({"--address", "5", "--holding", "5,1,0,0,0,77"});
        line->LoseRequests(true);
        A("Connection")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{ReadFailedBox()});
        line->LoseRequests(false);
        W<QSpinBox>("EncodeZeroValue")->setValue(321);
        A("ProductMessage")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, (QStringList{ReadFailedBox(), ProductBox()}));
        QCOMPARE(Status(), Zh("正在扫描编码器的ID地址:  5"));
        QCOMPARE(W<QSpinBox>("EncodeZeroValue")->value(), 321);
        A("Upload")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown,
                           (QStringList{ReadFailedBox(), ProductBox(), ReadBox()}));
        QCOMPARE(PageValues(), (QVector<int>{5, 1, 0, 0, 0, 77}));
        COMPARE_LISTS(Requests(line->ToDevice()),
                      (QStringList{"product@1", "read@2", "read@3", "read@4", "read@5", "product@5",
                                   "read@5"}));
    }

    // A product read whose scan found the encoder takes its turn again: where a product read to
    // that address is still owed (lost before, behind a parameter read there also owed), it
    // waits for a settling read's reply and then goes, and the encoder's product reply shows
    // the product. Sent at once, the reply could be the lost one's: it would answer nothing,
    // and the press would scan again and end in its time-out box.
    void productReadWhoseScanFoundTheEncoderWaitsForItsOwedSend() {
        StartOnSteeredLine({"--address", "5", "--holding", "5,1,0,0,0,77"});
        A("Connection")->trigger();
        QStringList boxes{ReadBox()};
        QTRY_COMPARE_BOXES(*prompts, Shown, boxes);
        // An Upload's read of 5 is lost and its scan cut short; connecting again reads 5.
        line->LoseRequests(true);
        A("Upload")->trigger();
        QTRY_VERIFY(line->LostBytes() >= 8);
        A("Disconnection")->trigger();
        line->LoseRequests(false);
        A("Connection")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, boxes << ReadBox());
        // A product read of 5 is lost, and its scan finds nothing.
        line->LoseRequests(true);
        A("ProductMessage")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, boxes << ReadFailedBox());
        line->LoseRequests(false);
        const int before = Requests(line->ToDevice()).size();
        A("ProductMessage")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, boxes << ProductBox());
        COMPARE_LISTS(Requests(line->ToDevice()).mid(before),
                      (QStringList{"product@1", "read@2", "read@3", "read@4", "read@5", "read@5",
                                   "product@5"}));
    }

    // After a reboot the address is forgotten: the next read searches from address 1 again,
    // past the reads of the first search, and finds the encoder.
    void readAfterARebootFindsTheEncoderAgain() {
        StartSlave({"--address", "12", "--holding", "12,0,0,0,0,0"});
        Start();
        ConnectAndRead();
        A("ReBoot")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{RebootBox()});
        A("Upload")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, (QStringList{RebootBox(), ReadBox()}));
        QList<int> search;
        for (int address = 1; address <= 12; ++address) search << address;
        QCOMPARE(ReadAddresses(pty->ToDevice()), search + search);
    }

    // A scan cut short by Disconnect leaves nothing of where it stopped: the read on
    // connecting again goes to the address the encoder last answered from, and finds it.
    void connectAfterACutScanReadsWhereTheEncoderAnswered() {
        ConnectThroughSteeredLine({"--holding", "9,2,1,2,3,1000"});
        line->LoseRequests(true);
        A("Upload")->trigger();
        QTRY_COMPARE(Status(), Zh("正在扫描编码器的ID地址:  4"));
        // The line has lost the scan's four reads, read@4 among them, before the port closes:
        // none of them reaches the device once the line passes requests again.
        QTRY_COMPARE(line->LostBytes(), 4 * 8);
        A("Disconnection")->trigger();
        line->LoseRequests(false);
        const int before = Requests(line->ToDevice()).size();
        A("Connection")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{ReadBox()});
        COMPARE_LISTS(Requests(line->ToDevice()).mid(before), QStringList{"read@1"});
    }

    void configFileRoundTrip() {
        Start();
        QTemporaryDir dir;
        W<QSpinBox>("SensorAddress")->setValue(64);
        W<QComboBox>("RS485StopBit")->setCurrentIndex(2);
        W<QSpinBox>("EncodeZeroValue")->setValue(8191);
        files->next = dir.filePath("encoder");
        A("SaveFile")->trigger();
        QCOMPARE(files->requests.size(), 1);
        QCOMPARE(files->requests.last().filter, QString("(*.RN)"));
        QFile saved(dir.filePath("encoder.RN"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("TQA-RN-ABS\n64\n0\n0\n2\n0\n8191\n"));

        W<QSpinBox>("SensorAddress")->setValue(3);
        files->next = saved.fileName();
        A("OpenFile")->trigger();
        QCOMPARE(PageValues(), (QVector<int>{64, 0, 0, 2, 0, 8191}));

        QFile gyro(dir.filePath("gyro.YGW7"));
        QVERIFY(gyro.open(QIODevice::WriteOnly));
        gyro.write("TQA-YG-W7\n0\n127\n0\n0\n0\n0\n0.05\n0\n");
        gyro.close();
        files->next = gyro.fileName();
        A("OpenFile")->trigger();
        COMPARE_LISTS(prompts->Shown(), QStringList{Zh("错误 | 文件损坏")});
        QCOMPARE(PageValues(), (QVector<int>{64, 0, 0, 2, 0, 8191}));
    }

    // A write acknowledged only after its time-out was reported failed stays failed; the
    // encoder keeps what it wrote.
    void lateWriteAcknowledgementShowsNothing() {
        ConnectThroughSteeredLine({"--holding", "9,2,1,2,3,1000"});
        CheckLateWriteAcknowledgementShowsNothing(W<QSpinBox>("EncodeZeroValue"), 321);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(slave->Holding().value(6), 321);
    }

    // The acknowledgement of a write that timed out is still owed when the user writes again:
    // the next write waits for it, then goes, and lost on the line times out in turn; so is
    // the read that went to settle the line. The encoder keeps what the first write wrote.
    void nextWriteWaitsForTheLateAcknowledgement() {
        ConnectThroughSteeredLine({"--holding", "9,2,1,2,3,1000"});
        CheckNextWriteWaitsForTheLateAcknowledgement(W<QSpinBox>("EncodeZeroValue"), {321, 654},
                                                     true, 8, {WriteFailedBox(), WriteFailedBox()},
                                                     [] {});
        if (QTest::currentTestFailed()) return;
        QCOMPARE(slave->Holding().value(6), 321);
    }

    // A slow encoder's acknowledgements each come after their write's time-out; the third
    // write, which it refuses, is never reported written.
    void slowDeviceNeverPassesARefusedWrite() {
        ConnectThroughSteeredLine({"--holding", "9,2,1,2,3,1000"});
        // The encoder's refusal in place of the third write's acknowledgement.
        CheckSlowDeviceNeverPassesARefusedWrite(W<QSpinBox>("EncodeZeroValue"), [this] {
            QTRY_COMPARE(line->HeldBytes(), 8);
            line->ReplaceHeld(Frame("019004"));
        });
        if (QTest::currentTestFailed()) return;
        QCOMPARE(Requests(line->ToDevice()).count("write@1"), 3);
    }

    void writeAwaitedAcrossAReopenIsAnswered() {
        ConnectThroughSteeredLine({"--holding", "9,2,1,2,3,1000"});
        CheckWriteAwaitedAcrossAReopen();
    }

    // Noise shaped like the acknowledgement of a write that timed out settles nothing: the
    // late acknowledgement answers no later write (CheckNoiseSettlesNothing). The encoder
    // never got the second write, and stored the third.
    void damagedReplyFailsOnlyItsRequest_data() {
        AddNoiseColumns();
        // An acknowledgement from address 1 with a bad CRC.
        QTest::newRow("write") << "DownLoad" << QByteArray::fromHex("011007d00007c3d2") << 8
                               << WriteFailedBox() << WrittenBox();
    }
    void damagedReplyFailsOnlyItsRequest() {
        ConnectThroughSteeredLine({"--holding", "9,2,1,2,3,1000"});
        QList<QByteArray> frames;
        CheckNoiseSettlesNothing(W<QSpinBox>("EncodeZeroValue"), {321, 654, 987}, &frames);
        if (QTest::currentTestFailed()) return;
        COMPARE_LISTS(Requests(frames.join()),
                      (QStringList{"read@1", "write@1", "product@1", "write@1"}));
        COMPARE_LISTS(Requests(line->ToDevice()).mid(1),
                      (QStringList{"write@1", "product@1", "write@1"}));
        QTRY_COMPARE(slave->Holding().value(6), 987);
    }

    // The encoder's refusal in place of a write's acknowledgement takes the write's place: the
    // write times out as before, and the next write goes at once, and its acknowledgement
    // answers it.
    void refusalTakesTheWritesPlace() {
        ConnectThroughSteeredLine({"--holding", "9,2,1,2,3,1000"});
        line->HoldReplies();
        A("DownLoad")->trigger();
        QTRY_COMPARE(line->HeldBytes(), 8);
        line->ReplaceHeld(Frame("019004"));
        line->ReleaseReplies();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{WriteFailedBox()});
        A("DownLoad")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, (QStringList{WriteFailedBox(), WrittenBox()}));
        COMPARE_LISTS(Requests(line->ToDevice()).mid(1), (QStringList{"write@1", "write@1"}));
    }

    // After a frame lost on the line the same press again, and one behind it, end in their
    // boxes in press order: answered, freed by a settling read's reply rather than by the
    // wait for the lost reply, or timed out where the encoder stays unplugged. A lost read or
    // product read scans every address first.
    void pressesAfterALostFrameEndInTheirBoxes_data() { AddLostFrameRows(ProductBox()); }
    void pressesAfterALostFrameEndInTheirBoxes() {
        ConnectThroughSteeredLine({"--holding", "9,2,1,2,3,1000"});
        CheckPressesAfterALostFrame();
    }

    // An encoder at a high address that answers later than the scan's 100 ms an address is
    // found by the first read: after asking the last address the scan waits for the replies
    // still owed. The test holds the reply until that last wait has begun, and then the wait
    // itself, so the reply comes in it however slow the machine.
    void slowEncoderAtAHighAddressIsFound_data() {
        QTest::addColumn<int>("address");
        QTest::newRow("at 127, the last asked") << 127;
        QTest::newRow("at 120") << 120;
    }
    void slowEncoderAtAHighAddressIsFound() {
        QFETCH(int, address);
        StartOnSteeredLine({"--address", QString::number(address), "--holding",
                            QString::number(address) + ",2,1,2,3,1000"});
        line->HoldReplies();
        A("Connection")->trigger();
        QTimer* readTimer = Timer("ReadTimer");
        VERIFY_WAIT_UNTIL(
            ReadAddresses(line->ToDevice()).contains(127) && readTimer->isActive() &&
                readTimer->interval() == DeviceLink::kReadTimeoutMs,
            RecordedPrompts::ExpectedBoxesWaitMs,
            ListText(ReadAddresses(line->ToDevice())) + ", " + prompts->Shown().join(", "));
        readTimer->stop();
        QTRY_VERIFY(line->HeldBytes() > 0);
        line->ReleaseReplies();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{ReadBox()});
        QCOMPARE(PageValues(), (QVector<int>{address, 2, 1, 2, 3, 1000}));
        W<QSpinBox>("EncodeZeroValue")->setValue(321);
        A("DownLoad")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, (QStringList{ReadBox(), WrittenBox()}));
        QVERIFY(Requests(line->ToDevice()).contains("write@" + QString::number(address)));
        QTRY_COMPARE(slave->Holding().value(6), 321);
    }

    // OK in the serial settings keeps the address the encoder answered from while the port
    // stays the same: the next Save goes there, after the box of a write still awaited. On
    // another port it is unknown, and the Save is refused in its turn; the write awaited
    // there ended without a box when the port changed.
    void serialSettingsKeepTheAnsweredAddressOfTheSamePort_data() {
        QTest::addColumn<bool>("writeAwaited");
        QTest::addColumn<bool>("samePort");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("same port") << false << true << QStringList{WrittenBox()};
        QTest::newRow("same port, a write awaited")
            << true << true << QStringList{WrittenBox(), WrittenBox()};
        QTest::newRow("another port, a write awaited")
            << true << false << QStringList{Zh("错误 | 设备地址未知,请先上传参数")};
    }
    void serialSettingsKeepTheAnsweredAddressOfTheSamePort() {
        QFETCH(bool, writeAwaited);
        QFETCH(bool, samePort);
        QFETCH(QStringList, shown);
        ConnectThroughSteeredLine({"--holding", "9,2,1,2,3,1000"});
        if (writeAwaited) {
            // Its acknowledgement, held, answers it on the same port; on another it never comes.
            line->HoldReplies();
            A("DownLoad")->trigger();
            if (samePort) Timer("SendTimer")->stop();
            QTRY_COMPARE(line->HeldBytes(), 8);
        }
        ChooseSerialPort(window.get(), samePort ? line->EditorEnd() : pty->EditorEnd());
        W<QSpinBox>("EncodeZeroValue")->setValue(321);
        A("DownLoad")->trigger();
        if (samePort) line->ReleaseReplies();
        QTRY_COMPARE_BOXES(*prompts, Shown, shown);
        if (samePort) QTRY_COMPARE(slave->Holding().value(6), 321);
    }

    // CheckPressesWhileAWriteIsAwaited: the requests went to the encoder in press order.
    void pressesWhileAWriteIsAwaitedEndInTheirBoxes() {
        ConnectThroughSteeredLine({"--holding", "9,2,1,2,3,1000"});
        CheckPressesWhileAWriteIsAwaited({WrittenBox(), ReadBox(), ProductBox(), RebootBox()});
        if (QTest::currentTestFailed()) return;
        COMPARE_LISTS(WithoutScan(Requests(line->ToDevice()).mid(1)),
                      (QStringList{"write@1", "read@1", "product@1", "reboot1@1", "reboot2@1"}));
    }

    // A slow encoder answers the read of address 1 while the scan asks address 3: the read
    // ends there, and the next write goes to address 1.
    void slowDeviceIsReadWhileTheScanGoesOn() {
        StartOnSteeredLine({"--holding", "1,2,1,2,3,1000"});
        line->HoldReplies();
        A("Connection")->trigger();
        QTRY_VERIFY(ReadAddresses(line->ToDevice()).contains(3));
        QTRY_COMPARE(line->HeldBytes(), 19);
        line->ReleaseReplies();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{ReadBox()});
        QCOMPARE(PageValues(), (QVector<int>{1, 2, 1, 2, 3, 1000}));
        W<QSpinBox>("EncodeZeroValue")->setValue(321);
        A("DownLoad")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, (QStringList{ReadBox(), WrittenBox()}));
        QVERIFY(Requests(line->ToDevice()).contains("write@1"));
        QTRY_COMPARE(slave->Holding().value(6), 321);
    }

    // A read whose scan gave up stays failed: the reply to its read of address 1 changes
    // nothing when it comes, and the page keeps the user's edit.
    void readReportedFailedStaysFailed() {
        ConnectThroughSteeredLine({"--holding", "9,2,1,2,3,1000"});
        CheckReadReportedFailedStaysFailed(W<QSpinBox>("EncodeZeroValue"), 321, 19);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(PageValues(), (QVector<int>{9, 2, 1, 2, 3, 321}));
    }

    // After a scan that gave up, its read of address 1 is still owed; no write went there
    // since, so the encoder's replies to both reads bring the same: the next read goes at
    // once, and the first reply answers it. The next write shows its own box alone and
    // leaves the page as the user set it.
    void readAfterAFailedScanGoesAtOnce() {
        ConnectThroughSteeredLine({"--holding", "9,2,1,2,3,1000"});
        line->HoldReplies();
        A("Upload")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{ReadFailedBox()});
        QTRY_COMPARE(line->HeldBytes(), 19);
        const int reads = ReadAddresses(line->ToDevice()).size();
        QSignalSpy sent(Link(), &DeviceLink::FrameReady);
        A("Upload")->trigger();
        QVERIFY2(
            WaitingNote().isEmpty(),
            qUtf8Printable("the read waits behind the failed scan's reads (\"" + WaitingNote() +
                           "\"); sent for it: " + Requests(Frames(sent).join()).join(' ')));
        QTRY_COMPARE(line->HeldBytes(), 2 * 19);
        line->ReleaseReplies();
        QTRY_COMPARE_BOXES(*prompts, Shown, (QStringList{ReadFailedBox(), ReadBox()}));
        QCOMPARE(ReadAddresses(line->ToDevice()).mid(reads).value(0), 1);

        W<QSpinBox>("EncodeZeroValue")->setValue(321);
        A("DownLoad")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown,
                           (QStringList{ReadFailedBox(), ReadBox(), WrittenBox()}));
        QCOMPARE(PageValues(), (QVector<int>{9, 2, 1, 2, 3, 321}));
        QTRY_COMPARE(slave->Holding().value(6), 321);
    }

    // The reboot's first code is answered and its second waits for the read time-out, when
    // the user reads the parameters: the read waits, the reboot completes with its box, and
    // the read then goes to address 1 and shows its own.
    void readWaitsForThePendingReboot() {
        ConnectThroughSteeredLine({"--holding", "1,0,0,0,0,0"});
        // The read is pressed as soon as the tool has read the first code's acknowledgement.
        QSerialPort* port = window->findChild<QSerialPort*>();
        QMetaObject::Connection readAfterAcknowledgement =
            connect(port, &QSerialPort::readyRead, this, [&] {
                disconnect(readAfterAcknowledgement);
                A("Upload")->trigger();
            });
        line->ReleaseWhenHeld(8);
        A("ReBoot")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, (QStringList{RebootBox(), ReadBox()}));
        COMPARE_LISTS(WithoutScan(Requests(line->ToDevice()).mid(1)),
                      (QStringList{"reboot1@1", "reboot2@1", "read@1"}));
        disconnect(readAfterAcknowledgement);
    }

private:
    static QByteArray EncoderRebootFrame(int address, int code) {
        QByteArray frame = QByteArray::fromHex("001007d0000102");
        frame[0] = char(address);
        frame.append(char(code >> 8));
        frame.append(char(code & 0xFF));
        AppendFrameCrc(frame);
        return frame;
    }
};

QTEST_MAIN(TestEncoderWindow)
#include "tst_encoder_window.moc"
