/*
 * Builds a link for the base and navigation lines from the bench's devices plus this line's
 * control record and LED display, and sets or reads what the emulated scanner holds. The parameter
 * helpers pick the navigation record when the emulator plays that line, else the base record.
 */
#include "scanner_link_bench.h"

std::unique_ptr<SERIAL_COMM> LinkLine<ScannerEmulator>::MakeLink(LinkBench<ScannerEmulator>& b) {
    return std::make_unique<SERIAL_COMM>(&b.serialPort, &b.scan, &b.areas, &b.para, &control,
                                         &b.tcpSocket, &b.udpSocket, b.progress, &led);
}

void LinkLine<ScannerEmulator>::HoldAreas(ScannerEmulator& scanner,
                                          const QList<AreaCaseRecord>& cases) {
    // Case c becomes chunk c, then the whole list becomes the case record.
    for (int c = 0; c < cases.size(); ++c) scanner.SetArea(c, cases[c]);
    scanner.SetCases(cases);
}

void LinkLine<ScannerEmulator>::HoldParameterWords(ScannerEmulator& scanner,
                                                   const QMap<int, int>& words) {
    for (auto w = words.begin(); w != words.end(); ++w) {
        // Navigation words are cast to 16 bits, so 70000 is held as 4464.
        if (scanner.Line() == ScannerLine::Nav)
            scanner.nav.parameters[w.key()] = static_cast<uint16_t>(w.value());
        else
            scanner.parameters.at(w.key()) = w.value();
    }
}

int LinkLine<ScannerEmulator>::ParameterWord(const ScannerEmulator& scanner, int index) {
    return scanner.Line() == ScannerLine::Nav ? scanner.nav.parameters[index]
                                              : scanner.parameters.at(index);
}
