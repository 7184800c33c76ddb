#include "data_table.h"

#include <QHeaderView>
#include <QScrollBar>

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
    tableWidget->verticalHeader()->setDefaultSectionSize(RowHeight);  // rows a sweep adds
    for (int row = 0; row < RowCount; ++row) {
        tableWidget->setRowHeight(row, RowHeight);
        tableWidget->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
    }
    tableWidget->horizontalHeader()->setStretchLastSection(true);
    tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget->verticalHeader()->setVisible(false);
    FitColumnsToHeaders();
    // The language switch renames the headers.
    connect(tableWidget->model(), &QAbstractItemModel::headerDataChanged, this,
            &DATA_TABLE::FitColumnsToHeaders);
}

// The step and distance columns keep their widths unless a header needs more; the
// intensity column takes the rest, down to its header's width (a stretched last section
// keeps the last width it was given as its least). The table asks for the room of all three
// beside its scroll bar, so its dock never cuts a header, in either language.
void DATA_TABLE::FitColumnsToHeaders() {
    const QHeaderView* header = tableWidget->horizontalHeader();
    const int leastWidths[] = {40, 90, 0};
    int columns = 0;
    for (int column = 0; column < 3; ++column) {
        const int width = qMax(leastWidths[column], header->sectionSizeHint(column));
        tableWidget->setColumnWidth(column, width);
        columns += width;
    }
    tableWidget->setMinimumWidth(columns + tableWidget->verticalScrollBar()->sizeHint().width() +
                                 2 * tableWidget->frameWidth());
}

// Numbers the steps of rows that come new.
void DATA_TABLE::SetRows(int rows) {
    const int before = tableWidget->rowCount();
    if (rows == before) return;
    tableWidget->setRowCount(rows);
    for (int row = before; row < rows; ++row)
        tableWidget->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
}

void DATA_TABLE::DataTableWidgetDisplay() {
    if (scanData->connType == CONNECT_ETHERNET) {
        ShowEthernetScan();
    } else {
        ShowSerialScan();
    }
}

void DATA_TABLE::ShowSerialScan() {
    SetRows(RowCount);
    const int rows = qMin(RowCount, qMin(scanData->distance.size(), scanData->intensity.size()));
    ShowValues(rows, scanData->distance, scanData->intensity);
}

// Distance and intensity of the first `rows` entries.
void DATA_TABLE::ShowValues(int rows, const QVector<uint16_t>& distance,
                            const QVector<uint16_t>& intensity) {
    for (int row = 0; row < rows; ++row) {
        tableWidget->setItem(row, 1, new QTableWidgetItem(QString::number(distance[row])));
        tableWidget->setItem(row, 2, new QTableWidgetItem(QString::number(intensity[row])));
    }
}
