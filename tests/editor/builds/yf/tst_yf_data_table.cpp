// The YF line's data table: on an Ethernet link it lists the Cloud sweep the view draws,
// on the serial link the polled scan, whichever came last setting the rows. It fills only
// while it is seen, once for the two signals of one sweep.
#include <QDockWidget>
#include <QMainWindow>

#include "cloud_frames_read.h"
#include "data_table_fixture.h"

namespace {
constexpr int32_t Range = 60000;

// One sweep of six points, 45° apart from 45° to 315°: "Cloud", a byte not read, start 45,
// end 315 and count 6 high byte first, then distance and intensity low byte first.
const QByteArray SixPointSweep = QByteArray::fromHex(
    "436c6f7564"
    "5a"
    "002d013b0006"
    "e8036400"    // 1000 mm, 100
    "c4090700"    // 2500 mm, 7
    "14052c01"    // 1300 mm, 300
    "b80b1400"    // 3000 mm, 20
    "20036400"    // 800 mm, 100
    "ff0f4100");  // 4095 mm, 65

QStringList Column(const QTableWidget& table, int column) {
    QStringList texts;
    for (int row = 0; row < table.rowCount(); ++row)
        texts << (table.item(row, column) ? table.item(row, column)->text() : QString());
    return texts;
}

// A sweep of `points` whose every value differs from the one of sweep `n - 1`.
void PlaceSweep(ScanDataBuffers* scan, int n, int points) {
    for (int i = 0; i < points; ++i) {
        scan->cloudDistance[i] = uint16_t(1000 * n + i);
        scan->cloudIntensity[i] = uint16_t(100 * n + i);
    }
    scan->sweepCount = points;
}
// The table in a dock that shares its place with another dock, one tab each, as the YF
// window starts on small screens.
struct TabbedTable {
    QMainWindow window;
    QDockWidget* other = new QDockWidget("Edition Controls");
    QDockWidget* dock = new QDockWidget("Data Table");
    QTableWidget* widget = new QTableWidget;
    ScanDataBuffers scan;
    DATA_TABLE table{&scan, widget};

    TabbedTable() {
        scan.connType = CONNECT_ETHERNET;
        window.setCentralWidget(new QWidget);
        other->setWidget(new QWidget);
        dock->setWidget(widget);
        window.addDockWidget(Qt::LeftDockWidgetArea, other);
        window.addDockWidget(Qt::LeftDockWidgetArea, dock);
        window.tabifyDockWidget(other, dock);
        window.show();
    }
    void Signal() {
        table.DataTableWidgetDisplay();
        table.DataTableWidgetDisplay();
        QCoreApplication::processEvents();
    }
};

}  // namespace

class TestYfDataTable : public QObject {
    Q_OBJECT
private slots:
    void ethernetListsTheDrawnSweepAndSerialTheScan() {
        DataTableFixture f;
        f.scan.distance.fill(1);  // a serial scan from before the link changed
        f.scan.connType = CONNECT_ETHERNET;
        QByteArray received = SixPointSweep;
        QCOMPARE(ReadCloudBytes(received, &f.scan, Range), 1);

        f.Signal();
        QCOMPARE(Column(f.widget, 0), QStringList({"1", "2", "3", "4", "5", "6"}));
        QCOMPARE(Column(f.widget, 1), QStringList({"1000", "2500", "1300", "3000", "800", "4095"}));
        QCOMPARE(Column(f.widget, 2), QStringList({"100", "7", "300", "20", "100", "65"}));

        f.scan.connType = CONNECT_SERIAL;
        f.scan.distance[539] = 77;
        f.table.DataTableWidgetDisplay();
        QCoreApplication::processEvents();
        QCOMPARE(f.widget.rowCount(), DATA_TABLE::RowCount);
        QCOMPARE(f.widget.item(539, 0)->text(), QString("540"));
        QCOMPARE(f.widget.item(539, 1)->text(), QString("77"));
        QCOMPARE(f.widget.item(0, 1)->text(), QString("1"));
    }

