#include "yf_link_bench.h"

#include "area_frames.h"

std::unique_ptr<SERIAL_COMM> LinkLine<YfScannerEmulator>::MakeLink(
    LinkBench<YfScannerEmulator>& b) {
    return std::make_unique<SERIAL_COMM>(&b.serialPort, &b.scan, &b.areas, &b.para, &b.tcpSocket,
                                         &b.udpSocket, b.progress);
}

void LinkLine<YfScannerEmulator>::HoldAreas(YfScannerEmulator& scanner,
                                            const QList<AreaCaseRecord>& cases) {
    for (int c = 0; c < cases.size(); ++c)
        scanner.areaChunks[c] = EncodeAreaChunk(ScannerFrame::TagRArea, c, cases[c]);
    scanner.caseReply = EncodeCaseRecord(ScannerFrame::TagRCase, cases);
}

// All words at once: the scanner reads a first address word outside class C as 192.168, so
// a word set alone could change the one set before it.
void LinkLine<YfScannerEmulator>::HoldParameterWords(YfScannerEmulator& scanner,
                                                     const QMap<int, int>& words) {
    YfFrame::ParaFields fields = scanner.Parameters();
    for (auto w = words.begin(); w != words.end(); ++w) fields[w.key()] = w.value();
    scanner.SetParameters(fields);
}

int LinkLine<YfScannerEmulator>::ParameterWord(const YfScannerEmulator& scanner, int index) {
    return scanner.Parameters()[index];
}
