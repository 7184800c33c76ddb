#include <QComboBox>
#include <QGroupBox>
#include <QLCDNumber>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSerialPort>
#include <QSpinBox>
#include <QTableWidget>
#include <QUdpSocket>
#include <QtTest>
#include <functional>
#include <memory>

#include "event_wait.h"
#include "io_lamps.h"
#include "lamp_pictures.h"
#include "link_window_fixture.h"
#include "paint_outline.h"
#include "scanner_emulator.h"
#include "scanner_endpoints.h"
#include "scanner_frames.h"
#include "settingsdialog.h"
#include "socat_pty_pair.h"

Q_DECLARE_METATYPE(EthernetMode)

using namespace ScannerFrame;

namespace {

constexpr int TransferMs = 20000;  // read-all of 64 area chunks, with room for a slow build

// The scanner's parameters differ from the editor's defaults, so the dock shows when the
// read-all has arrived.
struct LinkFixture : LinkWindowFixture {
    LinkFixture() {
        emulator.parameters.ControlMode = 2;
        emulator.parameters.CANIDAddress = 42;
        emulator.selfCheck.temperature = 2534;
        emulator.selfCheck.motorSpeed = 600;
        emulator.selfCheck.driveVoltage = 1250;
    }

    bool ConnectEthernet(EthernetMode mode) {
        if (!ListenEthernet(mode)) return false;
        window->CreatEthernetPort("127.0.0.1");
        return LinkOpens();
    }

    bool ReadAllArrived() {
        return WaitUntil(
            [this] { return Form<QComboBox>("Para_ControlMode")->currentIndex() == 2; },
            TransferMs);
    }

    int RequestCount() const { return emulator.requests.size(); }

    // Once the link has closed, every request it wrote before has reached the scanner when
    // something behind them on `channel` has: over TCP the end of the connection, over the
    // pty and UDP a product request the test sends after the close.
    bool RequestsBeforeTheCloseArrived(int channel) {
        if (channel == ScannerEndpoints::ChannelTcp)
            return WaitUntil([this] { return !endpoints.HasTcpClient(); }, TransferMs);
        const QByteArray marker = BuildShortRequest(TagRPrda);
        const int markers = emulator.RequestTags().count(TagRPrda);
        const auto arrived = [&] { return emulator.RequestTags().count(TagRPrda) > markers; };
        if (channel == ScannerEndpoints::ChannelUdp) {
            QUdpSocket socket;
            return socket.writeDatagram(marker, QHostAddress::LocalHost, ScannerPort) ==
                       marker.size() &&
                   WaitUntil(arrived, TransferMs);
        }
        QSerialPort line(pty->EditorEnd());
        return line.open(QIODevice::ReadWrite) && line.write(marker) == marker.size() &&
               WaitUntil(arrived, TransferMs);
    }
};

// Runs `step` once, inside the first show of the link's progress: the link has just written
// its first area request, which the socket has not sent yet.
class OnFirstProgress : public QObject {
public:
    explicit OnFirstProgress(std::function<void()> step) : step(std::move(step)) {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (step && event->type() == QEvent::Show && qobject_cast<QProgressDialog*>(watched)) {
            const std::function<void()> run = std::move(step);
            step = nullptr;
            run();
        }
        return false;
    }

private:
    std::function<void()> step;
};

}  // namespace