    // Rows a sweep adds are as tall as the others.
    void addedRowsKeepTheRowHeight() {
        DataTableFixture f;
        f.scan.connType = CONNECT_ETHERNET;
        f.scan.sweepCount = 600;
        f.Signal();
        QCOMPARE(f.widget.rowCount(), 600);
        QCOMPARE(f.widget.item(599, 0)->text(), QString("600"));
        QCOMPARE(f.widget.rowHeight(599), f.widget.rowHeight(0));
    }

    // Both signals of one sweep are served by one pass, which changes each value cell once,
    // in the items the table has.
    void oneSweepRefillsOnce() {
        DataTableFixture f;
        f.scan.connType = CONNECT_ETHERNET;
        PlaceSweep(&f.scan, 1, 2700);
        f.Signal();
        const QList<QTableWidgetItem*> items = Items(f.widget);
        f.ClearSpies();
        PlaceSweep(&f.scan, 2, 2700);
        f.Signal();
        QCOMPARE(f.refills.size(), 1);
        QCOMPARE(f.changed.size(), 2 * 2700);
        QCOMPARE(f.inserted.size() + f.removed.size(), 0);
        QCOMPARE(Items(f.widget), items);
        QCOMPARE(f.widget.item(2699, 1)->text(), QString("4699"));
        QCOMPARE(f.widget.item(2699, 2)->text(), QString("2899"));
    }

    // A closed dock's table is not touched by the sweeps, whatever their length; shown
    // again, it lists the last one, cell for cell as a table seen all along does.
    void hiddenTableWaitsUntilShown() {
        DataTableFixture seen;
        DataTableFixture hidden;
        for (DataTableFixture* f : {&seen, &hidden}) {
            f->scan.connType = CONNECT_ETHERNET;
            QByteArray received = SixPointSweep;
            QCOMPARE(ReadCloudBytes(received, &f->scan, Range), 1);
            f->Signal();
        }
        hidden.widget.hide();
        const QStringList texts = Cells(hidden.widget);
        hidden.ClearSpies();
        const int points[] = {2700, 600, 1500};
        for (int n = 0; n < 3; ++n) {
            for (DataTableFixture* f : {&seen, &hidden}) {
                PlaceSweep(&f->scan, n + 2, points[n]);
                f->Signal();
            }
        }
        QCOMPARE(hidden.Announced(), 0);
        QCOMPARE(hidden.refills.size(), 0);
        QCOMPARE(Cells(hidden.widget), texts);

        hidden.widget.show();
        QCoreApplication::processEvents();
        QCOMPARE(hidden.refills.size(), 1);
        QCOMPARE(hidden.widget.rowCount(), 1500);
        QCOMPARE(Cells(hidden.widget), Cells(seen.widget));
        QCOMPARE(hidden.inserted.size(), 1);
    }

    // Behind the other dock's tab the table is out of view, though Qt counts it visible: the
    // sweeps leave it alone. Its tab chosen, it lists the last sweep as a table seen all
    // along does.
    void tableBehindATabWaitsForItsTab() {
        DataTableFixture seen;
        seen.scan.connType = CONNECT_ETHERNET;
        TabbedTable tabbed;
        QVERIFY(QTest::qWaitForWindowExposed(&tabbed.window));
        tabbed.other->raise();
        QCoreApplication::processEvents();
        QVERIFY(tabbed.widget->isVisible());
        QSignalSpy changed(tabbed.widget->model(), &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(tabbed.widget->model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(tabbed.widget->model(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy refills(&tabbed.table, &DATA_TABLE::Refilled);
        const int points[] = {2700, 600};
        for (int n = 0; n < 2; ++n) {
            PlaceSweep(&seen.scan, n + 1, points[n]);
            PlaceSweep(&tabbed.scan, n + 1, points[n]);
            seen.Signal();
            tabbed.Signal();
        }
        QCOMPARE(changed.size() + inserted.size() + removed.size(), 0);
        QCOMPARE(refills.size(), 0);

        tabbed.dock->raise();
        QTRY_COMPARE(tabbed.widget->rowCount(), 600);
        QCOMPARE(Cells(*tabbed.widget), Cells(seen.widget));
        QCOMPARE(refills.size(), 1);
    }
};

QTEST_MAIN(TestYfDataTable)
#include "tst_yf_data_table.moc"
