#include "serial_comm.h"

// The navigation scanner shows the dock's LED rows: a write-all sends them ("WLedp") between
// the cases and the parameters.
bool SERIAL_COMM::ScannerHasLedDisplay() { return true; }
