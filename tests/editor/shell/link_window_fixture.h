#pragma once

#include "emulated_link_window.h"
#include "scanner_emulator.h"

// The base and navigation windows against the emulator of their lines.
using LinkWindowFixture = EmulatedLinkWindow<ScannerEmulator>;
