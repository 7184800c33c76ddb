#pragma once
// The window of the build a test is compiled for (EDITOR_LINE_base, EDITOR_LINE_nav or
// EDITOR_LINE_yf) against the emulated scanner of that build's line.
#include "emulated_link_window.h"
#if defined(EDITOR_LINE_yf)
#include "yf_scanner_emulator.h"
using LineEmulator = YfScannerEmulator;
#else
#include "scanner_emulator.h"
using LineEmulator = ScannerEmulator;
#endif

struct LineLinkWindow : EmulatedLinkWindow<LineEmulator> {
    LineLinkWindow() {
#if defined(EDITOR_LINE_nav)
        emulator.SetLine(ScannerLine::Nav);
#endif
    }
};
