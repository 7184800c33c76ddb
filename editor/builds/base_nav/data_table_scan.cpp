#include "data_table.h"

// The KRVX stream fills the view's rings only: the table keeps listing the polled serial
// scan, which no sweep changes.
void DATA_TABLE::ShowEthernetScan() { ShowSerialScan(); }

bool DATA_TABLE::EthernetSweepsAreListed() const { return false; }
