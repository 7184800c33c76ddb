// The data table of the base and navigation lines: it lists the polled serial scan, fills
// only while it is seen, once for the two signals of one scan, and leaves its items alone when
// nothing it lists has changed (the Ethernet stream feeds the view only).
#include "data_table_fixture.h"

namespace {

// A serial scan whose every value differs from the one of scan `n - 1`.
void FillScan(ScanDataBuffers* scan, int n) {
    for (int i = 0; i < scan->distance.size(); ++i) scan->distance[i] = uint16_t(1000 * n + i);
    for (int i = 0; i < scan->intensity.size(); ++i) scan->intensity[i] = uint16_t(100 * n + i);
}

}  // namespace

class TestDataTable : public QObject {
    Q_OBJECT
private slots:
    void setUpListsTheSteps() {
        ScanDataBuffers scan;
        QTableWidget widget;
        DATA_TABLE table(&scan, &widget);
        QCOMPARE(widget.rowCount(), 540);
        QCOMPARE(widget.columnCount(), 3);
        QCOMPARE(widget.horizontalHeaderItem(0)->text(), QString("角度"));
        QCOMPARE(widget.horizontalHeaderItem(1)->text(), QString("距离[mm]"));
        QCOMPARE(widget.horizontalHeaderItem(2)->text(), QString("反光强度"));
        QCOMPARE(widget.item(0, 0)->text(), QString("1"));
        QCOMPARE(widget.item(539, 0)->text(), QString("540"));
        QCOMPARE(widget.rowHeight(100), 22);
        QCOMPARE(widget.columnWidth(1), 90);
        QCOMPARE(widget.editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!widget.item(0, 1) && !widget.item(0, 2));
    }

    void refreshShowsTheFirst540Entries() {
        DataTableFixture f;
        f.scan.distance[0] = 1234;
        f.scan.intensity[0] = 40000;
        f.scan.distance[539] = 77;
        f.scan.distance.append(99);  // beyond the table's rows in every line
        f.Signal();
        QCOMPARE(f.widget.item(0, 1)->text(), QString("1234"));
        QCOMPARE(f.widget.item(0, 2)->text(), QString("40000"));
        QCOMPARE(f.widget.item(539, 1)->text(), QString("77"));
        QCOMPARE(f.widget.item(539, 2)->text(), QString("0"));
        QCOMPARE(f.widget.rowCount(), 540);
        // Each refresh reads the buffers afresh.
        f.scan.distance[0] = 5;
        f.Signal();
        QCOMPARE(f.widget.item(0, 1)->text(), QString("5"));
    }

    void shortBuffersAreNotOverrun() {
        DataTableFixture f;
        f.scan.distance.resize(10);
        f.Signal();
        QVERIFY(f.widget.item(9, 1));
        QVERIFY(!f.widget.item(10, 1));
    }

    // Both signals of one scan are served by one pass, which changes each cell once, in the
    // items the table already has.
    void oneScanRefillsOnce() {
        DataTableFixture f;
        FillScan(&f.scan, 1);
        f.Signal();
        const QList<QTableWidgetItem*> items = Items(f.widget);
        f.ClearSpies();
        FillScan(&f.scan, 2);
        f.Signal();
        QCOMPARE(f.refills.size(), 1);
        QCOMPARE(f.changed.size(), 2 * DATA_TABLE::RowCount);
        QCOMPARE(Items(f.widget), items);
        QCOMPARE(f.widget.item(3, 1)->text(), QString("2003"));
        QCOMPARE(f.widget.item(3, 2)->text(), QString("203"));
    }

    // A closed dock's table is not touched; shown again, it lists the last scan, cell for
    // cell as a table seen all along does, in one pass.
    void hiddenTableWaitsUntilShown() {
        DataTableFixture seen;
        DataTableFixture hidden;
        FillScan(&seen.scan, 1);
        FillScan(&hidden.scan, 1);
        seen.Signal();
        hidden.Signal();
        hidden.widget.hide();
        const QList<QTableWidgetItem*> items = Items(hidden.widget);
        const QStringList texts = Cells(hidden.widget);
        hidden.ClearSpies();
        for (int n = 2; n <= 4; ++n) {
            FillScan(&seen.scan, n);
            FillScan(&hidden.scan, n);
            seen.Signal();
            hidden.Signal();
        }
        QCOMPARE(hidden.Announced(), 0);
        QCOMPARE(hidden.refills.size(), 0);
        QCOMPARE(Items(hidden.widget), items);
        QCOMPARE(Cells(hidden.widget), texts);

        hidden.widget.show();
        QCoreApplication::processEvents();
        QCOMPARE(hidden.refills.size(), 1);
        QCOMPARE(hidden.changed.size(), 2 * DATA_TABLE::RowCount);
        QCOMPARE(Cells(hidden.widget), Cells(seen.widget));
        QCOMPARE(Items(hidden.widget), items);
    }

    // On Ethernet the stream's sweeps bring nothing the table lists. A dock closed from the
    // start makes no items for them; opened, it lists the serial scan that came before, and
    // the sweeps leave that listing and its items as they are.
    void ethernetSweepsLeaveTheSerialListingAlone() {
        DataTableFixture f(false);
        FillScan(&f.scan, 1);
        f.Signal();
        f.scan.connType = CONNECT_ETHERNET;
        for (int sweep = 0; sweep < 3; ++sweep) f.Signal();
        QCOMPARE(f.Announced(), 0);
        QVERIFY(!f.widget.item(0, 1) && !f.widget.item(0, 2));

        f.widget.show();
        QCOMPARE(f.widget.item(539, 1)->text(), QString("1539"));
        QCOMPARE(f.widget.item(539, 2)->text(), QString("639"));
        const QList<QTableWidgetItem*> items = Items(f.widget);
        const QStringList texts = Cells(f.widget);
        f.ClearSpies();
        for (int sweep = 0; sweep < 3; ++sweep) f.Signal();
        QCOMPARE(f.Announced(), 0);
        QCOMPARE(Items(f.widget), items);
        QCOMPARE(Cells(f.widget), texts);
    }
};

QTEST_MAIN(TestDataTable)
#include "tst_data_table.moc"
