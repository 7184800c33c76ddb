/*
 * Keeps six table widgets in step with the current case's points: for each output, one table shows
 * them as X and Y in millimetres and one as distance and angle. Filling a table disconnects its
 * itemChanged slot, so only user edits reach EditCell. EditCell hands the cell to the matching
 * Cartesian or polar editor, refills both tables of that output and emits CoordTableEditSignal.
 * Delete key presses, caught by the event filter, ask DeletePolygonPoint to remove the current
 * row's point and refill on success.
 */
#include "coord_table.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

#include "coordinate_conversions.h"
#include "point_table_edits.h"

namespace {

using EditSlot = void (COORD_TABLE::*)(QTableWidgetItem*);

// Six significant digits, so a distance of 1234.5678 shows as 1234.57.
QString PolarNumber(double value) { return QString::number(value, 'g', 6); }

void SetRow(QTableWidget* table, int row, const QString& first, const QString& second) {
    // Row numbers start at 1 while rows start at 0.
    table->setItem(row, COLUMN_NUMBER, new QTableWidgetItem(QString::number(row + 1)));
    table->setItem(row, COLUMN_FIRST, new QTableWidgetItem(first));
    table->setItem(row, COLUMN_SECOND, new QTableWidgetItem(second));
}

}  // namespace

COORD_TABLE::COORD_TABLE(AreaCaseData* areaData, QTableWidget* CoordTableWidgetOut1,
                         QTableWidget* CoordTableWidgetOut2, QTableWidget* CoordTableWidgetOut3,
                         QTableWidget* PolarTableWidgeOut1, QTableWidget* PolarTableWidgeOut2,
                         QTableWidget* PolarTableWidgeOut3)
    : QTableWidget(nullptr), areaData(areaData), tables{CoordTableWidgetOut1, CoordTableWidgetOut2,
                                                        CoordTableWidgetOut3, PolarTableWidgeOut1,
                                                        PolarTableWidgeOut2,  PolarTableWidgeOut3} {
    for (int table = 0; table < TableCount; ++table) InitTable(table);
    // The filter sees every key press on the tables before they do.
    for (QTableWidget* table : tables) table->installEventFilter(this);
}

void COORD_TABLE::InitTable(int table) {
    QTableWidget* widget = tables[table];
    widget->setRowCount(1);
    widget->setColumnCount(3);
    widget->setHorizontalHeaderLabels(IsPolar(table)
                                          ? QStringList{"点数", "距离[mm]", "角度[deg]"}
                                          : QStringList{"点数", "X坐标[mm]", "Y坐标[mm]"});
    widget->horizontalHeader()->setDefaultAlignment(Qt::AlignJustify);
    SetRow(widget, 0, "0", "0");
    widget->horizontalHeader()->setStretchLastSection(true);
    widget->setSelectionBehavior(QAbstractItemView::SelectRows);
    widget->verticalHeader()->setVisible(false);
    widget->setColumnWidth(COLUMN_NUMBER, 40);
    widget->setColumnWidth(COLUMN_FIRST, 80);
    // Connected only after the placeholder row is set, so filling it is not taken for an edit.
    ConnectEdits(table, true);
}

void COORD_TABLE::ConnectEdits(int table, bool connected) {
    // Indexed like tables, so each widget's itemChanged reaches the slot that passes its own index
    // to EditCell.
    static const EditSlot editSlots[TableCount] = {
        &COORD_TABLE::CoordTable1EditSlots, &COORD_TABLE::CoordTable2EditSlots,
        &COORD_TABLE::CoordTable3EditSlots, &COORD_TABLE::PolarTable1EditSlots,
        &COORD_TABLE::PolarTable2EditSlots, &COORD_TABLE::PolarTable3EditSlots};
    // Each connect adds a further connection, so DisplayTable pairs every connect with a
    // disconnect to keep one slot call per edit.
    if (connected)
        connect(tables[table], &QTableWidget::itemChanged, this, editSlots[table]);
    else
        disconnect(tables[table], &QTableWidget::itemChanged, this, editSlots[table]);
}

// Filling the cells is no edit: the table's edit slot is disconnected meanwhile.
void COORD_TABLE::DisplayTable(int table) {
    QTableWidget* widget = tables[table];
    ConnectEdits(table, false);
    const AreaCaseRecord& area = areaData->current();
    const int output = OutputOf(table);
    const QList<QPoint>& points = area.points(output);
    widget->setRowCount(points.size());
    for (int row = 0; row < points.size(); ++row) {
        const int32_t x = points[row].x(), y = points[row].y();
        if (IsPolar(table)) {
            float r = 0, th = 0;
            // CartesianToPolar gives the angle in radians; RadToDeg turns it into the degrees the
            // header names.
            CartesianToPolar(&x, &y, &r, &th);
            SetRow(widget, row, PolarNumber(r), PolarNumber(static_cast<double>(RadToDeg) * th));
        } else {
            SetRow(widget, row, QString::number(x), QString::number(y));
        }
    }
    // Only a polygon table gets one row past its points, filled with 0, 0.
    if (area.shape(output) == SHAPE_POLYGON) {
        widget->setRowCount(points.size() + 1);
        SetRow(widget, points.size(), "0", "0");
    }
    ConnectEdits(table, true);
}

void COORD_TABLE::DisplayOutput(int output) {
    DisplayTable(output);
    // Both views of one output are refilled, so an edit in the Cartesian table shows at once in
    // the polar one and the other way round.
    DisplayTable(output + AreaCaseRecord::OutputCount);
}

void COORD_TABLE::CoordTableWidgeUpdate() {
    for (int table = 0; table < TableCount; ++table) DisplayTable(table);
}

// The item is replaced by the refill, so everything is read from it first.
void COORD_TABLE::EditCell(int table, QTableWidgetItem* item) {
    AreaCaseRecord& area = areaData->current();
    const int output = OutputOf(table);
    if (IsPolar(table))
        EditPolarCell(area, output, item->row(), item->column(), item->text());
    else
        EditXYCell(area, output, item->row(), item->column(), item->text());
    DisplayOutput(output);
    emit CoordTableEditSignal();
}

void COORD_TABLE::CoordTable1EditSlots(QTableWidgetItem* item) { EditCell(0, item); }
void COORD_TABLE::CoordTable2EditSlots(QTableWidgetItem* item) { EditCell(1, item); }
void COORD_TABLE::CoordTable3EditSlots(QTableWidgetItem* item) { EditCell(2, item); }
void COORD_TABLE::PolarTable1EditSlots(QTableWidgetItem* item) { EditCell(3, item); }
void COORD_TABLE::PolarTable2EditSlots(QTableWidgetItem* item) { EditCell(4, item); }
void COORD_TABLE::PolarTable3EditSlots(QTableWidgetItem* item) { EditCell(5, item); }

void COORD_TABLE::DeletePoint(int table) {
    const int output = OutputOf(table);
    // currentRow is -1 when no row is current; when DeletePolygonPoint reports no change, nothing
    // is refilled or emitted.
    if (!DeletePolygonPoint(areaData->current(), output, tables[table]->currentRow())) return;
    DisplayOutput(output);
    emit CoordTableEditSignal();
}

// The tables react to no key but Delete; keys typed into an open cell editor go to the editor.
bool COORD_TABLE::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QTableWidget::eventFilter(watched, event);
    // A watched object not among the tables gives TableCount, which fails the check below.
    const int table = int(std::find(tables.begin(), tables.end(), watched) - tables.begin());
    if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && table < TableCount)
        DeletePoint(table);
    // Returning true consumes the press, so the table's own key handling, arrow keys included,
    // never runs.
    return true;
}