class TestMainWindowLink : public QObject {
    Q_OBJECT

private slots:
    void serialLinkPollsReadsAllAndCloses() {
        LinkFixture f;
        QVERIFY(f.ConnectSerial());
        const SettingsDialog::Settings line = TopLevel<SettingsDialog>()->settings();
        QCOMPARE(f.Status(), QString::fromUtf8("连接到 %1 : %2, %3, %4, %5, %6")
                                 .arg(f.pty->EditorEnd(), line.baudRateText, line.dataBitsText,
                                      line.parityText, line.stopBitsText, line.flowControlText));
        for (const char* name : {"Connection", "SerialConnection", "EthernetConnection",
                                 "SerialSetting", "EthnernetSetting"})
            QVERIFY2(!f.Action(name)->isEnabled(), name);
        for (const char* name : {"DisConnection", "ReadAllSetting", "WriteAllSetting", "SoftReboot",
                                 "SensorInformation", "IOSimulation", "SelfCheck"})
            QVERIFY2(f.Action(name)->isEnabled(), name);

        QVERIFY(f.ReadAllArrived());
        QCOMPARE(f.Form<QSpinBox>("Para_CANIDAddress")->value(), 42);
        const QList<QByteArray> tags = f.emulator.RequestTags();
        QCOMPARE(tags.first(), QByteArray(TagRArea));
        QVERIFY(tags.contains(TagRCase));
        QTRY_VERIFY(f.emulator.RequestTags().contains(TagWSimu));
        QTRY_VERIFY(f.emulator.RequestTags().contains(TagRScan));
        QTRY_VERIFY(f.emulator.RequestTags().contains(TagRStre));
        QVERIFY(f.SceneItem(PAINT_OUTLINE::Z)->isVisible());
        QTRY_COMPARE(f.Form<QLineEdit>("SensorTemper")->text(), QString::fromUtf8("25.34°"));
        QCOMPARE(f.Form<QLineEdit>("RotateSpeed")->text(), QString("600r/min"));

        f.Action("DisConnection")->trigger();
        QCOMPARE(f.Status(), QString("Disconnected"));
        QVERIFY(f.Action("Connection")->isEnabled());
        QVERIFY(f.Action("SerialSetting")->isEnabled());
        QVERIFY(!f.Action("EthnernetSetting")->isEnabled());
        QVERIFY(!f.Action("DisConnection")->isEnabled());
        QVERIFY(!f.SceneItem(PAINT_OUTLINE::Z)->isVisible());
        QVERIFY(f.RequestsBeforeTheCloseArrived(ScannerEndpoints::ChannelSerial));
        const int requests = f.RequestCount();
        QTest::qWait(600);
        QCOMPARE(f.RequestCount(), requests);
        QTRY_COMPARE_BOXES(f.prompts, Texts, {QString::fromUtf8("参数读取完成")});
    }

    // The pty is typed, as the system lists no pseudo-terminal; the dialog lists two other
    // ports. The toolbar connects to the port in use, the typed one; opening the dialog again
    // refreshes the list and, in the editor, makes the first listed port current.
    void typedSerialPortStaysForTheNextConnection_data() {
        QTest::addColumn<bool>("reopenDialog");
        QTest::newRow("toolbar connect") << false;
        QTest::newRow("dialog opened again") << true;
    }
    void typedSerialPortStaysForTheNextConnection() {
        QFETCH(bool, reopenDialog);
        LinkFixture f;
        f.pty = std::make_unique<SocatPtyPair>();
        QVERIFY(f.pty->Start());
        QVERIFY(f.endpoints.OpenSerial(f.pty->DeviceEnd()));
        auto* dialog = TopLevel<SettingsDialog>();
        dialog->SetPortSource([] {
            return QList<QStringList>{
                SettingsDialog::PortEntry("ttyNoSuchPort0", "", "", "", "", 0, 0),
                SettingsDialog::PortEntry("ttyNoSuchPort1", "", "", "", "", 0, 0)};
        });
        auto* ports = dialog->findChild<QComboBox*>("serialPortInfoListBox");
        f.Action("SerialSetting")->trigger();
        QCOMPARE(ports->count(), 2);
        ports->lineEdit()->clear();
        QTest::keyClicks(ports->lineEdit(), f.pty->EditorEnd());
        QTest::mouseClick(dialog->findChild<QPushButton*>("Enter"), Qt::LeftButton);
        QVERIFY(f.Action("DisConnection")->isEnabled());
        QVERIFY(f.Status().contains(f.pty->EditorEnd()));

        f.Action("DisConnection")->trigger();
        if (reopenDialog) {
            f.Action("SerialSetting")->trigger();
            QCOMPARE(ports->currentText(), QString("ttyNoSuchPort0"));
            QCOMPARE(ports->count(), 2);
            QTest::mouseClick(dialog->findChild<QPushButton*>("Cancel"), Qt::LeftButton);
            return;
        }
        f.Action("Connection")->trigger();
        QVERIFY(f.Action("DisConnection")->isEnabled());
        QVERIFY(f.Status().contains(f.pty->EditorEnd()));
        QVERIFY(f.ReadAllArrived());
        QVERIFY2(f.NoBoxTitled(QString::fromUtf8("错误")), qPrintable(f.prompts.Listing()));
    }

