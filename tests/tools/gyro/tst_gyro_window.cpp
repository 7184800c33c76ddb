#include <QtTest>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <QComboBox>
#include <QDesktopServices>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSerialPort>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <memory>

#include "device_link.h"
#include "event_wait.h"
#include "frame_crc.h"
#include "full_file_system.h"
#include "gyroemulator.h"
#include "mainwindow.h"
#include "panelviewclass.h"
#include "refusing_document_opener.h"
#include "settingsdialog.h"
#include "tool_window_fixture.h"

namespace {
// Takes the place of the desktop's viewer for file URLs.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler("file"); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

QByteArray Reply(QByteArray body) {
    AppendFrameCrc(body);
    return body;
}

// The requests by their letters.
QStringList Letters(const QList<QByteArray>& requests) {
    QStringList letters;
    for (const QByteArray& request : requests) letters << QString::fromLatin1(request.left(5));
    return letters;
}

// Bytes waiting to be read at a pty end that no one holds open.
int QueuedBytes(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    int queued = -1;
    if (fd >= 0 && ::ioctl(fd, FIONREAD, &queued) != 0) queued = -1;
    if (fd >= 0) ::close(fd);
    return queued;
}
}  // namespace

// The gyroscope build's window against the gyroscope emulator over a pty pair.
class TestGyroWindow : public QObject, ToolWindowFixture<MainWindow> {
    Q_OBJECT

    std::unique_ptr<GyroEmulator> gyro;

    QTabWidget* Tabs() { return W<QTabWidget>("tabYG_W7"); }

    // The product's box shows the emulator's data.
    static QString ProductBox() {
        return Zh(
            "产品信息 | 产品名称:  TQA-YG-W7\n固件版本:  1.10\n串行编码  1234\n"
            "生产日期:  2020年11月23日");
    }

    // Connects and waits for the parameter read that follows. On a busy machine a late
    // reply brings a resend, whose reply answers nothing: the read shows one box all the
    // same, and the test goes on once every request the window wrote has arrived.
    void Connect() {
        ChooseSerialPort(window.get(), pty->EditorEnd());
        auto* port = window->findChild<QSerialPort*>();
        written = 0;
        QObject::connect(port, &QSerialPort::bytesWritten, port,
                         [this](qint64 bytes) { written += bytes; });
        A("Connection")->trigger();
        AwaitConnectionRead();
        VERIFY_WAIT_UNTIL(WrittenArrived(), 20000,
                          QString("%1 requests taken of %2 bytes written")
                              .arg(gyro->requests().size())
                              .arg(written));
    }

    qint64 written = 0;  // bytes the window's port has put on the line since Connect()

    // Every byte the window's port put on the line has reached the gyroscope, and none waits
    // in the port to go out.
    bool WrittenArrived() {
        const auto* port = window->findChild<QSerialPort*>();
        qint64 arrived = 0;
        for (const QByteArray& request : gyro->requests()) arrived += request.size();
        return arrived == written && (!port->isOpen() || port->bytesToWrite() == 0);
    }

    QVector<int> PageValues() {
        return {W<QComboBox>("SensorCtrlType")->currentIndex(),
                W<QSpinBox>("SensorAddress")->value(),
                W<QComboBox>("RS485BaudRate")->currentIndex(),
                W<QComboBox>("RS485Verify")->currentIndex(),
                W<QComboBox>("RS485StopBit")->currentIndex(),
                W<QComboBox>("CANBusBaudRate")->currentIndex(),
                qRound(W<QDoubleSpinBox>("CANBusKXSendTime")->value() * 100),
                W<QSpinBox>("GyroThreshold")->value()};
    }

    // The poll's timer stands still and every poll the window wrote has arrived: no more
    // follow.
    bool PollsStopped() {
        return !Timer("TestTimer")->isActive() &&
               WaitUntil([this] { return WrittenArrived(); }, 20000);
    }

    QVector<bool> DeviceActionsEnabled() {
        QVector<bool> enabled;
        for (const char* name : {"Connection", "Disconnection", "Upload", "DownLoad",
                                 "ProductMessage", "ReBoot", "FunctionTest"}) {
            enabled << A(name)->isEnabled();
        }
        return enabled;
    }

private slots:
    void init() {
        SetUpFixture();
        StartPtyPair();
        gyro.reset(new GyroEmulator);
        QVERIFY(gyro->open(pty->DeviceEnd()));
    }

    void cleanup() {
        TearDownFixture([this] { gyro.reset(); });
    }

    void startState() {
        Start();
        CheckStartGeometry(QSize(1059, 771));
        QCOMPARE(DeviceActionsEnabled(),
                 (QVector<bool>{true, false, false, false, false, false, false}));
        for (const char* name : {"OpenFile", "SaveFile", "ExitSofware", "Configure", "Chinese",
                                 "English", "About", "Manual"}) {
            QVERIFY2(A(name)->isEnabled(), name);
        }
        QVERIFY(A("FunctionTest")->isCheckable());
        QVERIFY(!A("FunctionTest")->isChecked());
        QCOMPARE(PageValues(), (QVector<int>{0, 127, 0, 0, 0, 0, 5, 0}));
        QCOMPARE(W<QComboBox>("SensorCtrlType")->currentText(), Zh("RS232 KX协议"));
        QCOMPARE(W<QComboBox>("RS485BaudRate")->currentText(), QString("9600bps"));
        QCOMPARE(W<QComboBox>("CANBusBaudRate")->currentText(), QString("1M"));
        // The stored language (none: Chinese) replaced the form's own texts.
        QCOMPARE(W<QLabel>("label_RS485BaudRate")->text(), Zh("RS485通讯波特率"));
        QCOMPARE(A("OpenFile")->text(), Zh("打开配置文件"));
        QCOMPARE(Tabs()->currentIndex(), 0);
        for (const char* name :
             {"OpenFile", "SaveFile", "ExitSofware", "Connection", "Disconnection", "Upload",
              "DownLoad", "FunctionTest", "ProductMessage", "ReBoot", "Configure", "Chinese",
              "English", "About", "Manual"}) {
            QVERIFY2(A(name)->shortcut().isEmpty(), name);
            QVERIFY2(!A(name)->icon().isNull(), name);
        }
        QVERIFY(!Tabs()->tabIcon(0).isNull());
        QVERIFY(!Tabs()->tabIcon(1).isNull());
    }

    void connectReadsParameters() {
        gyro->setParameters({2, 64, 4, 1, 2, 3, 235, 160});
        Start();
        Connect();
        QCOMPARE(Status(),
                 QString("Connected to %1 : 115200, 8, None, 1, None").arg(pty->EditorEnd()));
        COMPARE_LISTS(gyro->requests(), QList<QByteArray>{QByteArray::fromHex("5250617261385A")});
        QCOMPARE(PageValues(), (QVector<int>{2, 64, 4, 1, 2, 3, 235, 160}));
        QCOMPARE(DeviceActionsEnabled(),
                 (QVector<bool>{false, true, true, true, true, true, false}));
    }

