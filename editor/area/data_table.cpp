#include "data_table.h"

#include <QHeaderView>

namespace {
constexpr int RowHeight = 22;
}

DATA_TABLE::DATA_TABLE(ScanDataBuffers* scanData, QTableWidget* tableWidget)
    : QTableWidget(nullptr), scanData(scanData), tableWidget(tableWidget) {
    InitDataTable();
}

void DATA_TABLE::InitDataTable() {
    tableWidget->setRowCount(RowCount);
    tableWidget->setColumnCount(3);
    tableWidget->setHorizontalHeaderLabels({"角度", "距离[mm]", "反光强度"});
    tableWidget->horizontalHeader()->setDefaultAlignment(Qt::AlignJustify);
    // The style's minimum would otherwise win over the row height on larger fonts.
    tableWidget->verticalHeader()->setMinimumSectionSize(RowHeight);
    for (int row = 0; row < RowCount; ++row) {
        tableWidget->setRowHeight(row, RowHeight);
        tableWidget->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
    }
    tableWidget->horizontalHeader()->setStretchLastSection(true);
    tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget->verticalHeader()->setVisible(false);
    tableWidget->setColumnWidth(0, 40);
    tableWidget->setColumnWidth(1, 90);
}

void DATA_TABLE::DataTableWidgetDisplay() {
    const int rows = qMin(RowCount, qMin(scanData->distance.size(), scanData->intensity.size()));
    for (int row = 0; row < rows; ++row) {
        tableWidget->setItem(row, 1,
                             new QTableWidgetItem(QString::number(scanData->distance[row])));
        tableWidget->setItem(row, 2,
                             new QTableWidgetItem(QString::number(scanData->intensity[row])));
    }
}