    // The maximum distance of the model applies from the start, before any model is chosen.
    void scansAreClippedToTheModelsRange() {
        LinkFixture f;
        f.emulator.distance.fill(50000);
        QVERIFY(f.ConnectSerial());
        QTRY_VERIFY_WITH_TIMEOUT(scanDataBuffers.distance.first() != 0, TransferMs);
        QCOMPARE(scanDataBuffers.distance.first(), uint16_t(36000));
    }

    void ethernetLinkStopsTheStreamFirst_data() {
        QTest::addColumn<EthernetMode>("mode");
        QTest::addColumn<int>("channel");
        QTest::newRow("tcp") << ETHERNET_TCP << int(ScannerEndpoints::ChannelTcp);
        QTest::newRow("udp") << ETHERNET_UDP << int(ScannerEndpoints::ChannelUdp);
    }
    void ethernetLinkStopsTheStreamFirst() {
        QFETCH(EthernetMode, mode);
        QFETCH(int, channel);
        LinkFixture f;
        QVERIFY(f.ConnectEthernet(mode));
        QCOMPARE(f.Status(), QString::fromUtf8("连接到127.0.0.1:8080"));
        QVERIFY(!f.Action("EthernetConnection")->isEnabled());
        QVERIFY(f.ReadAllArrived());
        const ReceivedRequest first = f.emulator.requests.first();
        QCOMPARE(first.tag, QByteArray(TagRAuto));
        QCOMPARE(int(first.frame.at(TagLength)), 0);
        QCOMPARE(first.channel, channel);
        QCOMPARE(f.emulator.RequestTags().at(1), QByteArray(TagRArea));
        QTRY_VERIFY(f.emulator.Streaming());

        f.Action("DisConnection")->trigger();
        QVERIFY(f.Action("EthnernetSetting")->isEnabled());
        QVERIFY(f.RequestsBeforeTheCloseArrived(channel));
        const int requests = f.RequestCount();
        QTest::qWait(1200);
        QCOMPARE(f.RequestCount(), requests);
        QTRY_COMPARE_BOXES(f.prompts, Texts, {QString::fromUtf8("参数读取完成")});
    }

    // A refused connection is a failed open, not a link that seems to stand.
    void refusedTcpConnectionFails() {
        LinkFixture f;
        f.window->CreatEthnertModeSignalSlot("MODE: TCP");
        f.window->CreatEthernetPort("127.0.0.1");
        QTRY_COMPARE_BOXES(f.prompts, Texts, {QString::fromUtf8("以太网连接失败")});
        QCOMPARE(f.Status(), QString::fromUtf8("打开错误"));
        QVERIFY(!f.Action("DisConnection")->isEnabled());
        QVERIFY(f.Action("EthnernetSetting")->isEnabled());
        QTest::qWait(300);
        QCOMPARE(f.prompts.requests.size(), 1);
    }

