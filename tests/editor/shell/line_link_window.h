#pragma once
// The window of the build a test is compiled for (SCANNER_LINE_NAV, SCANNER_LINE_YF or the
// base) against the emulated scanner of that build's line.
#include "emulated_link_window.h"
#if defined(SCANNER_LINE_YF)
#include "yf_scanner_emulator.h"
using LineEmulator = YfScannerEmulator;
#else
#include "scanner_emulator.h"
using LineEmulator = ScannerEmulator;
#endif

struct LineLinkWindow : EmulatedLinkWindow<LineEmulator> {
    LineLinkWindow() {
#if defined(SCANNER_LINE_NAV)
        emulator.SetLine(ScannerLine::Nav);
#endif
    }
};
