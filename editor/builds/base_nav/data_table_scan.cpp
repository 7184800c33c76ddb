#include "data_table.h"

// The KRVX stream fills the view's rings only: the table keeps listing the polled serial scan.
void DATA_TABLE::ShowEthernetScan() { ShowSerialScan(); }
