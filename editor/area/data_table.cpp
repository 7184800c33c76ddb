#include "data_table.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

namespace {
constexpr int RowHeight = 22;
}

DATA_TABLE::DATA_TABLE(ScanDataBuffers* scanData, QTableWidget* tableWidget)
    : QTableWidget(nullptr), scanData(scanData), tableWidget(tableWidget) {
    InitDataTable();
    refillTimer.setSingleShot(true);
    refillTimer.setInterval(0);
    connect(&refillTimer, &QTimer::timeout, this, &DATA_TABLE::Refill);
    tableWidget->installEventFilter(this);
    tableWidget->viewport()->installEventFilter(this);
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
    if (scanData->connType == CONNECT_ETHERNET && !EthernetSweepsAreListed()) return;
    valuesPending = true;
    if (Seen()) refillTimer.start();
}

// A dock behind another one's tab stays visible to Qt, moved out of the window: only a table
// with some of its cells on screen is seen (the viewport has no widgets over it).
bool DATA_TABLE::Seen() const { return !tableWidget->viewport()->visibleRegion().isEmpty(); }

// A table that comes into view lists what came while it was out of it: at once when its dock
// opens, and on its first paint where it came otherwise (its tab chosen).
bool DATA_TABLE::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tableWidget && event->type() == QEvent::Show) {
        Refill();
    } else if (watched == tableWidget->viewport() && event->type() == QEvent::Paint &&
               valuesPending) {
        refillTimer.start();
    }
    return false;
}

// One pass over what the table lists, while it is seen and something new came.
void DATA_TABLE::Refill() {
    if (!valuesPending || !Seen()) return;
    valuesPending = false;
    if (scanData->connType == CONNECT_ETHERNET) {
        ShowEthernetScan();
    } else {
        ShowSerialScan();
    }
    emit Refilled();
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
        SetCellText(row, 1, QString::number(distance[row]));
        SetCellText(row, 2, QString::number(intensity[row]));
    }
}

// The cell's item stays: a text it already shows changes nothing.
void DATA_TABLE::SetCellText(int row, int column, const QString& text) {
    if (QTableWidgetItem* item = tableWidget->item(row, column)) {
        item->setText(text);
    } else {
        tableWidget->setItem(row, column, new QTableWidgetItem(text));
    }
}
