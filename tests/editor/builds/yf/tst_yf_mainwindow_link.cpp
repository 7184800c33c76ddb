// The YF program's window against the emulator's YF scanner over a pty pair, TCP and UDP on
// 127.0.0.1: connect, read all into the dock, write an edit back, draw the scan in every
// display mode, follow the reported case, save and reopen a project, close.
#include <QComboBox>
#include <QDockWidget>
#include <QImage>
#include <QPainter>
#include <QSpinBox>
#include <QStyleOptionGraphicsItem>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "create.h"
#include "data_table_fixture.h"
#include "emulated_link_window.h"
#include "event_wait.h"
#include "paint_outline.h"
#include "yf_scanner_emulator.h"

Q_DECLARE_METATYPE(EthernetMode)

namespace {

constexpr int TransferMs = 20000;

// Pixels the item paints on a white 400 x 400 picture of the scene around the sensor.
int PaintedPixels(QGraphicsItem* item) {
    QImage picture(400, 400, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.translate(200, 200);
    painter.scale(0.03, 0.03);
    QStyleOptionGraphicsItem option;
    item->paint(&painter, &option, nullptr);
    painter.end();
    int painted = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            painted += picture.pixel(x, y) != qRgb(255, 255, 255);
    return painted;
}

// The scanner's parameters differ from the dock's defaults, so the dock shows when the
// read-all has arrived. Its address starts with 224, no class-C octet, so the editor reads
// it as 192.168.1.n, n its last octet 77.
struct YfLinkFixture : EmulatedLinkWindow<YfScannerEmulator> {
    YfLinkFixture() {
        emulator.HoldNonDefaultParameters();
        emulator.physicalInputs = 5;
    }

    bool ConnectEthernet(EthernetMode mode) {
        if (!ListenEthernet(mode)) return false;
        emit window->StartDialog()->OpenEthernetSignal("127.0.0.1");
        return LinkOpens();
    }

    bool ReadAllArrived() {
        return WaitUntil([this] { return Form<QSpinBox>("Para_RS485IDAddress")->value() == 42; },
                         TransferMs);
    }

    QVector<int> Address() const {
        QVector<int> octets;
        for (const char* box : {"Para_SensorIPAddress1", "Para_SensorIPAddress2",
                                "Para_SensorIPAddress3", "Para_SensorIPAddress4"})
            octets << Form<QSpinBox>(box)->value();
        return octets;
    }

    // The user edits the CAN address and writes all; the scanner keeps the new record.
    bool EditReachesTheScanner() {
        Form<QSpinBox>("Para_CANIDAddress")->setValue(77);
        Action("WriteAllSetting")->trigger();
        return WaitUntil([this] { return emulator.Parameters()[8] == 77; }, TransferMs);
    }

    // In monitoring mode the case the scanner's inputs name becomes the current case.
    bool MonitoringFollowsTheReportedCase() {
        Action("Monitoring")->trigger();
        return WaitUntil([] { return areaCaseData.currentArea == 5; }, 5000);
    }

    // Step, distance and intensity of the last sweep, at its first, middle and last point.
    static bool ListsTheLastSweep(const QTableWidget* table) {
        const int points = scanDataBuffers.sweepCount;
        for (int row : {0, points / 2, points - 1}) {
            const QTableWidgetItem* distance = table->item(row, 1);
            const QTableWidgetItem* intensity = table->item(row, 2);
            if (table->item(row, 0)->text() != QString::number(row + 1) || !distance ||
                distance->text() != QString::number(scanDataBuffers.cloudDistance[row]) ||
                !intensity ||
                intensity->text() != QString::number(scanDataBuffers.cloudIntensity[row]))
                return false;
        }
        return true;
    }

    void Disconnect() {
        Action("DisConnection")->trigger();
        QCOMPARE(Status(), QString("Disconnected"));
        QVERIFY(!SceneItem(PAINT_OUTLINE::Z)->isVisible());
        QVERIFY(Form<QDockWidget>("IOSimulationDock")->isHidden());
        QVERIFY2(NoBoxTitled("Critical Error"), qPrintable(prompts.Listing()));
    }
};

}  // namespace

class TestYfMainWindowLink : public QObject {
    Q_OBJECT

private slots:
    void serialLinkReadsWritesDrawsAndCloses() {
        YfLinkFixture f;
        QVERIFY(f.ConnectSerial());
        QVERIFY(f.Status().startsWith(QString::fromUtf8("连接到 ") + f.pty->EditorEnd() + " : "));
        QVERIFY(f.ReadAllArrived());
        QCOMPARE(f.Form<QComboBox>("Para_ControlMode")->currentIndex(), 3);
        QCOMPARE(f.Form<QSpinBox>("Para_CANIDAddress")->value(), 9);
        QCOMPARE(f.Form<QSpinBox>("Para_ScanfMotorSpeed")->value(), 2000);
        QCOMPARE(f.Form<QSpinBox>("Para_SensorZeroValue")->value(), 2500);
        QCOMPARE(f.Form<QComboBox>("SensorScanFerq")->currentIndex(), 1);
        QCOMPARE(f.Form<QComboBox>("ScanFilterLevel")->currentIndex(), 2);
        // The Ethernet rows keep what they showed on a serial link.
        QCOMPARE(f.Form<QComboBox>("SensorScanAngle")->currentIndex(), 0);
        QCOMPARE(f.Address(), QVector<int>({192, 168, 1, 88}));

        QVERIFY(f.EditReachesTheScanner());
        QTRY_VERIFY(std::any_of(scanDataBuffers.distance.begin(), scanDataBuffers.distance.end(),
                                [](uint16_t d) { return d != 0; }));
        QGraphicsItem* outline = f.SceneItem(PAINT_OUTLINE::Z);
        QVERIFY(outline->isVisible());
        QVERIFY(PaintedPixels(outline) > 100);
        QVERIFY(f.MonitoringFollowsTheReportedCase());
        f.Disconnect();
    }