    // What interrupts a TCP connect still under way gives that connect up: afterwards only
    // the link the interruption asked for stands, and the window never shows a link it does
    // not have.
    void interruptedTcpConnectIsGivenUp_data() {
        QTest::addColumn<QString>("interruption");
        QTest::addColumn<bool>("linked");      // a link stands afterwards
        QTest::addColumn<int>("channel");      // where every request went
        QTest::addColumn<QString>("checked");  // the connection-type action checked afterwards
        QTest::addColumn<QString>("status");   // how the status line starts; %1: the pty
        QTest::newRow("serial mode chosen") << "serial mode" << false << -1 << "SerialConnection"
                                            << "Disconnected";
        QTest::newRow("serial open from the start dialog")
            << "serial open" << true << int(ScannerEndpoints::ChannelSerial) << "SerialConnection"
            << QString::fromUtf8("连接到 %1 : ");
        QTest::newRow("Connect pressed again")
            << "tcp open" << true << int(ScannerEndpoints::ChannelTcp) << "EthernetConnection"
            << QString::fromUtf8("连接到127.0.0.1:8080");
    }
    void interruptedTcpConnectIsGivenUp() {
        QFETCH(QString, interruption);
        QFETCH(bool, linked);
        QFETCH(int, channel);
        QFETCH(QString, checked);
        QFETCH(QString, status);
        LinkFixture f;
        QVERIFY(f.endpoints.ListenTcp(LinkFixture::ScannerPort));
        f.pty = std::make_unique<SocatPtyPair>();
        QVERIFY(f.pty->Start() && f.endpoints.OpenSerial(f.pty->DeviceEnd()));
        f.window->CreatEthnertModeSignalSlot("MODE: TCP");
        f.window->CreatEthernetPort("127.0.0.1");
        QVERIFY(!f.Action("DisConnection")->isEnabled());
        if (interruption == "serial mode") f.Action("SerialConnection")->trigger();
        if (interruption == "serial open") f.window->CreatOpenSerialPort(f.pty->EditorEnd());
        if (interruption == "tcp open") f.window->CreatEthernetPort("127.0.0.1");
        if (linked) QVERIFY(f.ReadAllArrived());
        QTest::qWait(500);  // time for the given-up connect to finish, were it still going
        // The link that stands read everything, once.
        QTRY_COMPARE_BOXES(f.prompts, Titles,
                           linked ? QStringList{QString::fromUtf8("参数")} : QStringList{});

        QCOMPARE(f.Action("DisConnection")->isEnabled(), linked);
        QCOMPARE(f.Action("ReadAllSetting")->isEnabled(), linked);
        QCOMPARE(f.Action("Connection")->isEnabled(), !linked);
        QCOMPARE(f.Action("SerialSetting")->isEnabled(), !linked);
        QVERIFY(f.Action(checked.toUtf8().constData())->isChecked());
        QVERIFY2(f.Status().startsWith(QString(status).replace("%1", f.pty->EditorEnd())),
                 qPrintable(f.Status()));
        for (const ReceivedRequest& request : f.emulator.requests)
            QCOMPARE(request.channel, channel);
    }

    // Disconnect and connect again before the socket has sent what the link wrote: the
    // closing socket is given up and the new link opens.
    void reopenWhileTheClosedSocketStillSends() {
        LinkFixture f;
        bool reopened = false;
        OnFirstProgress reopen([&] {
            f.window->CloseSerialPort();
            f.window->CreatEthernetPort("127.0.0.1");
            reopened = true;
        });
        QVERIFY(f.ConnectEthernet(ETHERNET_TCP));
        QTRY_VERIFY(reopened);
        QVERIFY(f.LinkOpens());
        QVERIFY(f.ReadAllArrived());
        QCOMPARE(f.Status(), QString::fromUtf8("连接到127.0.0.1:8080"));
        QVERIFY2(f.NoBoxTitled(QString::fromUtf8("错误")), qPrintable(f.prompts.Listing()));
    }

    // The scanner ends the TCP connection: one box, then the window closes the link.
    void droppedTcpLinkClosesTheWindowsLink() {
        LinkFixture f;
        QVERIFY(f.ConnectEthernet(ETHERNET_TCP));
        QVERIFY(f.ReadAllArrived());
        f.endpoints.DropTcpClient();
        QTRY_COMPARE(f.PromptsTitled("Critical Error"), 1);
        QCOMPARE(f.prompts.requests.last().icon, QMessageBox::Critical);
        QCOMPARE(f.Status(), QString("Disconnected"));
        QVERIFY(f.Action("Connection")->isEnabled());
        QVERIFY(!f.Action("DisConnection")->isEnabled());
        QTest::qWait(500);
        QVERIFY2(f.PromptsTitled("Critical Error") == 1, qPrintable(f.prompts.Listing()));
    }

