#pragma once

#include <QTableWidget>
#include <QTimer>

#include "scan_data_buffers.h"

// The last scan as numbers: step, distance and intensity. Never shown itself: it fills the
// form's table widget, and only while that is seen.
class DATA_TABLE : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int RowCount = 540;

    DATA_TABLE(ScanDataBuffers* scanData, QTableWidget* tableWidget);

public slots:
    // The link has new scan values: the table lists them once the event loop is back, or
    // when it next comes into view.
    void DataTableWidgetDisplay();

signals:
    // A pass over what the table lists has ended; repeated texts change no cell, so only
    // this tells how often the table was refilled.
    void Refilled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitDataTable();
    bool Seen() const;
    void Refill();
    void SetRows(int rows);
    void ShowSerialScan();
    void ShowValues(int rows, const QVector<uint16_t>& distance,
                    const QVector<uint16_t>& intensity);
    void SetCellText(int row, int column, const QString& text);
    // What the table lists on Ethernet, and whether a sweep there changes it; each line
    // defines them (data_table_scan.cpp).
    void ShowEthernetScan();
    bool EthernetSweepsAreListed() const;
    void FitColumnsToHeaders();

    ScanDataBuffers* scanData;
    QTableWidget* tableWidget;
    bool valuesPending = false;  // values came that the table does not list yet
    // A sweep signals its distances and its intensities: one refill serves both.
    QTimer refillTimer;
};
