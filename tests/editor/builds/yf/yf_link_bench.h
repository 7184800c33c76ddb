#pragma once

#include <QMap>

#include "link_bench.h"
#include "yf_scanner_emulator.h"

// The YF line: its link has no sensor-control record and no LED display; its scanner keeps
// its replies as bytes.
template <>
struct LinkLine<YfScannerEmulator> {
    std::unique_ptr<SERIAL_COMM> MakeLink(LinkBench<YfScannerEmulator>& bench);
    // The scanner answers with `cases` as its 64 chunks and its case record.
    static void HoldAreas(YfScannerEmulator& scanner, const QList<AreaCaseRecord>& cases);
    // The scanner answers with `words` (index to word) in its parameter reply.
    static void HoldParameterWords(YfScannerEmulator& scanner, const QMap<int, int>& words);
    static int ParameterWord(const YfScannerEmulator& scanner, int index);
};