    void ethernetLinkReadsWritesAndDrawsTheCloud_data() {
        QTest::addColumn<EthernetMode>("mode");
        QTest::newRow("tcp") << ETHERNET_TCP;
        QTest::newRow("udp") << ETHERNET_UDP;
    }
    void ethernetLinkReadsWritesAndDrawsTheCloud() {
        QFETCH(EthernetMode, mode);
        YfLinkFixture f;
        QVERIFY(f.ConnectEthernet(mode));
        QCOMPARE(f.Status(), QString::fromUtf8("连接到127.0.0.1:8080"));
        QVERIFY(f.ReadAllArrived());
        QCOMPARE(f.Address(), QVector<int>({192, 168, 1, 77}));
        QCOMPARE(f.Form<QComboBox>("SensorScanAngle")->currentIndex(), 1);
        QVERIFY(f.EditReachesTheScanner());

        QTRY_VERIFY(f.emulator.Streaming());
        QTRY_VERIFY_WITH_TIMEOUT(scanDataBuffers.sweepCount > 0, 60000);
        QGraphicsItem* outline = f.SceneItem(PAINT_OUTLINE::Z);
        QVERIFY(outline->isVisible());
        for (const char* mode : {"DispGraph", "DispCloud", "DispLine"}) {
            f.Action(mode)->trigger();
            QVERIFY2(PaintedPixels(outline) > 100, mode);
        }
        // The data table, in view, lists the points the view draws.
        QTableWidget* table = f.ShowDataTable();
        QVERIFY(table);
        QTRY_COMPARE(table->rowCount(), scanDataBuffers.sweepCount);
        QVERIFY(table->item(0, 1) && table->item(0, 1)->text().toInt() > 0);
        QVERIFY(f.MonitoringFollowsTheReportedCase());
        f.Disconnect();
        QVERIFY(f.Action("EthnernetSetting")->isEnabled());
    }

