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
#include "relayed_pty_line.h"
#include "socat_pty_pair.h"
#include "tool_window_fixture.h"

namespace {
QByteArray Frame(const char* hex) {
    QByteArray frame = QByteArray::fromHex(hex);
    AppendFrameCrc(frame);
    return frame;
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

    std::unique_ptr<SocatPtyPair> pty;
    std::unique_ptr<ModbusSlaveProcess> slave;
    std::unique_ptr<RelayedPtyLine> line;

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
        QVERIFY(prompts->WaitForCount(1, 15000));
        QCOMPARE(prompts->Shown().last(), Zh("读取成功 | 参数读取成功！"));
        prompts->requests.clear();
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
        pty.reset(new SocatPtyPair);
        QVERIFY(pty->Start(5000, true));
        slave.reset(new ModbusSlaveProcess);
    }

    void cleanup() {
        TearDownFixture();
        slave.reset();
        line.reset();
        pty.reset();
    }

    void startState() {
        Start();
        // The build's size where the screen is as large (the test screen is smaller), and the
        // frame on the screen.
        const QRect screen = window->screen()->availableGeometry();
        QCOMPARE(window->size(), QSize(1056, 808).boundedTo(screen.size().shrunkBy(
                                     window->windowHandle()->frameMargins())));
        QVERIFY(screen.contains(window->frameGeometry()));
        QCOMPARE(window->windowTitle(), Zh("柯沃克斯科技  Korvex"));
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
        QWidget* dialog = TopLevelWidget("SettingsDialog");
        auto* bauds = Child<QComboBox>(*dialog, "baudRateBox");
        QStringList texts;
        for (int i = 0; i < bauds->count(); ++i) texts << bauds->itemText(i);
        QCOMPARE(texts, (QStringList{"115200", "9600", "19200", "38400", "57600"}));
        bauds->setCurrentIndex(4);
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
        QTRY_COMPARE(pty->ToDevice(), Frame("010307d00007"));
        QCOMPARE(Status(),
                 QString("Connected to %1 : 115200, 8, None, 1, None").arg(pty->EditorEnd()));

        W<QSpinBox>("SensorAddress")->setValue(12);
        W<QComboBox>("RS485BaudRate")->setCurrentIndex(4);
        W<QComboBox>("RS485Verify")->setCurrentIndex(0);
        W<QSpinBox>("EncodeZeroValue")->setValue(16383);
        A("DownLoad")->trigger();
        QVERIFY(prompts->WaitForCount(1));
        QCOMPARE(prompts->Shown(), QStringList{Zh("设置成功 | 参数设置成功,请重启设备生效！")});
        QTRY_COMPARE(slave->Holding(), (QVector<int>{0, 12, 4, 0, 2, 3, 16383}));
        QTRY_VERIFY(
            pty->ToDevice().endsWith(Frame("011007d000070e0000000c0004000000020003"
                                           "3fff")));

        W<QSpinBox>("SensorAddress")->setValue(1);
        W<QSpinBox>("EncodeZeroValue")->setValue(5);
        A("Upload")->trigger();
        QVERIFY(prompts->WaitForCount(2));
        QCOMPARE(PageValues(), (QVector<int>{12, 4, 0, 2, 3, 16383}));
    }

    void registerValuesClampedOrLeftEmpty() {
        StartSlave({"--holding", "200,9,1,0,0,20000"});
        Start();
        ConnectAndRead();
        QCOMPARE(PageValues(), (QVector<int>{127, -1, 1, 0, 0, 16383}));
        // A list without a value would go out as 0xFFFF: the write waits for a choice.
        A("DownLoad")->trigger();
        QCOMPARE(prompts->Shown(), QStringList{Zh("错误 | 请先选择参数: RS485通讯波特率")});
        QTest::qWait(300);
        QCOMPARE(slave->WriteCount(), 0);
        W<QComboBox>("RS485BaudRate")->setCurrentIndex(1);
        A("DownLoad")->trigger();
        QVERIFY(prompts->WaitForCount(2));
        QTRY_COMPARE(slave->Holding(), (QVector<int>{0, 127, 1, 1, 0, 0, 16383}));
    }