    void writeThenReadBack() {
        Start();
        Connect();
        W<QComboBox>("SensorCtrlType")->setCurrentIndex(3);
        W<QSpinBox>("SensorAddress")->setValue(12);
        W<QComboBox>("RS485Verify")->setCurrentIndex(2);
        W<QDoubleSpinBox>("CANBusKXSendTime")->setValue(2.35);
        W<QSpinBox>("GyroThreshold")->setValue(99);
        A("DownLoad")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{WrittenBox()});
        QCOMPARE(gyro->parameters(), (QVector<quint16>{3, 12, 0, 2, 0, 0, 235, 99}));
        QCOMPARE(
            gyro->requests().last(),
            Reply(QByteArray("WPara") + QByteArray::fromHex("0003000c000000020000000000eb0063")));

        W<QSpinBox>("SensorAddress")->setValue(1);
        W<QDoubleSpinBox>("CANBusKXSendTime")->setValue(5);
        A("Upload")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, (QStringList{WrittenBox(), ReadBox()}));
        QCOMPARE(PageValues(), (QVector<int>{3, 12, 0, 2, 0, 0, 235, 99}));
    }

    void writeStatusMessages_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("parameter error") << 1 << QStringList{Zh("参数错误 | 参数错误")};
        QTest::newRow("memory error") << 2 << QStringList{Zh("内部错误 | 内存写入错误！")};
        QTest::newRow("unknown status") << 3 << QStringList{};
    }
    void writeStatusMessages() {
        QFETCH(int, status);
        QFETCH(QStringList, shown);
        Start();
        Connect();
        gyro->setWriteStatus(status);
        QSignalSpy replyTaken(window->findChild<DeviceLink*>(), &DeviceLink::WriteTimerStop);
        A("DownLoad")->trigger();
        const int stopsOfTheSend = replyTaken.count();  // a new request ends the one before
        QTRY_COMPARE(gyro->requestCount("WPara"), 1);
        QTRY_VERIFY2_WITH_TIMEOUT(replyTaken.count() == stopsOfTheSend + 1,
                                  qUtf8Printable(Listed(prompts->Shown())), 20000);
        QTRY_COMPARE_BOXES(*prompts, Shown, shown);
        // The reply stopped the write time-out whatever its status: no box follows.
        QTest::qWait(2300);
        COMPARE_LISTS(prompts->Shown(), shown);
    }

    void writeTimeoutIsReportedOnce() {
        Start();
        Connect();
        gyro->setSilent(true);
        CheckWriteReportedAfterItsTimeOut();
        QTest::qWait(2200);
        QCOMPARE(prompts->requests.size(), 1);
        QCOMPARE(gyro->requestCount("WPara"), 1);
    }

    // A list value the list cannot show would go out as 0xFFFF: the write waits for a choice.
    void emptyListRefusesWrite() {
        gyro->setParameters({0, 127, 0, 0, 7, 0, 5, 0});
        Start();
        Connect();
        QCOMPARE(W<QComboBox>("RS485StopBit")->currentIndex(), -1);
        A("DownLoad")->trigger();
        COMPARE_LISTS(prompts->Shown(), QStringList{Zh("错误 | 请先选择参数: RS485通讯停止位")});
        QTest::qWait(200);
        QCOMPARE(gyro->requestCount("WPara"), 0);

        W<QComboBox>("RS485StopBit")->setCurrentIndex(1);
        A("DownLoad")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown,
                           (QStringList{Zh("错误 | 请先选择参数: RS485通讯停止位"), WrittenBox()}));
        QCOMPARE(gyro->parameters().at(4), quint16(1));
    }

    void productMessage_data() {
        AddProductMessageColumns();
        QTest::addColumn<QVector<quint16>>("product");  // code, firmware, serial, date
        const QVector<quint16> gyroscope{36, 110, 1234, 2020, 11, 23};
        QTest::newRow("Chinese") << false << Zh("产品信息")
                                 << Zh("产品名称:  TQA-YG-W7\n固件版本:  1.10\n串行编码  1234\n"
                                       "生产日期:  2020年11月23日")
                                 << gyroscope;
        QTest::newRow("English") << true << "Product Message"
                                 << "Product Name:  TQA-YG-W7\nFirmware:  1.10\n"
                                    "SerialNumber:  1234\nProduction:  2020 - 11 - 23"
                                 << gyroscope;
        QTest::newRow("other product: no model")
            << false << Zh("产品信息")
            << Zh("产品名称:  \n固件版本:  2.05\n串行编码  9\n生产日期:  2021年1月2日")
            << QVector<quint16>{7, 205, 9, 2021, 1, 2};
    }
    void productMessage() {
        QFETCH(QVector<quint16>, product);
        gyro->setProduct(product);
        Start();
        Connect();
        CheckProductMessage();
    }

    void reboot_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("shown");
        QTest::newRow("done") << 0 << RebootBox();
        QTest::newRow("busy") << 1 << Zh("警告 | 设备忙,请停止设备后再重启");
    }
    void reboot() {
        QFETCH(int, status);
        QFETCH(QString, shown);
        Start();
        Connect();
        const int reads = gyro->requestCount("RPara");
        gyro->setRebootStatus(status);
        A("ReBoot")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{shown});
        QCOMPARE(gyro->rebootCount(), status == 0 ? 1 : 0);
        // The reply stopped the read time-out: no resend follows.
        QTest::qWait(700);
        QCOMPARE(gyro->requestCount("RPara"), reads);
    }

    // One resend of the request that timed out, then the message; every request has its own
    // resend, also after a read answered through its resend.
    void readRetryRule() {
        Start();
        Connect();
        const int reads = gyro->requestCount("RPara");
        gyro->dropNextRequests(1);
        A("Upload")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{ReadBox()});
        QCOMPARE(gyro->requestCount("RPara"), reads + 2);

        gyro->setSilent(true);
        const qint64 askedAt = MonotonicMs();
        A("ProductMessage")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, (QStringList{ReadBox(), ReadFailedBox()}));
        QCOMPARE(gyro->requestCount("RPara"), reads + 2);
        QCOMPARE(gyro->requestCount("RPrda"), 2);
        // The box follows two read time-outs of 500 ms, the product read's and its resend's,
        // not the write time-out's. Early by at most Qt's coarse-timer slack; how late a
        // loaded machine lets it come is no verdict.
        const qint64 reportedAfter = prompts->requests.last().atMs - askedAt;
        QVERIFY2(reportedAfter >= EarliestMs(2 * 500), qPrintable(QString::number(reportedAfter)));
    }

    // A reboot goes out once: at its time-out a harmless parameter read asks the line, and
    // the box follows that read's time-out.
    void silentDeviceReportedAfterOneReboot() {
        Start();
        Connect();
        const int reads = gyro->requestCount("RPara");
        gyro->setSilent(true);
        QStringList sentWhenShown;
        prompts->whileShown = [&] {
            for (const QByteArray& request : gyro->requests()) sentWhenShown << request.left(5);
        };
        const qint64 sentAt = MonotonicMs();
        A("ReBoot")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{ReadFailedBox()});
        // Two read time-outs of 500 ms: the reboot's, then the read's, which went out before
        // the box.
        QVERIFY(prompts->requests.first().atMs - sentAt >= EarliestMs(2 * 500));
        COMPARE_LISTS(sentWhenShown.mid(reads), (QStringList{"RBoot", "RPara"}));
        QCOMPARE(prompts->requests.first().parent, window.get());
        QTest::qWait(700);
        QCOMPARE(gyro->requestCount("RBoot"), 1);
        QCOMPARE(gyro->requestCount("RPara"), reads + 1);
    }

    void badCrcCountsAsNoAnswer() {
        gyro->setParameters({1, 50, 1, 1, 1, 1, 50, 50});
        Start();
        ChooseSerialPort(window.get(), pty->EditorEnd());
        gyro->setBadCrc(true);
        A("Connection")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{ReadFailedBox()});
        QCOMPARE(PageValues(), (QVector<int>{0, 127, 0, 0, 0, 0, 5, 0}));
    }

    // The product read's time-out sends the product read again, and its reply shows the
    // product's box; no parameter read goes out.
    void productTimeoutResendsTheProductRead() {
        Start();
        Connect();
        const int reads = gyro->requestCount("RPara");
        gyro->dropNextRequests(1);
        A("ProductMessage")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{ProductBox()});
        QCOMPARE(gyro->requestCount("RPrda"), 2);
        QCOMPARE(gyro->requestCount("RPara"), reads);
    }

    // Noise, a whole reply and half of another: the whole one is used, the half waits. The
    // test answers in the gyroscope's place.
    void repliesAmidNoiseAndInPieces() {
        Start();
        Connect();
        gyro->setSilent(true);
        const QByteArray para =
            Reply(QByteArray("RPara") + QByteArray::fromHex("0001000200030001000100010007000a"));
        const QByteArray boot = Reply(QByteArray("RBoot\x00", 6));
        A("Upload")->trigger();
        gyro->sendRaw("noise" + para + boot.left(4));
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{ReadBox()});
        QCOMPARE(PageValues(), (QVector<int>{1, 2, 3, 1, 1, 1, 7, 10}));
        A("ReBoot")->trigger();
        gyro->sendRaw(boot.mid(4));
        QTRY_COMPARE_BOXES(*prompts, Shown, (QStringList{ReadBox(), RebootBox()}));
    }

    // Bytes that start no frame are dropped as they come: a reply arriving behind 495 of them
    // in two pieces is whole, and the reply after it answers nothing.
    void noiseAheadOfAReplyIsDropped() {
        Start();
        Connect();
        gyro->setSilent(true);  // the test answers the read
        const QByteArray para =
            Reply(QByteArray("RPara") + QByteArray::fromHex("0001000200030001000100010007000a"));
        A("Upload")->trigger();
        gyro->sendRaw(QByteArray(495, 'x') + para.left(10));
        QTest::qWait(200);
        gyro->sendRaw(
            para.mid(10) +
            Reply(QByteArray("RPara") + QByteArray::fromHex("0002000100000000000000000005000b")));
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{ReadBox()});
        QCOMPARE(PageValues(), (QVector<int>{1, 2, 3, 1, 1, 1, 7, 10}));
    }

    void functionTestTurnsGauge() {
        Start();
        Connect();
        GyroEmulator::TestValues values;
        values.rate = -1;
        values.angleHundredths = 1234;
        values.count = 987654;
        values.temperatureTenths = -52;
        values.calibration = -7;
        values.diagnostics = 4000000000u;
        values.errorBits = 5;
        gyro->setTestValues(values);
        Tabs()->setCurrentIndex(1);
        QVERIFY(A("FunctionTest")->isEnabled());
        QVERIFY(A("FunctionTest")->isChecked());
        QCOMPARE(DeviceActionsEnabled(),
                 (QVector<bool>{false, true, false, false, false, false, true}));
        QTRY_COMPARE(W<QLineEdit>("GyroAngleValue")->text(), QString("12.34"));
        QCOMPARE(W<QLineEdit>("GyroRealRate")->text(), QString("-1"));
        QCOMPARE(W<QLineEdit>("GyroRateCount")->text(), QString("987654"));
        QCOMPARE(W<QLineEdit>("GyroTemperature")->text(), Zh("-5.2°"));
        QCOMPARE(W<QLineEdit>("GyroCorrValue")->text(), QString("-7"));
        QCOMPARE(W<QLineEdit>("GyroDiagnostics")->text(), QString("4000000000"));
        QCOMPARE(W<QLineEdit>("GyroErrorStatus")->text(), Zh("极性错误;陀螺仪错误;"));
        auto* gauge = W<PanelViewClass>("graphicsView");
        QCOMPARE(gauge->PointerAngle(), 12.34);
        QCOMPARE(gauge->ValueText(), Zh("12.34 °"));

        // The dial follows a moving angle, 50 ms a poll.
        gyro->setAngleStep(1000);
        QTRY_VERIFY(gauge->PointerAngle() > 50);
        QCOMPARE(gauge->ValueText(), W<QLineEdit>("GyroAngleValue")->text() + Zh(" °"));
        A("English")->trigger();
        QTRY_COMPARE(W<QLineEdit>("GyroErrorStatus")->text(),
                     QString("Parity Error;Gyroscope Error;"));

        Tabs()->setCurrentIndex(0);
        QVERIFY(!A("FunctionTest")->isChecked());
        QVERIFY(!A("FunctionTest")->isEnabled());
        QCOMPARE(DeviceActionsEnabled(),
                 (QVector<bool>{false, true, true, true, true, true, false}));
        QVERIFY(PollsStopped());
    }

    void testPollCarriesHeldButtons() {
        Start();
        Connect();
        W<QDoubleSpinBox>("GyroUpdateAngle")->setValue(12.34);
        Tabs()->setCurrentIndex(1);
        QTRY_VERIFY(gyro->requestCount("RGyro") >= 2);
        QCOMPARE(gyro->requests().last().mid(5, 4).toHex(), QByteArray("000004d2"));
        W<QPushButton>("GyroCorrStatus")->setDown(true);
        const int before = gyro->requestCount("RGyro");
        QTRY_VERIFY(gyro->requestCount("RGyro") >= before + 2);
        QCOMPARE(gyro->requests().last().mid(5, 4).toHex(), QByteArray("010004d2"));
        W<QPushButton>("GyroCorrStatus")->setDown(false);
        W<QPushButton>("GyroUpdateStatus")->setDown(true);
        const int later = gyro->requestCount("RGyro");
        QTRY_VERIFY(gyro->requestCount("RGyro") >= later + 2);
        QCOMPARE(gyro->requests().last().mid(5, 4).toHex(), QByteArray("000104d2"));
    }

    void testPageWhileDisconnected() {
        Start();
        Tabs()->setCurrentIndex(1);
        QVERIFY(!A("FunctionTest")->isEnabled());
        QVERIFY(!A("FunctionTest")->isChecked());
        // Connecting shows the parameter page first.
        Connect();
        QCOMPARE(Tabs()->currentIndex(), 0);
        QVERIFY(!A("FunctionTest")->isEnabled());
    }

    void disconnectStopsEverything() {
        Start();
        Connect();
        Tabs()->setCurrentIndex(1);
        QTRY_VERIFY(gyro->requestCount("RGyro") >= 1);
        A("Disconnection")->trigger();
        QCOMPARE(Status(), QString("Disconnected"));
        QCOMPARE(DeviceActionsEnabled(),
                 (QVector<bool>{true, false, false, false, false, false, false}));
        QVERIFY(!A("FunctionTest")->isChecked());
        QVERIFY(PollsStopped());
    }

    void resourceErrorDisconnects() {
        Start();
        Connect();
        auto* port = window->findChild<QSerialPort*>();
        emit port->errorOccurred(QSerialPort::ReadError);
        QVERIFY(prompts->requests.isEmpty());
        emit port->errorOccurred(QSerialPort::ResourceError);
        QCOMPARE(prompts->requests.size(), 1);
        QCOMPARE(prompts->requests.first().title, Zh("严重错误"));
        QCOMPARE(prompts->requests.first().icon, QMessageBox::Critical);
        QVERIFY(!port->isOpen());
        QVERIFY(A("Connection")->isEnabled());
        QCOMPARE(Status(), QString("Disconnected"));
    }

    // The far end of the line goes away during the function test (socat ends, as a pulled
    // adapter would): one box with the port's reason, the port closed, the window
    // disconnected and the poll stopped, and no stream of errors after.
    void vanishedDeviceIsReportedOnce() {
        Start();
        Connect();
        Tabs()->setCurrentIndex(1);
        QTRY_VERIFY(gyro->requestCount("RGyro") >= 1);
        auto* port = window->findChild<QSerialPort*>();
        int errors = 0;
        connect(port, &QSerialPort::errorOccurred, this,
                [&](QSerialPort::SerialPortError e) { errors += e != QSerialPort::NoError; });
        prompts->whileShown = [] { QTest::qWait(300); };
        gyro.reset();
        pty.reset();
        WAIT_FOR_BOXES(1);
        QTest::qWait(300);
        QCOMPARE(prompts->requests.size(), 1);
        QCOMPARE(prompts->requests.first().title, Zh("严重错误"));
        QCOMPARE(prompts->requests.first().icon, QMessageBox::Critical);
        QCOMPARE(prompts->requests.first().parent, window.get());
        QVERIFY(!port->isOpen());
        QCOMPARE(Status(), QString("Disconnected"));
        QCOMPARE(DeviceActionsEnabled(),
                 (QVector<bool>{true, false, false, false, false, false, false}));
        QVERIFY(!A("FunctionTest")->isChecked());
        QCOMPARE(errors, 1);
    }

    void openFailureLeavesToolDisconnected() {
        Start();
        ChooseSerialPort(window.get(), pty->EditorEnd() + "-missing");
        A("Connection")->trigger();
        COMPARE_LISTS(prompts->Shown(), QStringList{Zh("错误 | 串口打开失败")});
        QCOMPARE(prompts->requests.first().icon, QMessageBox::Critical);
        QCOMPARE(Status(), Zh("串口打开错误"));
        QCOMPARE(DeviceActionsEnabled(),
                 (QVector<bool>{true, false, false, false, false, false, false}));
    }

    void changedSettingsReopenWhileConnected() {
        Start();
        Connect();
        const int reads = gyro->requestCount("RPara");
        const QString status = Status();
        ChooseSerialPort(window.get(), pty->EditorEnd());
        QVERIFY(window->findChild<QSerialPort*>()->isOpen());
        QCOMPARE(Status(), status);
        QTest::qWait(100);
        QCOMPARE(gyro->requestCount("RPara"), reads);  // no read after a reopen

        ChooseSerialPort(window.get(), pty->EditorEnd() + "-missing");
        COMPARE_LISTS(prompts->Shown(), QStringList{Zh("错误 | 串口打开失败")});
        QCOMPARE(Status(), Zh("串口打开错误"));
        QVERIFY(A("Connection")->isEnabled());
        QVERIFY(!A("Disconnection")->isEnabled());
    }

    // Looking at the settings and confirming them keeps the typed pty: the tool stays on the
    // port its status line names, and the device still answers there.
    void reopenedSettingsKeepTheTypedPort() {
        Start();
        Connect();
        const QString status = Status();
        // The machine lists serial ports of its own, none of them the pty.
        auto* settings = qobject_cast<SettingsDialog*>(TopLevelWidget("SettingsDialog"));
        QVERIFY(settings);
        settings->SetPortSource([] {
            return QList<QStringList>{
                SettingsDialog::PortEntry("ttyS0", "", "", "", "/dev/ttyS0", 0, 0),
                SettingsDialog::PortEntry("ttyS1", "", "", "", "/dev/ttyS1", 0, 0)};
        });
        A("Configure")->trigger();
        QWidget* dialog = TopLevelWidget("SettingsDialog");
        QCOMPARE(Child<QComboBox>(*dialog, "serialPortInfoListBox")->currentText(),
                 pty->EditorEnd());
        QTest::mouseClick(Child<QPushButton>(*dialog, "Enter"), Qt::LeftButton);
        QVERIFY(prompts->requests.isEmpty());
        QVERIFY(window->findChild<QSerialPort*>()->isOpen());
        QCOMPARE(window->findChild<QSerialPort*>()->portName(), pty->EditorEnd());
        QCOMPARE(Status(), status);
        A("Upload")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{ReadBox()});
    }

    void configFileRoundTrip() {
        Start();
        QTemporaryDir dir;
        files->next = dir.filePath("gyro");
        A("SaveFile")->trigger();
        QCOMPARE(files->requests.size(), 1);
        QCOMPARE(files->requests.last().kind, FileNameRequest::Save);
        QCOMPARE(files->requests.last().caption, Zh("保存配置文件"));
        QCOMPARE(files->requests.last().filter, QString("(*.YGW7)"));
        QFile saved(dir.filePath("gyro.YGW7"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("TQA-YG-W7\n0\n127\n0\n0\n0\n0\n0.05\n0\n"));

        W<QComboBox>("SensorCtrlType")->setCurrentIndex(4);
        W<QSpinBox>("SensorAddress")->setValue(33);
        W<QComboBox>("CANBusBaudRate")->setCurrentIndex(2);
        W<QDoubleSpinBox>("CANBusKXSendTime")->setValue(2.35);
        W<QSpinBox>("GyroThreshold")->setValue(160);
        files->next = dir.filePath("edited.YGW7");
        A("SaveFile")->trigger();
        const QVector<int> edited = PageValues();

        files->next = dir.filePath("gyro.YGW7");
        A("OpenFile")->trigger();
        QCOMPARE(files->requests.size(), 3);
        QCOMPARE(files->requests.last().caption, Zh("打开配置文件"));
        QCOMPARE(PageValues(), (QVector<int>{0, 127, 0, 0, 0, 0, 5, 0}));
        files->next = dir.filePath("edited.YGW7");
        A("OpenFile")->trigger();
        QCOMPARE(PageValues(), edited);
        QVERIFY(prompts->requests.isEmpty());
    }

    void configFileRefusals() {
        Start();
        QTemporaryDir dir;
        QFile wrong(dir.filePath("encoder.RN"));
        QVERIFY(wrong.open(QIODevice::WriteOnly));
        wrong.write("TQA-RN-ABS\n5\n4\n2\n1\n3\n100\n");
        wrong.close();
        W<QSpinBox>("SensorAddress")->setValue(44);
        files->next = wrong.fileName();
        A("OpenFile")->trigger();
        COMPARE_LISTS(prompts->Shown(), QStringList{Zh("错误 | 文件损坏")});
        QCOMPARE(W<QSpinBox>("SensorAddress")->value(), 44);

        files->next = dir.filePath("missing.YGW7");
        A("OpenFile")->trigger();
        QCOMPARE(prompts->Shown().last(), QString("Document | No document"));
        QCOMPARE(prompts->requests.last().buttons, QMessageBox::Ok | QMessageBox::Cancel);

        files->next = QString();  // cancelled
        A("OpenFile")->trigger();
        A("SaveFile")->trigger();
        QCOMPARE(prompts->requests.size(), 2);
    }

    void damagedConfigLoadsWhatItCan() {
        Start();
        QTemporaryDir dir;
        QFile file(dir.filePath("short.YGW7"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("TQA-YG-W7\r\n3\r\n0\r\n9\r\n1\r\n");
        file.close();
        files->next = file.fileName();
        A("OpenFile")->trigger();
        QCOMPARE(PageValues(), (QVector<int>{3, 1, -1, 1, 0, 0, 5, 0}));
    }

    // A save that fails says so instead of leaving the user to believe it worked, and keeps
    // what was there: a missing folder, or a disk that fills up while the file is written
    // (the old file stays as it was and nothing is left behind).
    void failedSaveIsReported_data() {
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<QStringList>("filesAfter");
        QTest::newRow("missing folder") << false << QStringList{};
        QTest::newRow("disk full") << true << QStringList{"filler", "gyro.YGW7"};
    }
    void failedSaveIsReported() {
        QFETCH(bool, diskFull);
        QFETCH(QStringList, filesAfter);
        const QByteArray oldContent("TQA-YG-W7\n1\n2\n");
        QTemporaryDir dir;
        QString chosen = dir.filePath("no-such-folder/gyro");
        std::unique_ptr<FullFileSystem> disk;
        if (diskFull) {
            disk = std::make_unique<FullFileSystem>();
            QVERIFY2(disk->Mounted(),
                     "cannot mount the small tmpfs: the test needs root, as the test command has");
            QFile old(disk->FilePath("gyro.YGW7"));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(oldContent);
            old.close();
            QVERIFY(disk->Fill());
            chosen = disk->FilePath("gyro");
        }
        Start();
        files->next = chosen;
        prompts->answers.enqueue(QMessageBox::Yes);  // replace the old file
        A("SaveFile")->trigger();
        QCOMPARE(prompts->requests.size(), diskFull ? 2 : 1);  // the question to replace first
        QCOMPARE(prompts->requests.last().icon, QMessageBox::Critical);
        QCOMPARE(prompts->requests.last().title, Zh("错误"));
        QVERIFY(prompts->requests.last().text.startsWith(Zh("配置文件保存失败: ")));
        QVERIFY(prompts->requests.last().text.contains("gyro.YGW7"));
        QCOMPARE(QDir(QFileInfo(chosen).path()).entryList(QDir::Files), filesAfter);
        if (diskFull) {
            QFile old(disk->FilePath("gyro.YGW7"));
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), oldContent);
        }
    }

    void languageTexts_data() {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("english");
        const auto row = [](const char* object, const char* zh, const char* en) {
            QTest::newRow(object) << QString(object) << Zh(zh) << QString::fromUtf8(en);
        };
        row("FileMenu", "文件", "File");
        row("ConnectMenu", "连接", "Connect");
        row("HelpMenu", "帮助", "Help");
        row("ExitSofware", "退出", "Quit");
        row("Disconnection", "断开设备", "DisConnection");
        row("FunctionTest", "功能测试", "Simulation");
        row("Configure", "串口设置", "Serial Setting");
        row("Chinese", "中文", "中文");
        row("English", "English", "English");
        row("YG_W7BasePara", "通用参数设置", "Base Parameters");
        row("label_CANBusKXSendTime", "CAN KX广播时间", "CAN KX broadcast");
        row("label_GyroUpdateAngle", "陀螺仪校准初始值", "Gyro Update Angle");
        row("GyroCorrStatus", "零漂校准", "Drift Corr");
        row("YG_W7ReturnBox", "陀螺仪数据返回", "Gyro Result Box");
        row("label_GyroErrorStatus", "陀螺仪错误状态", "Gyro Error Status");
    }
    void languageTexts() {
        QFETCH(QString, object);
        QFETCH(QString, chinese);
        QFETCH(QString, english);
        Start();
        const auto text = [&] {
            QObject* o = window->findChild<QObject*>(object);
            if (auto* a = qobject_cast<QAction*>(o)) return a->text();
            if (auto* m = qobject_cast<QMenu*>(o)) return m->title();
            if (auto* g = qobject_cast<QGroupBox*>(o)) return g->title();
            if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text();
            return qobject_cast<QLabel*>(o)->text();
        };
        QCOMPARE(text(), chinese);
        A("English")->trigger();
        QCOMPARE(text(), english);
        A("Chinese")->trigger();
        QCOMPARE(text(), chinese);
    }

    void languageKeepsChoicesAndFixedTexts() {
        Start();
        W<QComboBox>("SensorCtrlType")->setCurrentIndex(2);
        W<QComboBox>("RS485Verify")->setCurrentIndex(1);
        A("English")->trigger();
        QCOMPARE(W<QComboBox>("SensorCtrlType")->currentText(), QString("RS485 Modbus Protocol"));
        QCOMPARE(W<QComboBox>("SensorCtrlType")->currentIndex(), 2);
        QCOMPARE(W<QComboBox>("RS485Verify")->currentText(), QString("Odd"));
        QCOMPARE(W<QComboBox>("RS485StopBit")->itemText(1), QString("1.5Bit"));
        QCOMPARE(Tabs()->tabText(1), QString("Function Text"));
        QCOMPARE(A("About")->toolTip(), Zh("关于"));
        QCOMPARE(A("Disconnection")->toolTip(), Zh("断开连接 "));
        QCOMPARE(A("Upload")->toolTip(), QString("UpLoad"));
        QCOMPARE(W<QToolBar>("ConnectToolBar")->windowTitle(), QString("toolBar"));
        QCOMPARE(window->windowTitle(), Zh("柯沃克斯科技  Korvex"));
        QCOMPARE(TopLevelWidget("SettingsDialog")->windowTitle(), QString("Serial Setting"));
    }

    // Qt's own buttons and dialogs follow the language actions.
    void qtTextsFollowTheLanguage() {
        Start();
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), Zh("取消"));
        A("English")->trigger();
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
        A("Chinese")->trigger();
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), Zh("取消"));
    }

    // The manual of the language opens from the working folder; a missing one is named.
    void manualOfTheLanguage() {
        QTemporaryDir folder;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
        QDir(folder.path()).mkpath("manual/TQA_YG_W7");
        QFile(folder.filePath("manual/TQA_YG_W7/cn.pdf")).open(QIODevice::WriteOnly);
        Start();
        UrlCatcher viewer;
        A("Manual")->trigger();
        A("English")->trigger();
        A("Manual")->trigger();
        QDir::setCurrent(previous);
        QCOMPARE(viewer.opened,
                 QList<QUrl>{QUrl::fromLocalFile(folder.filePath("manual/TQA_YG_W7/cn.pdf"))});
        COMPARE_LISTS(prompts->Shown(), QStringList{"Manual | The manual was not found:\n" +
                                                    folder.filePath("manual/TQA_YG_W7/en.pdf")});
    }

    // A manual that no viewer opens is named, in the window's language.
    void manualThatNoViewerOpensIsNamed() {
        QTemporaryDir folder;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
        QDir(folder.path()).mkpath("manual/TQA_YG_W7");
        for (const char* manual : {"manual/TQA_YG_W7/cn.pdf", "manual/TQA_YG_W7/en.pdf"})
            QFile(folder.filePath(manual)).open(QIODevice::WriteOnly);
        Start();
        RefusingDocumentOpener noViewer;
        window->SetDocumentOpener(&noViewer);
        A("Manual")->trigger();
        A("English")->trigger();
        A("Manual")->trigger();
        QDir::setCurrent(previous);
        const QString cn = folder.filePath("manual/TQA_YG_W7/cn.pdf");
        const QString en = folder.filePath("manual/TQA_YG_W7/en.pdf");
        COMPARE_LISTS(noViewer.handed, QStringList({cn, en}));
        COMPARE_LISTS(
            prompts->Shown(),
            QStringList({Zh("指南 | 没有程序能打开用户指南，请安装PDF阅读器：\n") + cn,
                         "Manual | No program opened the manual; install a PDF viewer:\n" + en}));
    }

    void aboutTextsOfTheBuild() {
        Start();
        QWidget* about = TopLevelWidget("About");
        QVERIFY(about);
        const auto text = [&](const char* label) { return Child<QLabel>(*about, label)->text(); };
        const auto notes = [&] { return Child<QTextEdit>(*about, "NoteMessage")->toPlainText(); };
        QCOMPARE(about->windowTitle(), Zh("关于"));
        QVERIFY(!Child<QLabel>(*about, "label_logo")->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(text("label_Korvex"), Zh("柯沃克斯科技 参数配置软件"));
        QCOMPARE(text("label_Ver"), Zh("软件版本: 1.0.0"));
        QCOMPARE(notes(), Zh("软件版本: 1.0.0:\n  1.0.0 TQA-YG-W7 配置软件。"));
        A("English")->trigger();
        QCOMPARE(text("label_Ver"), QString("Version: 1.1.0"));
        QCOMPARE(text("label_Data"), QString("Release Data: 2020-11-23"));
        QCOMPARE(text("label_Korvex"), QString());
        QCOMPARE(notes(), QString("Version: 1.0.0:\n  1.0.0 TQA-YG-W7 Config Sowfare"));
        A("About")->trigger();
        QVERIFY(about->isVisible());
        about->close();
    }

    void serialSettingsOfTheBuild() {
        Start();
        QCOMPARE(BaudRateTexts(), (QStringList{"115200", "19200", "576000"}));
        QWidget* dialog = TopLevelWidget("SettingsDialog");
        QCOMPARE(dialog->windowTitle(), Zh("串口设置"));
        QCOMPARE(Child<QGroupBox>(*dialog, "parametersBox")->title(), Zh("参数设置"));
    }

    void languageSurvivesRestart() {
        Start();
        A("English")->trigger();
        window->resize(780, 580);  // within the test screen's 800x600
        window.reset();
        QCOMPARE(Store().value("Language").toInt(), 1);
        QVERIFY(!Store().value("geometry").toByteArray().isEmpty());
        QVERIFY(!Store().value("windowState").toByteArray().isEmpty());
        Start();
        QCOMPARE(A("Upload")->text(), QString("UpLoad"));
        QCOMPARE(window->size(), QSize(780, 580));
    }

    void otherStoredLanguageStartsChinese() {
        Store().setValue("Language", 2);
        Start();
        QCOMPARE(A("Upload")->text(), Zh("上传参数"));
        window.reset();
        QCOMPARE(Store().value("Language").toInt(), 0);
    }
    // A write acknowledged only after its time-out was reported failed stays failed; the
    // gyroscope keeps what it wrote.
    void lateWriteAcknowledgementShowsNothing() {
        ConnectThroughSteeredLine();
        CheckLateWriteAcknowledgementShowsNothing(W<QSpinBox>("SensorAddress"), 12);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(gyro->parameters().at(1), quint16(12));
    }

    // The acknowledgement of a write that timed out is still owed when the user writes again:
    // the next write waits for it, and the status bar says so. Once it has come the next write
    // goes; lost on the line it times out in turn, refused it shows its refusal.
    // The row of 21 s holds the acknowledgement longer than the 20 s after which an earlier
    // version took a reply as lost: a time bound put back on any clock fails it.
    void nextWriteWaitsForTheLateAcknowledgement_data() {
        QTest::addColumn<bool>("secondLost");
        QTest::addColumn<int>("heldMs");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("second write lost on the line")
            << true << 0 << QStringList{WriteFailedBox(), WriteFailedBox()};
        QTest::newRow("second write lost on the line, the acknowledgement 21 s late")
            << true << 21000 << QStringList{WriteFailedBox(), WriteFailedBox()};
        QTest::newRow("second write refused")
            << false << 0 << QStringList{WriteFailedBox(), Zh("参数错误 | 参数错误")};
    }
    void nextWriteWaitsForTheLateAcknowledgement() {
        QFETCH(bool, secondLost);
        QFETCH(int, heldMs);
        QFETCH(QStringList, shown);
        ConnectThroughSteeredLine();
        CheckNextWriteWaitsForTheLateAcknowledgement(
            W<QSpinBox>("SensorAddress"), {12, 34}, secondLost, 7, shown,
            [this] { gyro->setWriteStatus(1); }, heldMs);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(gyro->parameters().at(1), quint16(12));
        QCOMPARE(gyro->requestCount("WPara"), secondLost ? 1 : 2);
    }

    // A slow gyroscope's acknowledgements each come after their write's time-out; the third
    // write, which it refuses, is never reported written.
    void slowDeviceNeverPassesARefusedWrite() {
        ConnectThroughSteeredLine();
        CheckSlowDeviceNeverPassesARefusedWrite(W<QSpinBox>("SensorAddress"), [this] {
            gyro->setWriteStatus(1);
            QTRY_COMPARE(line->HeldBytes(), 8);
        });
        if (QTest::currentTestFailed()) return;
        QCOMPARE(gyro->requestCount("WPara"), 3);
        QCOMPARE(gyro->parameters().at(1), quint16(22));
    }

    // The port is reopened (Disconnect and Connect, or OK in the serial settings) while the
    // acknowledgement of a write that timed out is still on its way: the device answers all
    // the same, so the next write, lost on the line, waits for it and then times out; it is
    // never reported written.
    void acknowledgementOwedAcrossAReopenedPort_data() {
        QTest::addColumn<bool>("reconnect");
        QTest::addColumn<QStringList>("shown");
        const QString timedOut = WriteFailedBox();
        QTest::newRow("disconnected and connected")
            << true << QStringList{timedOut, ReadFailedBox(), timedOut};
        QTest::newRow("reopened by the serial settings")
            << false << QStringList{timedOut, timedOut};
    }
    void acknowledgementOwedAcrossAReopenedPort() {
        QFETCH(bool, reconnect);
        QFETCH(QStringList, shown);
        ConnectThroughSteeredLine();
        line->HoldReplies();
        A("DownLoad")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, shown.mid(0, 1));
        QTRY_COMPARE(line->HeldBytes(), 8);
        if (reconnect) {
            // The connection's read and its resend are answered behind the held acknowledgement.
            A("Disconnection")->trigger();
            A("Connection")->trigger();
            QTRY_COMPARE_BOXES(*prompts, Shown, shown.mid(0, 2));
            QTRY_COMPARE(line->HeldBytes(), 8 + 2 * 23);
        } else {
            ChooseSerialPort(window.get(), line->EditorEnd());
        }
        line->LoseRequests(true);
        A("DownLoad")->trigger();
        line->ReleaseReplies();
        // The read that settled the line is lost with the write.
        QTRY_COMPARE(line->LostBytes(), 7 + 23);
        QTRY_COMPARE_BOXES(*prompts, Shown, shown);
        QCOMPARE(gyro->requestCount("WPara"), 1);
    }

    void writeAwaitedAcrossAReopenIsAnswered() {
        ConnectThroughSteeredLine();
        CheckWriteAwaitedAcrossAReopen();
    }

    // Disconnecting while a write is awaited ends it without a box; connecting again reads at
    // once, and the read's box shows alone. The test holds the replies and the read's
    // time-out.
    void disconnectEndsTheAwaitedWrite() {
        ConnectThroughSteeredLine();
        line->HoldReplies();
        A("DownLoad")->trigger();
        QTRY_COMPARE(line->HeldBytes(), 8);
        A("Disconnection")->trigger();
        QCOMPARE(WaitingNote(), QString());
        const int reads = gyro->requestCount("RPara");
        A("Connection")->trigger();
        Timer("ReadTimer")->stop();
        QTRY_COMPARE(gyro->requestCount("RPara"), reads + 1);
        line->ReleaseReplies();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{ReadBox()});
    }

    // Noise shaped like the replies to a write or a read that timed out settles nothing: the
    // late replies answer no later press (CheckNoiseSettlesNothing). The gyroscope never got
    // the second write; the third it stored, or the third read filled the page with what it
    // holds.
    void damagedReplyFailsOnlyItsRequest_data() {
        AddNoiseColumns();
        QTest::addColumn<QStringList>("sent");  // from the second press on
        QTest::addColumn<int>("writes");        // that reached the gyroscope
        // An acknowledgement's letters and three bytes: a bad CRC.
        QTest::newRow("write") << "DownLoad" << QByteArray("WPara") + QByteArray::fromHex("00c3d2")
                               << 8 << WriteFailedBox() << WrittenBox()
                               << QStringList{"RPara", "WPara", "RPrda", "WPara"} << 2;
        // A parameter reply's head and bytes after it, a bad CRC, for the read and its resend.
        const QByteArray noisyRead =
            QByteArray("RPara") + QByteArray::fromHex("0001000200030001000100010007000a1b2c");
        QTest::newRow("read") << "Upload" << noisyRead + noisyRead << 2 * 23 << ReadFailedBox()
                              << ReadBox()
                              << QStringList{"RPrda", "RPara", "RPara", "RPrda", "RPrda", "RPara"}
                              << 0;
    }
    void damagedReplyFailsOnlyItsRequest() {
        QFETCH(QStringList, sent);
        QFETCH(int, writes);
        gyro->setParameters({1, 50, 1, 1, 1, 1, 50, 50});
        ConnectThroughSteeredLine();
        QList<QByteArray> frames;
        CheckNoiseSettlesNothing(W<QSpinBox>("SensorAddress"), {11, 22, 33}, &frames);
        if (QTest::currentTestFailed()) return;
        COMPARE_LISTS(Letters(frames), sent);
        QCOMPARE(gyro->requestCount("WPara"), writes);
        QCOMPARE(W<QSpinBox>("SensorAddress")->value(), int(gyro->parameters().at(1)));
    }

    // After a frame lost on the line the same press again, and one behind it, end in their
    // boxes in press order: answered, freed by a settling read's reply rather than by the
    // wait for the lost reply, or timed out where the device stays unplugged.
    void pressesAfterALostFrameEndInTheirBoxes_data() { AddLostFrameRows(ProductBox()); }
    void pressesAfterALostFrameEndInTheirBoxes() {
        ConnectThroughSteeredLine();
        CheckPressesAfterALostFrame();
    }

    // The device was off the line while presses timed out, both kinds of read among them, so
    // every settling read is owed: the press made once it is back goes out behind settling
    // reads, each sent on the reply to the one before, and ends in its own box.
    void deviceBackIsHeardAtTheNextPress_data() {
        QTest::addColumn<QStringList>("whileOff");
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("arrived");  // the requests once the device is back
        QTest::newRow("product read")
            << QStringList{"Upload", "ProductMessage"} << "ProductMessage" << ProductBox()
            << QStringList{"RPara", "RPara", "RPara", "RPrda"};
        QTest::newRow("write") << QStringList{"Upload", "ProductMessage", "DownLoad"} << "DownLoad"
                               << WrittenBox() << QStringList{"RPara", "RPara", "RPara", "WPara"};
    }
    void deviceBackIsHeardAtTheNextPress() {
        QFETCH(QStringList, whileOff);
        QFETCH(QString, press);
        QFETCH(QString, shown);
        QFETCH(QStringList, arrived);
        ConnectThroughSteeredLine();
        line->LoseRequests(true);
        QStringList boxes;
        for (const QString& off : whileOff) {
            A(qPrintable(off))->trigger();
            boxes << (off == "DownLoad" ? WriteFailedBox() : ReadFailedBox());
            QTRY_COMPARE_BOXES(*prompts, Shown, boxes);
        }
        const int before = gyro->requests().size();
        line->LoseRequests(false);
        A(qPrintable(press))->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, boxes << shown);
        COMPARE_LISTS(Letters(gyro->requests().mid(before)), arrived);
    }

    // A product read or a reboot answered after its time-out, before the give-up, keeps its
    // own box: the product read went out again itself, the reboot only once, with a harmless
    // read behind it, and the reply to the request answers it, also after a read answered
    // only through its resend. No parameter reply overwrites the user's edit. The test lets
    // the replies through once the reply to the request sent at the time-out has come.
    void lateProductOrRebootShowsItsBox_data() {
        QTest::addColumn<bool>("afterAnsweredResend");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("letters");
        QTest::addColumn<int>("replyBytes");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("sends");  // of the request, as the device counts them
        QTest::newRow("product read")
            << false << "ProductMessage" << QByteArray("RPrda") << 19 << ProductBox() << 2;
        QTest::newRow("reboot") << false << "ReBoot" << QByteArray("RBoot") << 8 << RebootBox()
                                << 1;
        QTest::newRow("product read after a resent read")
            << true << "ProductMessage" << QByteArray("RPrda") << 19 << ProductBox() << 2;
        QTest::newRow("reboot after a resent read")
            << true << "ReBoot" << QByteArray("RBoot") << 8 << RebootBox() << 1;
    }
    void lateProductOrRebootShowsItsBox() {
        QFETCH(bool, afterAnsweredResend);
        QFETCH(QString, action);
        QFETCH(QByteArray, letters);
        QFETCH(int, replyBytes);
        QFETCH(QString, shown);
        QFETCH(int, sends);
        ConnectThroughSteeredLine();
        QStringList expected;
        if (afterAnsweredResend) {
            line->ReleaseWhenHeld(2 * 23);
            A("Upload")->trigger();
            expected << ReadBox();
            QTRY_COMPARE_BOXES(*prompts, Shown, expected);
        }
        W<QSpinBox>("SensorAddress")->setValue(55);
        line->ReleaseWhenHeld(replyBytes + 1);
        A(qPrintable(action))->trigger();
        expected << shown;
        QTRY_COMPARE_BOXES(*prompts, Shown, expected);
        QCOMPARE(gyro->requestCount(letters), sends);
        if (letters == "RBoot") QCOMPARE(gyro->rebootCount(), 1);
        QCOMPARE(W<QSpinBox>("SensorAddress")->value(), 55);
    }

    // CheckPressesWhileAWriteIsAwaited, the write refused: the gyroscope got it once, and
    // rebooted once.
    void pressesWhileAWriteIsAwaitedEndInTheirBoxes() {
        ConnectThroughSteeredLine();
        gyro->setWriteStatus(1);
        CheckPressesWhileAWriteIsAwaited(
            {Zh("参数错误 | 参数错误"), ReadBox(), ProductBox(), RebootBox()});
        if (QTest::currentTestFailed()) return;
        QCOMPARE(gyro->requestCount("WPara"), 1);
        QCOMPARE(gyro->rebootCount(), 1);
    }

    // The function test opened while a write is awaited polls only once the write's box has
    // shown. The test holds the replies and the write's time-out.
    void testPageWaitsForTheAwaitedWrite() {
        ConnectThroughSteeredLine();
        WriteAwaitedWithItsAcknowledgementHeld();
        if (QTest::currentTestFailed()) return;
        QSignalSpy sent(window->findChild<DeviceLink*>(), &DeviceLink::FrameReady);
        QSignalSpy ticks(Timer("TestTimer"), &QTimer::timeout);
        Tabs()->setCurrentIndex(1);
        QTRY_VERIFY(ticks.count() >= 3);
        QCOMPARE(sent.count(), 0);
        line->ReleaseReplies();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{WrittenBox()});
        QTRY_VERIFY(!sent.isEmpty());
        QCOMPARE(sent.first().at(0).toByteArray().left(5), QByteArray("RGyro"));
    }

    // The read's reply comes only after its resend went out, and both replies arrive
    // together: the first answers, the resend's is dropped at once. The next write shows its
    // own box alone and leaves the page as the user set it.
    void resentReadIsAnsweredOnce() {
        gyro->setParameters({1, 50, 1, 1, 1, 1, 50, 50});
        ConnectThroughSteeredLine();
        line->ReleaseWhenHeld(2 * 23);
        A("Upload")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{ReadBox()});
        QCOMPARE(gyro->requestCount("RPara"), 3);  // on connecting, the read and its resend

        W<QSpinBox>("SensorAddress")->setValue(12);
        A("DownLoad")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, (QStringList{ReadBox(), WrittenBox()}));
        QCOMPARE(PageValues(), (QVector<int>{1, 12, 1, 1, 1, 1, 50, 50}));
        QCOMPARE(gyro->parameters().at(1), quint16(12));
    }

    // A read reported failed stays failed: the replies to it and its resend change nothing,
    // and the page keeps the user's edit.
    void readReportedFailedStaysFailed() {
        gyro->setParameters({1, 50, 1, 1, 1, 1, 50, 50});
        ConnectThroughSteeredLine();
        CheckReadReportedFailedStaysFailed(W<QSpinBox>("SensorAddress"), 12, 2 * 23);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(PageValues(), (QVector<int>{1, 12, 1, 1, 1, 1, 50, 50}));
    }

    // Opening the port starts afresh: neither the start of a frame read before nor bytes that
    // came while the port was closed join the first reply on the new line. That reply passes;
    // any resend's would be held, so a spoilt first reply ends in the time-out box.
    void openedPortStartsEmpty_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("frame start read, then reconnected") << "read, reconnect";
        QTest::newRow("frame start read, then reopened by the settings") << "read, settings";
        QTest::newRow("frame start sent while disconnected") << "closed";
    }
    void openedPortStartsEmpty() {
        QFETCH(QString, how);
        gyro->setParameters({1, 50, 1, 1, 1, 1, 50, 50});
        ConnectThroughSteeredLine();
        const QByteArray frameStart =
            Reply(QByteArray("RPara") + QByteArray::fromHex("0002000300040002000200020008000b"))
                .left(10);
        if (how == "closed") {
            A("Disconnection")->trigger();
            gyro->sendRaw(frameStart);
            QTRY_COMPARE(QueuedBytes(line->EditorEnd()), frameStart.size());
        } else {
            QSignalSpy arrived(window->findChild<QSerialPort*>(), &QSerialPort::readyRead);
            gyro->sendRaw(frameStart);
            QTRY_VERIFY(!arrived.isEmpty());
        }
        const int reads = gyro->requestCount("RPara");
        line->HoldRepliesAfter(23);
        if (how == "read, settings") {
            ChooseSerialPort(window.get(), line->EditorEnd());
            A("Upload")->trigger();
        } else {
            if (how == "read, reconnect") A("Disconnection")->trigger();
            A("Connection")->trigger();
        }
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{ReadBox()});
        QCOMPARE(gyro->requestCount("RPara"), reads + 1);
        QCOMPARE(PageValues(), (QVector<int>{1, 50, 1, 1, 1, 1, 50, 50}));
    }

private:
    // The gyroscope, with the parameters it holds, behind a line the test steers in place of
    // the direct pair; connects and waits for the first read's box.
    void ConnectThroughSteeredLine() {
        ConnectThroughLine([this](const QString& deviceEnd) {
            const QVector<quint16> parameters = gyro->parameters();
            gyro.reset(new GyroEmulator);
            gyro->setParameters(parameters);
            return gyro->open(deviceEnd);
        });
    }
};

QTEST_MAIN(TestGyroWindow)
#include "tst_gyro_window.moc"
