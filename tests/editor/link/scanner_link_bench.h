#pragma once

#include <QMap>

#include "link_bench.h"
#include "scanner_emulator.h"

// The base and navigation lines: their links also carry the sensor-control record and the
// LED display; the emulator plays either line, as SetLine() chose.
template <>
struct LinkLine<ScannerEmulator> {
    SensorControlData control;
    HeldLedDisplay led;

    std::unique_ptr<SERIAL_COMM> MakeLink(LinkBench<ScannerEmulator>& bench);
    // The scanner holds `cases` as its 64 chunks and its case record.
    static void HoldAreas(ScannerEmulator& scanner, const QList<AreaCaseRecord>& cases);
    // The scanner holds `words` (index to word) in its parameter record.
    static void HoldParameterWords(ScannerEmulator& scanner, const QMap<int, int>& words);
    static int ParameterWord(const ScannerEmulator& scanner, int index);
};