    void productMessage_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("Chinese") << false << Zh("产品信息")
                                 << Zh("产品名称:  TQA-RN-ABS\n固件版本:  1.23\n串行编码  4321\n"
                                       "生产日期:  2020年11月17日");
        QTest::newRow("English") << true << "Product Message"
                                 << "Product Name:  TQA-RN-ABS\nFirmware:  1.23\n"
                                    "SerialNumber:  4321\nProduction:  2020 - 11 - 17";
    }
    void productMessage() {
        QFETCH(bool, english);
        QFETCH(QString, title);
        QFETCH(QString, text);
        StartSlave({});
        Start();
        ConnectAndRead();
        if (english) A("English")->trigger();
        A("ProductMessage")->trigger();
        QVERIFY(prompts->WaitForCount(1));
        QCOMPARE(prompts->requests.first().title, title);
        QCOMPARE(prompts->requests.first().text, text);
        QCOMPARE(prompts->requests.first().parent, nullptr);
        QTRY_VERIFY(pty->ToDevice().endsWith(Frame("010403f10006")));
    }

    // An exception reply matches no reply the tool waits for: the read counts as unanswered.
    void exceptionReplyForBadAddress() {
        StartSlave({"--no-parameters"});
        Start();
        Connect();
        QTRY_COMPARE(Status(), Zh("正在扫描编码器的ID地址:  2"));
        QTRY_COMPARE(pty->ToEditor().left(5), Frame("018302"));
        QVERIFY(prompts->requests.isEmpty());
        QCOMPARE(PageValues(), (QVector<int>{127, 0, 0, 0, 0, 0}));
    }

    void addressScanFindsEncoder() {
        StartSlave({"--address", "5", "--holding", "5,1,0,0,0,77"});
        Start();
        ConnectAndRead();
        QCOMPARE(Status(), Zh("正在扫描编码器的ID地址:  5"));
        QTRY_COMPARE(ReadAddresses(pty->ToDevice()), (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(PageValues(), (QVector<int>{5, 1, 0, 0, 0, 77}));
        // The address found stays for the next requests.
        A("Upload")->trigger();
        QVERIFY(prompts->WaitForCount(1));
        QTRY_COMPARE(ReadAddresses(pty->ToDevice()).size(), 6);
        QCOMPARE(ReadAddresses(pty->ToDevice()).last(), 5);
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
        QVERIFY(prompts->WaitForCount(1, 3000));
        QCOMPARE(prompts->Shown(), QStringList{Zh("完成 | 设备重启完成")});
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
        QVERIFY(prompts->WaitForCount(4, 5000));
        QCOMPARE(prompts->Shown().last(), Zh("读取成功 | 参数读取成功！"));
        QCOMPARE(ReadAddresses(pty->ToDevice()), (QList<int>{1, 1}));
        W<QSpinBox>("EncodeZeroValue")->setValue(321);
        A("DownLoad")->trigger();
        QVERIFY(prompts->WaitForCount(5));
        QTRY_COMPARE(slave->Holding().value(6), 321);
        QVERIFY(!pty->ToDevice().contains(QByteArray::fromHex("001007d0")));
        QVERIFY(!pty->ToDevice().contains(QByteArray::fromHex("000307d0")));
    }

    // DownLoad while the scan still looks for the encoder: a box, and nothing written to the
    // address being tried; once the encoder at 5 has answered, the write goes to 5.
    void writeWaitsForTheScanToFindTheEncoder() {
        StartSlave({"--address", "5", "--holding", "5,1,0,0,0,77"});
        Start();
        Connect();
        QTRY_COMPARE(Status(), Zh("正在扫描编码器的ID地址:  3"));
        A("DownLoad")->trigger();
        A("ReBoot")->trigger();
        QCOMPARE(prompts->Shown(), (QStringList{Zh("错误 | 正在查找设备地址,找到后请重试"),
                                                Zh("错误 | 正在查找设备地址,找到后请重试")}));
        QVERIFY(prompts->WaitForCount(3, 5000));
        QCOMPARE(prompts->Shown().last(), Zh("读取成功 | 参数读取成功！"));
        QVERIFY(!pty->ToDevice().contains(QByteArray::fromHex("1007d0")));

        A("DownLoad")->trigger();
        QVERIFY(prompts->WaitForCount(4));
        QCOMPARE(prompts->Shown().last(), Zh("设置成功 | 参数设置成功,请重启设备生效！"));
        const QByteArray sent = pty->ToDevice();
        QCOMPARE(sent.count(QByteArray::fromHex("1007d0")), 1);
        QCOMPARE(int(sent.at(sent.indexOf(QByteArray::fromHex("1007d0")) - 1)), 5);
    }

    // After a scan that found nothing the address is unknown: no write, no reboot.
    void noWriteAfterAFailedScan() {
        Start();
        Connect();
        QVERIFY(prompts->WaitForCount(1, 20000));
        QCOMPARE(prompts->Shown(), QStringList{Zh("错误 | 数据接收超时")});
        A("DownLoad")->trigger();
        A("ReBoot")->trigger();
        QCOMPARE(prompts->Shown().mid(1), (QStringList{Zh("错误 | 设备地址未知,请先上传参数"),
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
        const qint64 writtenAt = MonotonicMs();
        A("DownLoad")->trigger();
        QVERIFY(prompts->WaitForCount(1, 20000));
        QVERIFY(prompts->requests.first().atMs - writtenAt >= EarliestMs(2000));
        QCOMPARE(prompts->Shown(), QStringList{Zh("错误 | 参数写入超时")});
    }

    // Without an answer the scan tries every address up to 127, gives up, and starts again
    // from address 1 next time.
    void scanGivesUpWithoutEncoder() {
        Start();
        Connect();
        QVERIFY(prompts->WaitForCount(1, 20000));
        QCOMPARE(prompts->Shown(), QStringList{Zh("错误 | 数据接收超时")});
        QList<int> expected;
        for (int address = 1; address <= 127; ++address) expected << address;
        QTRY_COMPARE(ReadAddresses(pty->ToDevice()), expected);
        QCOMPARE(Status(), Zh("正在扫描编码器的ID地址:  127"));
        A("Upload")->trigger();
        QTRY_COMPARE(ReadAddresses(pty->ToDevice()).size(), 129);
        QCOMPARE(ReadAddresses(pty->ToDevice()).at(127), 1);
        A("Disconnection")->trigger();
    }

    void configFileRoundTrip() {
        Start();
        QTemporaryDir dir;
        W<QSpinBox>("SensorAddress")->setValue(64);
        W<QComboBox>("RS485StopBit")->setCurrentIndex(2);
        W<QSpinBox>("EncodeZeroValue")->setValue(8191);
        files->next = dir.filePath("encoder");
        A("SaveFile")->trigger();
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
        QCOMPARE(prompts->Shown(), QStringList{Zh("错误 | 文件损坏")});
        QCOMPARE(PageValues(), (QVector<int>{64, 0, 0, 2, 0, 8191}));
    }

    // A write acknowledged only after its time-out was reported failed stays failed: the late
    // acknowledgement shows no box.
    void lateWriteAcknowledgementShowsNothing() {
        ConnectThroughSteeredLine({"--holding", "9,2,1,2,3,1000"});
        line->HoldReplies();
        W<QSpinBox>("EncodeZeroValue")->setValue(321);
        A("DownLoad")->trigger();
        QVERIFY(prompts->WaitForCount(1, 20000));
        QCOMPARE(prompts->Shown(), QStringList{Zh("错误 | 参数写入超时")});
        QTRY_COMPARE(line->HeldBytes(), 8);
        QCOMPARE(TitlesAfterReleasing(*line), (QStringList{Zh("错误"), Zh("产品信息")}));
        QCOMPARE(slave->Holding().value(6), 321);
    }

    // The acknowledgement of a write that timed out comes after the next write, which the
    // line lost: it is not that write's answer, which times out in turn. The encoder keeps
    // what the first write wrote.
    void lateAcknowledgementIsNotTheNextWrites() {
        ConnectThroughSteeredLine({"--holding", "9,2,1,2,3,1000"});
        line->HoldReplies();
        W<QSpinBox>("EncodeZeroValue")->setValue(321);
        A("DownLoad")->trigger();
        QVERIFY(prompts->WaitForCount(1, 20000));
        QTRY_COMPARE(line->HeldBytes(), 8);
        W<QSpinBox>("EncodeZeroValue")->setValue(654);
        line->LoseRequests(true);
        A("DownLoad")->trigger();
        QTRY_COMPARE(line->LostBytes(), 23);
        line->LoseRequests(false);
        line->ReleaseReplies();
        QVERIFY(prompts->WaitForCount(2, 20000));
        QCOMPARE(prompts->Shown(),
                 (QStringList{Zh("错误 | 参数写入超时"), Zh("错误 | 参数写入超时")}));
        QCOMPARE(slave->Holding().value(6), 321);
    }

    // A read whose scan gave up stays failed: its reply, when it comes, changes nothing.
    void readReportedFailedStaysFailed() {
        ConnectThroughSteeredLine({"--holding", "9,2,1,2,3,1000"});
        line->HoldReplies();
        W<QSpinBox>("EncodeZeroValue")->setValue(321);
        A("Upload")->trigger();
        QVERIFY(prompts->WaitForCount(1, 60000));
        QCOMPARE(prompts->Shown(), QStringList{Zh("错误 | 数据接收超时")});
        QTRY_COMPARE(line->HeldBytes(), 19);
        QCOMPARE(TitlesAfterReleasing(*line), (QStringList{Zh("错误"), Zh("产品信息")}));
        QCOMPARE(PageValues(), (QVector<int>{9, 2, 1, 2, 3, 321}));
    }

    // After a scan that gave up, the next read is answered by the encoder's reply to the
    // scan's first read and by its own, both arriving together: one answers, the other is
    // dropped at once. The next write shows its own box alone and leaves the page as the user
    // set it.
    void readAfterAFailedScanIsAnsweredOnce() {
        ConnectThroughSteeredLine({"--holding", "9,2,1,2,3,1000"});
        line->HoldReplies();
        A("Upload")->trigger();
        QVERIFY(prompts->WaitForCount(1, 60000));
        QTRY_COMPARE(line->HeldBytes(), 19);
        line->ReleaseWhenHeld(2 * 19);
        A("Upload")->trigger();
        QVERIFY(prompts->WaitForCount(2, 20000));
        QCOMPARE(prompts->Shown().last(), Zh("读取成功 | 参数读取成功！"));

        W<QSpinBox>("EncodeZeroValue")->setValue(321);
        A("DownLoad")->trigger();
        QVERIFY(prompts->WaitForCount(3));
        QCOMPARE(prompts->Shown(),
                 (QStringList{Zh("错误 | 数据接收超时"), Zh("读取成功 | 参数读取成功！"),
                              Zh("设置成功 | 参数设置成功,请重启设备生效！")}));
        QCOMPARE(PageValues(), (QVector<int>{9, 2, 1, 2, 3, 321}));
        QTRY_COMPARE(slave->Holding().value(6), 321);
    }

    // The reboot's first code is answered and its second waits for the read time-out, when
    // the user reads the parameters: the reboot ends there. A later time-out of another
    // request moves the search on and never sends the second code.
    void otherRequestEndsAPendingReboot() {
        ConnectThroughSteeredLine({"--holding", "1,0,0,0,0,0"});
        // The read goes out as soon as the tool has read the first code's acknowledgement.
        QSerialPort* port = window->findChild<QSerialPort*>();
        QMetaObject::Connection readAfterAcknowledgement =
            connect(port, &QSerialPort::readyRead, this, [&] {
                disconnect(readAfterAcknowledgement);
                A("Upload")->trigger();
            });
        line->ReleaseWhenHeld(8);
        A("ReBoot")->trigger();
        QVERIFY(prompts->WaitForCount(1, 20000));
        QCOMPARE(prompts->Shown(), QStringList{Zh("读取成功 | 参数读取成功！")});
        QVERIFY(line->ToDevice().contains(EncoderRebootFrame(1, 1)));

        line->HoldReplies();
        const int sent = line->ToDevice().size();
        A("ProductMessage")->trigger();
        const QByteArray product = Frame("010403f10006");
        QTRY_VERIFY(line->ToDevice().size() >= sent + product.size() + 8);
        QCOMPARE(line->ToDevice().mid(sent, product.size() + 8), product + Frame("020307d00007"));
        QVERIFY(!line->ToDevice().contains(EncoderRebootFrame(1, 2)));
        disconnect(readAfterAcknowledgement);
    }

private:
    // The encoder behind a line the test steers, in place of the recording pair; connects and
    // waits for the first read's box.
    void ConnectThroughSteeredLine(const QStringList& slaveOptions) {
        line.reset(new RelayedPtyLine);
        QVERIFY(line->Start());
        QVERIFY(slave->Start(line->DeviceEnd(), slaveOptions));
        Start();
        ChooseSerialPort(window.get(), line->EditorEnd());
        A("Connection")->trigger();
        QVERIFY(prompts->WaitForCount(1, 15000));
        QCOMPARE(prompts->Shown(), QStringList{Zh("读取成功 | 参数读取成功！")});
        prompts->requests.clear();
    }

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