    // The pty goes away under the open port: one box, then a closed and consistent window.
    void unpluggedSerialDeviceClosesTheLink() {
        LinkFixture f;
        QVERIFY(f.ConnectSerial());
        QTRY_VERIFY(f.emulator.RequestTags().contains(TagRArea));
        f.prompts.whileShown = [] { QTest::qWait(500); };  // the device keeps failing meanwhile
        f.pty.reset();
        QTRY_COMPARE(f.PromptsTitled("Critical Error"), 1);
        QTRY_COMPARE(f.Status(), QString("Disconnected"));
        QVERIFY(f.Action("Connection")->isEnabled());
        QVERIFY(f.Action("SerialSetting")->isEnabled());
        QVERIFY(!f.Action("DisConnection")->isEnabled());
        QCOMPARE(f.Form<QLCDNumber>("InputlcdNum")->intValue(), 0);
        QTest::qWait(500);
        QVERIFY2(f.PromptsTitled("Critical Error") == 1, qPrintable(f.prompts.Listing()));
    }

    // Simulated inputs come back in the scanner's reply: the lamps light, and in
    // monitoring mode the reported case becomes the one shown and edited.
    void reportedInputsDriveLampsAndMonitoring() {
        LinkFixture f;
        QVERIFY(f.ConnectSerial());
        QVERIFY(f.ReadAllArrived());
        f.Action("IOSimulation")->trigger();
        QTest::keyClick(f.Form<QGroupBox>("InportGrouptBox"), Qt::Key_Space);
        f.Form<QSpinBox>("InputspinBox")->setValue(5);
        QTRY_COMPARE(f.Form<QLCDNumber>("InputlcdNum")->intValue(), 5);
        QVERIFY(ShowsPicture(f.Form<QLabel>("InputPort1"), ExpectedInputLamp(0, true)));
        QVERIFY(ShowsPicture(f.Form<QLabel>("InputPort2"), ExpectedInputLamp(1, false)));
        QVERIFY(ShowsPicture(f.Form<QLabel>("InputPort3"), ExpectedInputLamp(2, true)));
        QCOMPARE(areaCaseData.currentArea, 0);

        f.Action("Monitoring")->trigger();
        f.Form<QSpinBox>("InputspinBox")->setValue(9);
        QTRY_COMPARE(areaCaseData.currentArea, 9);
        QCOMPARE(f.Form<QTableWidget>("AreaTableWidget")->currentRow(), 9);
        // Case 9 of the emulated scanner: a rectangle 1180 mm deep.
        QCOMPARE(f.Form<QTableWidget>("CoordTableWidgetOut1")->item(1, 2)->text(), QString("1180"));

        f.window->OpenCloseIOSimulationDock(false);
        QTRY_VERIFY(!f.emulator.io.InputSimulation);
        QTRY_COMPARE(f.Form<QLCDNumber>("InputlcdNum")->intValue(), 0);
    }

    // What the dock shows goes out with the next write-all, and the scan settings with the
    // simulation poll while their group is switched on.
    void dockEditsReachTheScanner() {
        LinkFixture f;
        QVERIFY(f.ConnectEthernet(ETHERNET_TCP));
        QVERIFY(f.ReadAllArrived());
        f.Form<QComboBox>("Para_CrossFilterNumber")->setCurrentIndex(4);
        f.Form<QSpinBox>("Para_SensorIPAddress4")->setValue(77);
        f.Action("WriteAllSetting")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(f.emulator.RequestTags().contains(TagWPara), TransferMs);
        QTRY_COMPARE(f.emulator.parameters.CrossFilterNumber, 4);
        QCOMPARE(f.emulator.parameters.SensorIPAddressLow, 1 * 256 + 77);
        QCOMPARE(f.emulator.parameters.ControlMode, 2);

        f.Form<QComboBox>("Set_ScanFilterLevel")->setCurrentIndex(3);
        QTest::keyClick(f.Form<QGroupBox>("ScanGroupBox"), Qt::Key_Space);
        QTRY_VERIFY(f.emulator.RequestTags().contains(TagSCtrl));
        QCOMPARE(f.emulator.control.ScanFilterLevel, 3);
    }
};

QTEST_MAIN(TestMainWindowLink)
#include "tst_mainwindow_link.moc"
