#include "data_table.h"

// The points of the last Cloud sweep, the ones the view draws, with the values measured.
void DATA_TABLE::ShowEthernetScan() {
    const int rows = qBound(0, scanData->sweepCount, ScanDataBuffers::CloudSize);
    SetRows(rows);
    ShowValues(rows, scanData->cloudDistance, scanData->cloudIntensity);
}

bool DATA_TABLE::EthernetSweepsAreListed() const { return true; }
