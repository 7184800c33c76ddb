#include "serial_comm.h"

using namespace ScannerFrame;

// The receive routine and the KRVX scan stream of the base and navigation scanner lines.

// The parsers run before the bound cuts the buffer back: bytes that start no reply stay in
// front until the bound, and the arrival that reaches it may complete a reply behind them.
void SERIAL_COMM::ReceiveBytes(const QByteArray& bytes) {
    rxBuffer.append(bytes);
    // A parser whose tag is nowhere in the buffer would take nothing: it is skipped.
    const auto run = [this](ReplyTag tag, void (SERIAL_COMM::*parse)(QByteArray&)) {
        if (replyTags.Find(rxBuffer, tag) >= 0) (this->*parse)(rxBuffer);
    };
    run(REPLY_RBOOT, &SERIAL_COMM::ParseRebootReply);
    run(REPLY_RPRDA, &SERIAL_COMM::ParseReadProductReply);
    run(REPLY_RSTRE, &SERIAL_COMM::ParseReadStrengthReply);
    run(REPLY_RAREA, &SERIAL_COMM::ParseReadAreaReply);
    run(REPLY_WAREA, &SERIAL_COMM::ParseWriteAreaReply);
    run(REPLY_RPARA, &SERIAL_COMM::ParseReadParaReply);
    run(REPLY_WPARA, &SERIAL_COMM::ParseWriteParaReply);
    if (EditorBuild::HasLedDisplay) run(REPLY_WLEDP, &SERIAL_COMM::ParseWriteLedReply);
    run(REPLY_RCASE, &SERIAL_COMM::ParseReadCaseReply);
    run(REPLY_WCASE, &SERIAL_COMM::ParseWriteCaseReply);
    run(REPLY_WSIMU, &SERIAL_COMM::ParseWriteSimuReply);
    run(REPLY_SCTRL, &SERIAL_COMM::ParseSensorCtrlReply);
    run(OnEthernet() ? REPLY_STREAM : REPLY_RSCAN, &SERIAL_COMM::ParseScanReply);
    if (rxBuffer.size() >= ReceiveBufferBound) CutBackReceiveBuffer();
}

void SERIAL_COMM::CloseSerialPortSlots() {
    rxBuffer.clear();
    replyTags.Reset();
    scanBuffers->ringIndex = 0;
    scanBuffers->sweepCount = 0;
}

// Keeps the buffer from the last stream magic on, or empties it. What is kept must be
// below the bound too: a frame that cannot complete inside the bound never will.
void SERIAL_COMM::CutBackReceiveBuffer() {
    replyTags.Reset();
    const int at = rxBuffer.lastIndexOf(StreamMagic);
    if (at < 0) {
        rxBuffer.clear();
        return;
    }
    rxBuffer.remove(0, at);
    if (rxBuffer.size() >= ReceiveBufferBound) rxBuffer.clear();
}

void SERIAL_COMM::ParseEthernetScan(QByteArray& buffer) {
    for (;;) {
        const int at = replyTags.Find(buffer, REPLY_STREAM);
        if (at < 0 || buffer.size() - at < StreamHeaderLength) return;
        const StreamFrameHeader header = DecodeStreamHeader(buffer.constData() + at);
        QByteArray frame;
        if (TakeFrame(buffer, REPLY_STREAM, header.length(), false, &frame) != FrameSearch::Found) {
            return;
        }
        if (PlaceStreamFrame(frame, header, maxRange, scanBuffers, &streamPlacement)) {
            emit ReceiveScanfData();
            emit ReceiveIntensityData();
        }
    }
}
