#pragma once

#include <QTableWidget>

#include "scan_data_buffers.h"

// The last scan as numbers: step, distance and intensity. Never shown itself: it fills the
// form's table widget.
class DATA_TABLE : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int RowCount = 540;

    DATA_TABLE(ScanDataBuffers* scanData, QTableWidget* tableWidget);

public slots:
    void DataTableWidgetDisplay();

private:
    void InitDataTable();
    void SetRows(int rows);
    void ShowSerialScan();
    void ShowValues(int rows, const QVector<uint16_t>& distance,
                    const QVector<uint16_t>& intensity);
    // What the table lists on Ethernet; each line defines it (data_table_scan.cpp).
    void ShowEthernetScan();
    void FitColumnsToHeaders();

    ScanDataBuffers* scanData;
    QTableWidget* tableWidget;
};
