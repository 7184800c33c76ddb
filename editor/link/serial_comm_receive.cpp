#include "serial_comm.h"

using namespace ScannerFrame;

// The receive routine and the KRVX scan stream of the base scanner line.

namespace {
constexpr int SweepDegrees = 320;
constexpr int SweepEndAngle = 340;

uint16_t Limited(uint16_t value, int32_t maxRange) {
    return value > maxRange ? static_cast<uint16_t>(maxRange) : value;
}
}  // namespace

void SERIAL_COMM::ReceiveBytes(const QByteArray& bytes) {
    rxBuffer.append(bytes);
    if (rxBuffer.size() >= ReceiveBufferBound) {
        CutBackReceiveBuffer();
        return;
    }
    ParseRebootReply(rxBuffer);
    ParseReadProductReply(rxBuffer);
    ParseReadStrengthReply(rxBuffer);
    ParseReadAreaReply(rxBuffer);
    ParseWriteAreaReply(rxBuffer);
    ParseReadParaReply(rxBuffer);
    ParseWriteParaReply(rxBuffer);
    ParseReadCaseReply(rxBuffer);
    ParseWriteCaseReply(rxBuffer);
    ParseWriteSimuReply(rxBuffer);
    ParseSensorCtrlReply(rxBuffer);
    ParseScanReply(rxBuffer);
}

void SERIAL_COMM::CloseSerialPortSlots() {
    rxBuffer.clear();
    scanBuffers->ringIndex = 0;
    scanBuffers->sweepCount = 0;
}

// Keeps the buffer from the last stream magic on, or empties it. What is kept must be
// below the bound too: a frame that cannot complete inside the bound never will.
void SERIAL_COMM::CutBackReceiveBuffer() {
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
        const int at = buffer.indexOf(StreamMagic);
        if (at < 0 || buffer.size() - at < StreamHeaderLength) return;
        const StreamFrameHeader header = DecodeStreamHeader(buffer.constData() + at);
        if (buffer.size() - at < header.length()) return;
        const QByteArray frame = buffer.mid(at, header.length());
        buffer.remove(at, header.length());
        TakeStreamFrame(frame, header);
    }
}

// A frame without an angular span, or with more points than the rings have room for from
// the current position, is dropped whole; the sweep it belonged to cannot be announced.
void SERIAL_COMM::TakeStreamFrame(const QByteArray& frame, const StreamFrameHeader& header) {
    const int span = header.EndAngle - header.StartAngle;
    if (span == 0) return;
    const int points = header.pointCount();
    if (points > ScanDataBuffers::RingSize - scanBuffers->ringIndex) {
        scanBuffers->ringIndex = 0;
        return;
    }
    for (int j = 0; j < points; ++j) {
        const int i = scanBuffers->ringIndex;
        scanBuffers->ethDistance[i] = Limited(StreamPointDistance(frame.constData(), j), maxRange);
        scanBuffers->ethIntensity[i] =
            Limited(StreamPointIntensity(frame.constData(), j), maxRange);
        scanBuffers->ringIndex = i + 1 == ScanDataBuffers::RingSize ? 0 : i + 1;
    }
    const int ratio = header.FramePoints / span;
    if (ratio != streamRatio) {
        streamRestart = 1;
        streamRatio = ratio;
        scanBuffers->ringIndex = 0;
    }
    if (header.PointIndex != header.FramePoints || header.EndAngle != SweepEndAngle) return;
    if (streamRestart == 1) {
        streamRestart = 0;
        scanBuffers->ringIndex = 0;
        scanBuffers->sweepCount = 0;
    } else if (scanBuffers->ringIndex == ratio * SweepDegrees) {
        scanBuffers->sweepCount = scanBuffers->ringIndex;
        scanBuffers->ringIndex = 0;
        emit ReceiveScanfData();
        emit ReceiveIntensityData();
    } else {
        scanBuffers->ringIndex = 0;
        scanBuffers->sweepCount = 0;
    }
}