    // The data table follows the stream while it is in view. With its dock closed, or behind
    // the editing dock's tab (as on small screens), it stays as it was however the sweeps
    // change; back in view, it lists the last sweep.
    void dataTableFollowsTheStreamOnlyWhileInView() {
        YfLinkFixture f;
        QTableWidget* table = f.ShowDataTable();
        QVERIFY(table);
        QVERIFY(f.ConnectEthernet(ETHERNET_TCP));
        QTRY_VERIFY_WITH_TIMEOUT(scanDataBuffers.sweepCount > 0, TransferMs);
        QTRY_COMPARE(table->rowCount(), scanDataBuffers.sweepCount);
        const int before = table->rowCount();

        f.Action("DataTable")->trigger();
        QVERIFY(!table->isVisible());
        const QList<QTableWidgetItem*> items = Items(*table);
        const QStringList texts = Cells(*table);
        QSignalSpy changed(table->model(), &QAbstractItemModel::dataChanged);
        QSignalSpy removed(table->model(), &QAbstractItemModel::rowsRemoved);
        f.emulator.SetStreamShape(25, 90, 27);  // 900 points a sweep
        QTRY_COMPARE_WITH_TIMEOUT(scanDataBuffers.sweepCount, 900, 60000);
        QVERIFY(f.ProductBoxComesNext());  // behind the sweeps the window has had
        QCOMPARE(changed.size() + removed.size(), 0);
        QCOMPARE(table->rowCount(), before);
        QCOMPARE(Items(*table), items);
        QCOMPARE(Cells(*table), texts);

        QCOMPARE(f.ShowDataTable(), table);
        QTRY_COMPARE(table->rowCount(), 900);
        QVERIFY(f.ListsTheLastSweep(table));

        auto* editing = f.Form<QDockWidget>("EditionControlDock");
        auto* dock = f.Form<QDockWidget>("DataTableDock");
        if (!f.window->tabifiedDockWidgets(editing).contains(dock))
            f.window->tabifyDockWidget(editing, dock);
        editing->raise();
        QTRY_VERIFY(dock->visibleRegion().isEmpty());
        QVERIFY(table->isVisible());
        changed.clear();
        removed.clear();
        QSignalSpy inserted(table->model(), &QAbstractItemModel::rowsInserted);
        f.emulator.SetStreamShape(25, 180, 27);  // 1800 points a sweep
        QTRY_COMPARE_WITH_TIMEOUT(scanDataBuffers.sweepCount, 1800, 60000);
        QVERIFY(f.ProductBoxComesNext());  // behind the sweeps the window has had
        QCOMPARE(changed.size() + removed.size() + inserted.size(), 0);
        QCOMPARE(table->rowCount(), 900);

        dock->raise();
        QTRY_COMPARE(table->rowCount(), 1800);
        QVERIFY(f.ListsTheLastSweep(table));
        f.Disconnect();
    }

    // What was read from the scanner goes into a project and comes back from it; a window
    // that the user lets go closes.
    void readSettingsAreSavedReopenedAndTheWindowCloses() {
        YfLinkFixture f;
        QVERIFY(f.ConnectEthernet(ETHERNET_TCP));
        QVERIFY(f.ReadAllArrived());
        // The link's note that the parameters arrived, then nothing until the close.
        QTRY_COMPARE_BOXES(f.prompts, Texts, {QString::fromUtf8("参数读取完成")});
        f.prompts.requests.clear();
        QTemporaryDir dir;
        RecordingFileNames fileNames;
        fileNames.names.enqueue(dir.filePath("scanner"));
        areaCaseData.modified = true;
        f.Action("Save")->trigger();
        QVERIFY(!areaCaseData.modified);

        f.Form<QSpinBox>("Para_CANIDAddress")->setValue(5);
        f.Form<QComboBox>("ScanFilterLevel")->setCurrentIndex(0);
        fileNames.names.enqueue(dir.filePath("scanner.QJ05"));
        f.Action("Open")->trigger();
        QCOMPARE(f.Form<QSpinBox>("Para_CANIDAddress")->value(), 9);
        QCOMPARE(f.Form<QComboBox>("ScanFilterLevel")->currentIndex(), 2);
        QCOMPARE(f.Address(), QVector<int>({192, 168, 1, 77}));
        QVERIFY2(f.prompts.requests.isEmpty(), qPrintable(f.prompts.Listing()));

        // Reopening restarts the undo histories, which counts as an edit: closing asks, and
        // the user drops the edits.
        f.window->show();
        f.prompts.answers.enqueue(QMessageBox::Close);
        QVERIFY(f.window->close());
        QCOMPARE(f.prompts.requests.size(), 1);
    }
};

QTEST_MAIN(TestYfMainWindowLink)
#include "tst_yf_mainwindow_link.moc"
