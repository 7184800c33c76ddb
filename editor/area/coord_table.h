#pragma once

#include <QTableWidget>
#include <array>

#include "area_case_data.h"

// The X/Y and distance/angle point tables of the current case's three outputs. Never shown
// itself: it fills the form's six table widgets, writes cell edits back into the case under
// the shape rules, and announces every edit with CoordTableEditSignal.
class COORD_TABLE : public QTableWidget {
    Q_OBJECT
public:
    COORD_TABLE(AreaCaseData* areaData, QTableWidget* CoordTableWidgetOut1,
                QTableWidget* CoordTableWidgetOut2, QTableWidget* CoordTableWidgetOut3,
                QTableWidget* PolarTableWidgeOut1, QTableWidget* PolarTableWidgeOut2,
                QTableWidget* PolarTableWidgeOut3);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void CoordTableEditSignal();

public slots:
    void CoordTableWidgeUpdate();
    void CoordTable1EditSlots(QTableWidgetItem* item);
    void CoordTable2EditSlots(QTableWidgetItem* item);
    void CoordTable3EditSlots(QTableWidgetItem* item);
    void PolarTable1EditSlots(QTableWidgetItem* item);
    void PolarTable2EditSlots(QTableWidgetItem* item);
    void PolarTable3EditSlots(QTableWidgetItem* item);

private:
    // Tables 0..2 are the X/Y tables of outputs 1..3, tables 3..5 their distance/angle tables.
    static constexpr int TableCount = 6;
    static int OutputOf(int table) { return table % AreaCaseRecord::OutputCount; }
    static bool IsPolar(int table) { return table >= AreaCaseRecord::OutputCount; }

    void InitTable(int table);
    void ConnectEdits(int table, bool connected);
    void DisplayTable(int table);
    void DisplayOutput(int output);
    void EditCell(int table, QTableWidgetItem* item);
    void DeletePoint(int table);

    AreaCaseData* areaData;
    std::array<QTableWidget*, TableCount> tables;
};
