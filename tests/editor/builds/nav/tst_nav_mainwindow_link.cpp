// The navigation program's window against the emulator's navigation scanner over a pty pair,
// TCP and UDP on 127.0.0.1: connect, read all, write all with the LED display, the scan
// settings, the self-check read-out, the live sweep, a project of the read values and the close.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include "create.h"
#include "event_wait.h"
#include "link_window_fixture.h"
#include "paint_outline.h"
#include "scanner_frames.h"

Q_DECLARE_METATYPE(EthernetMode)

using namespace ScannerFrame;

namespace {

constexpr int TransferMs = 20000;

// The scanner's parameters differ from the dock's defaults, so the dock shows when the
// read-all has arrived: CANopen control, CAN address 42, 200KHz, 30Hz, 50 samples.
struct NavLinkFixture : LinkWindowFixture {
    NavLinkFixture() {
        emulator.SetLine(ScannerLine::Nav);
        emulator.nav.parameters = {2, 127, 0, 0, 0, 42, 0, 0,      3,
                                   4, 50,  0, 1, 0, 60, 0, 0xC0A8, 0x0158};
        emulator.nav.selfCheck.ethernetErrors = 3;
        emulator.nav.selfCheck.motorSpeed = 1800;
        emulator.nav.selfCheck.temperature = -525;
        emulator.nav.selfCheck.sendVoltage = 1234;
        emulator.nav.selfCheck.receiveVoltage = 0;
    }

    // As the start dialog hands a found scanner over: its address and the local address of
    // the socket that found it.
    bool ConnectEthernet(EthernetMode mode) {
        if (!ListenEthernet(mode)) return false;
        emit window->StartDialog()->OpenEthernetSignal("127.0.0.1", QHostAddress::LocalHost);
        return LinkOpens();
    }

    bool ReadAllArrived() {
        return WaitUntil(
            [this] { return Form<QComboBox>("Para_ControlMode")->currentIndex() == 2; },
            TransferMs);
    }

    QStringList SelfCheckTexts() const {
        QStringList texts;
        for (const char* field :
             {"ETHErrorCount", "RotateSpeed", "SensorTemper", "SendVoltage", "ReceiveVoltage"})
            texts << Form<QLineEdit>(field)->text();
        return texts;
    }
};

}  // namespace

class TestNavMainWindowLink : public QObject {
    Q_OBJECT

private slots:
    void serialLinkReadsAllShowsTheScanSavesAndCloses() {
        NavLinkFixture f;
        QVERIFY(f.ConnectSerial());
        QVERIFY(f.Status().startsWith(QString::fromUtf8("连接到 ") + f.pty->EditorEnd()));
        QVERIFY(f.ReadAllArrived());
        QCOMPARE(f.Form<QSpinBox>("Para_CANIDAddress")->value(), 42);
        QCOMPARE(f.Form<QComboBox>("Para_ScanMotorSpeed")->currentIndex(), 4);
        QCOMPARE(f.Form<QLineEdit>("AngleResult")->text(), QString("2.700000"));
        QCOMPARE(f.emulator.RequestTags().first(), QByteArray(TagRArea));

        f.Action("SelfCheck")->trigger();
        QTRY_COMPARE(f.SelfCheckTexts(),
                     QStringList({"3", "1800r/min", "-5.25°", "12.34V", "0.00V"}));
        QTRY_VERIFY(std::any_of(scanDataBuffers.distance.begin(), scanDataBuffers.distance.end(),
                                [](uint16_t d) { return d != 0; }));
        QVERIFY(f.SceneItem(PAINT_OUTLINE::Z)->isVisible());

        // The scanner's values go into a project, which brings them back over a later edit.
        QTemporaryDir dir;
        RecordingFileNames fileNames;
        fileNames.names << dir.filePath("scanner") << dir.filePath("scanner.RVU50");
        f.Action("Save")->trigger();
        f.Form<QSpinBox>("Para_CANIDAddress")->setValue(7);
        f.Action("Open")->trigger();
        QCOMPARE(f.Form<QSpinBox>("Para_CANIDAddress")->value(), 42);
        QCOMPARE(f.Form<QComboBox>("Para_ScanMotorSpeed")->currentIndex(), 4);

        f.Action("DisConnection")->trigger();
        QCOMPARE(f.Status(), QString("Disconnected"));
        QVERIFY(!f.SceneItem(PAINT_OUTLINE::Z)->isVisible());
        QVERIFY2(f.NoBoxTitled("Critical Error"), qPrintable(f.prompts.Listing()));
    }

