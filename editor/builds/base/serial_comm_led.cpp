#include "serial_comm.h"

// The base scanner has no LED display: a write-all sends the cases and the parameters only,
// and no "WLedp" reply is looked for.
bool SERIAL_COMM::ScannerHasLedDisplay() { return false; }
