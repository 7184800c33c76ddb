#pragma once

#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include "data_table.h"

// Every cell's text, row by row; "-" for a cell without an item.
inline QStringList Cells(const QTableWidget& widget) {
    QStringList texts;
    for (int row = 0; row < widget.rowCount(); ++row)
        for (int column = 0; column < widget.columnCount(); ++column)
            texts << (widget.item(row, column) ? widget.item(row, column)->text() : "-");
    return texts;
}

inline QList<QTableWidgetItem*> Items(const QTableWidget& widget) {
    QList<QTableWidgetItem*> items;
    for (int row = 0; row < widget.rowCount(); ++row)
        for (int column = 0; column < widget.columnCount(); ++column)
            items << widget.item(row, column);
    return items;
}

// The form's table widget with the data table over it, counting what its model announces.
struct DataTableFixture {
    ScanDataBuffers scan;
    QTableWidget widget;
    DATA_TABLE table{&scan, &widget};
    QSignalSpy changed{widget.model(), &QAbstractItemModel::dataChanged};
    QSignalSpy inserted{widget.model(), &QAbstractItemModel::rowsInserted};
    QSignalSpy removed{widget.model(), &QAbstractItemModel::rowsRemoved};
    // A second pass over the same values changes no cell: the passes are counted apart.
    QSignalSpy refills{&table, &DATA_TABLE::Refilled};

    explicit DataTableFixture(bool shown = true) {
        if (shown) widget.show();
    }
    // The link announces the distances and then the intensities of one scan, as it does on
    // Ethernet, and the event loop runs.
    void Signal() {
        table.DataTableWidgetDisplay();
        table.DataTableWidgetDisplay();
        QCoreApplication::processEvents();
    }
    int Announced() const { return changed.size() + inserted.size() + removed.size(); }
    void ClearSpies() {
        changed.clear();
        inserted.clear();
        removed.clear();
        refills.clear();
    }
};
