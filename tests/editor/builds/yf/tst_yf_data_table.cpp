// The YF line's data table: on an Ethernet link it lists the Cloud sweep the view draws,
// on the serial link the polled scan, whichever came last setting the rows.
#include <QtTest>

#include "cloud_scan.h"
#include "data_table.h"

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
}  // namespace

class TestYfDataTable : public QObject {
    Q_OBJECT
private slots:
    void ethernetListsTheDrawnSweepAndSerialTheScan() {
        ScanDataBuffers scan;
        QTableWidget widget;
        DATA_TABLE table(&scan, &widget);
        scan.distance.fill(1);  // a serial scan from before the link changed
        scan.connType = CONNECT_ETHERNET;
        QByteArray received = SixPointSweep;
        QCOMPARE(CloudScan::TakeCloudFrames(received, &scan, Range), 1);

        table.DataTableWidgetDisplay();
        QCOMPARE(Column(widget, 0), QStringList({"1", "2", "3", "4", "5", "6"}));
        QCOMPARE(Column(widget, 1), QStringList({"1000", "2500", "1300", "3000", "800", "4095"}));
        QCOMPARE(Column(widget, 2), QStringList({"100", "7", "300", "20", "100", "65"}));

        scan.connType = CONNECT_SERIAL;
        scan.distance[539] = 77;
        table.DataTableWidgetDisplay();
        QCOMPARE(widget.rowCount(), DATA_TABLE::RowCount);
        QCOMPARE(widget.item(539, 0)->text(), QString("540"));
        QCOMPARE(widget.item(539, 1)->text(), QString("77"));
        QCOMPARE(widget.item(0, 1)->text(), QString("1"));
    }

    // Rows a sweep adds are as tall as the others.
    void addedRowsKeepTheRowHeight() {
        ScanDataBuffers scan;
        QTableWidget widget;
        DATA_TABLE table(&scan, &widget);
        scan.connType = CONNECT_ETHERNET;
        scan.sweepCount = 600;
        table.DataTableWidgetDisplay();
        QCOMPARE(widget.rowCount(), 600);
        QCOMPARE(widget.item(599, 0)->text(), QString("600"));
        QCOMPARE(widget.rowHeight(599), widget.rowHeight(0));
    }
};

QTEST_MAIN(TestYfDataTable)
#include "tst_yf_data_table.moc"