    void ethernetLinkStopsTheStreamReadsAllAndDrawsTheSweep_data() {
        QTest::addColumn<EthernetMode>("mode");
        QTest::addColumn<int>("channel");
        QTest::newRow("tcp") << ETHERNET_TCP << int(ScannerEndpoints::ChannelTcp);
        QTest::newRow("udp") << ETHERNET_UDP << int(ScannerEndpoints::ChannelUdp);
    }
    void ethernetLinkStopsTheStreamReadsAllAndDrawsTheSweep() {
        QFETCH(EthernetMode, mode);
        QFETCH(int, channel);
        NavLinkFixture f;
        QVERIFY(f.ConnectEthernet(mode));
        QCOMPARE(f.Status(), QString::fromUtf8("连接到127.0.0.1:8080"));
        QVERIFY(f.ReadAllArrived());
        const ReceivedRequest first = f.emulator.requests.first();
        QCOMPARE(first.tag, QByteArray(TagRAuto));
        QCOMPARE(int(first.frame.at(TagLength)), 0);
        QCOMPARE(first.channel, channel);
        QCOMPARE(f.Form<QLineEdit>("AngleResult")->text(), QString("2.700000"));
        QTRY_VERIFY(f.emulator.Streaming());
        QTRY_VERIFY_WITH_TIMEOUT(scanDataBuffers.sweepCount > 0, 60000);
        QVERIFY(f.SceneItem(PAINT_OUTLINE::Z)->isVisible());

        f.Action("DisConnection")->trigger();
        QCOMPARE(f.Status(), QString("Disconnected"));
        QVERIFY(f.Action("EthnernetSetting")->isEnabled());
        QVERIFY2(f.NoBoxTitled("Critical Error"), qPrintable(f.prompts.Listing()));
    }

    // A bind to an address this machine does not have is ignored without a box: the link
    // opens all the same, in either mode, and so does the next open.
    void failedBindLeavesTheConnectGoing_data() {
        QTest::addColumn<EthernetMode>("mode");
        QTest::addColumn<int>("channel");
        QTest::newRow("tcp") << ETHERNET_TCP << int(ScannerEndpoints::ChannelTcp);
        QTest::newRow("udp") << ETHERNET_UDP << int(ScannerEndpoints::ChannelUdp);
    }
    void failedBindLeavesTheConnectGoing() {
        QFETCH(EthernetMode, mode);
        QFETCH(int, channel);
        NavLinkFixture f;
        QVERIFY(f.ListenEthernet(mode));
        const QHostAddress absent("192.0.2.1");  // documentation range, never on a test host
        for (int open = 0; open < 2; ++open) {
            emit f.window->StartDialog()->OpenEthernetSignal("127.0.0.1", absent);
            QVERIFY(f.LinkOpens());
            QCOMPARE(f.Status(), QString::fromUtf8("连接到127.0.0.1:8080"));
            QTRY_VERIFY(!f.emulator.requests.isEmpty());
            QCOMPARE(f.emulator.requests.last().channel, channel);
            if (open == 0) QVERIFY(f.ReadAllArrived());
            f.Action("DisConnection")->trigger();
            QCOMPARE(f.Status(), QString("Disconnected"));
        }
        QVERIFY2(f.NoBoxTitled(QString::fromUtf8("错误")), qPrintable(f.prompts.Listing()));
    }

    // A dock edit and the LED text go out with write-all, the LED frame before the
    // parameters; the scan settings go out while their group is on.
    void dockEditsAndTheLedTextReachTheScanner() {
        NavLinkFixture f;
        QVERIFY(f.ConnectEthernet(ETHERNET_TCP));
        QVERIFY(f.ReadAllArrived());
        f.Form<QSpinBox>("Para_LowPowModeTimer")->setValue(300);
        f.Form<QComboBox>("DispMode")->setCurrentIndex(1);
        f.Form<QComboBox>("DispSpeed")->setCurrentIndex(2);
        f.Form<QTextEdit>("DispString")->setPlainText("AGV 7");
        f.Action("WriteAllSetting")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(f.emulator.RequestTags().contains(TagWPara), TransferMs);
        QCOMPARE(f.emulator.nav.parameters[14], uint16_t(300));
        QCOMPARE(f.emulator.nav.parameters[0], uint16_t(2));
        QCOMPARE(f.emulator.nav.led.mode, 1);
        QCOMPARE(f.emulator.nav.led.speed, 2);
        QCOMPARE(f.emulator.nav.led.text, QString("AGV 7"));
        const QList<QByteArray> tags = f.emulator.RequestTags();
        QVERIFY(tags.indexOf(TagWCase) < tags.indexOf(TagWLedp));
        QVERIFY(tags.indexOf(TagWLedp) < tags.indexOf(TagWPara));

        f.Form<QComboBox>("Set_SensorScanFerq")->setCurrentIndex(2);
        f.Form<QSpinBox>("Set_ScanFilterNumber")->setValue(7);
        f.Form<QComboBox>("Set_ScanFilterLevel")->setCurrentIndex(3);
        QTest::keyClick(f.Form<QGroupBox>("ScanGroupBox"), Qt::Key_Space);
        QTRY_COMPARE(f.emulator.nav.controlBytes, QByteArray::fromHex("0002000703"));
    }
};

QTEST_MAIN(TestNavMainWindowLink)
#include "tst_nav_mainwindow_link.moc"
