#include <QtTest>

#include "data_table.h"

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
        ScanDataBuffers scan;
        QTableWidget widget;
        DATA_TABLE table(&scan, &widget);
        scan.distance[0] = 1234;
        scan.intensity[0] = 40000;
        scan.distance[539] = 77;
        scan.distance[540] = 99;
        table.DataTableWidgetDisplay();
        QCOMPARE(widget.item(0, 1)->text(), QString("1234"));
        QCOMPARE(widget.item(0, 2)->text(), QString("40000"));
        QCOMPARE(widget.item(539, 1)->text(), QString("77"));
        QCOMPARE(widget.item(539, 2)->text(), QString("0"));
        QCOMPARE(widget.rowCount(), 540);
        // Each refresh reads the buffers afresh.
        scan.distance[0] = 5;
        table.DataTableWidgetDisplay();
        QCOMPARE(widget.item(0, 1)->text(), QString("5"));
    }

    void shortBuffersAreNotOverrun() {
        ScanDataBuffers scan;
        scan.distance.resize(10);
        QTableWidget widget;
        DATA_TABLE table(&scan, &widget);
        table.DataTableWidgetDisplay();
        QVERIFY(widget.item(9, 1));
        QVERIFY(!widget.item(10, 1));
    }
};

QTEST_MAIN(TestDataTable)
#include "tst_data_table.moc"
