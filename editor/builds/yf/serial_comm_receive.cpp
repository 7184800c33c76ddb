#include "cloud_scan.h"
#include "serial_comm.h"

// The receive routine and the Cloud frames of the YF line.

// Every parser runs on every arrival, the scan parser third; only then is a buffer beyond
// the bound emptied, partial frames and all.
void SERIAL_COMM::ReceiveBytes(const QByteArray& bytes) {
    rxBuffer.append(bytes);
    ParseRebootReply(rxBuffer);
    ParseReadProductReply(rxBuffer);
    ParseScanReply(rxBuffer);
    ParseReadStrengthReply(rxBuffer);
    ParseReadAreaReply(rxBuffer);
    ParseWriteAreaReply(rxBuffer);
    ParseReadParaReply(rxBuffer);
    ParseWriteParaReply(rxBuffer);
    ParseReadCaseReply(rxBuffer);
    ParseWriteCaseReply(rxBuffer);
    ParseWriteSimuReply(rxBuffer);
    if (rxBuffer.size() > ReceiveBufferBound) rxBuffer.clear();
}

void SERIAL_COMM::CloseSerialPortSlots() {
    rxBuffer.clear();
    CloudScan::ClearCloud(scanBuffers);
}

// Under load one read brings several frames; all of them are taken, or a backlog would
// grow until the bound empties the buffer. The stream answers no request: the time-out,
// the retries and the pending request stay as they are.
void SERIAL_COMM::ParseEthernetScan(QByteArray& buffer) {
    const int sweeps = CloudScan::TakeCloudFrames(buffer, scanBuffers, maxRange);
    for (int k = 0; k < sweeps; ++k) {
        emit ReceiveScanfData();
        emit ReceiveIntensityData();
    }
}
