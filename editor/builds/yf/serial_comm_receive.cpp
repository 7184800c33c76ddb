#include "cloud_scan.h"
#include "serial_comm.h"

// The receive routine and the Cloud frames of the YF line.

// Every parser whose tag is in the buffer runs on every arrival, the scan parser third; only
// then is a buffer beyond the bound emptied, partial frames and all.
void SERIAL_COMM::ReceiveBytes(const QByteArray& bytes) {
    rxBuffer.append(bytes);
    const auto run = [this](ReplyTag tag, void (SERIAL_COMM::*parse)(QByteArray&)) {
        if (replyTags.Find(rxBuffer, tag) >= 0) (this->*parse)(rxBuffer);
    };
    run(REPLY_RBOOT, &SERIAL_COMM::ParseRebootReply);
    run(REPLY_RPRDA, &SERIAL_COMM::ParseReadProductReply);
    run(OnEthernet() ? REPLY_CLOUD : REPLY_RSCAN, &SERIAL_COMM::ParseScanReply);
    run(REPLY_RSTRE, &SERIAL_COMM::ParseReadStrengthReply);
    run(REPLY_RAREA, &SERIAL_COMM::ParseReadAreaReply);
    run(REPLY_WAREA, &SERIAL_COMM::ParseWriteAreaReply);
    run(REPLY_RPARA, &SERIAL_COMM::ParseReadParaReply);
    run(REPLY_WPARA, &SERIAL_COMM::ParseWriteParaReply);
    run(REPLY_RCASE, &SERIAL_COMM::ParseReadCaseReply);
    run(REPLY_WCASE, &SERIAL_COMM::ParseWriteCaseReply);
    run(REPLY_WSIMU, &SERIAL_COMM::ParseWriteSimuReply);
    if (rxBuffer.size() > ReceiveBufferBound) CutBackReceiveBuffer();
}

void SERIAL_COMM::CloseSerialPortSlots() {
    rxBuffer.clear();
    replyTags.Reset();
    CloudScan::ClearCloud(scanBuffers);
}

// The Cloud frames have no resynchronisation point to keep: the whole buffer goes.
void SERIAL_COMM::CutBackReceiveBuffer() {
    rxBuffer.clear();
    replyTags.Reset();
}

// Under load one read brings several frames; all of them are taken, or a backlog would
// grow until the bound empties the buffer. The stream answers no request: the time-out,
// the retries and the pending request stay as they are.
void SERIAL_COMM::ParseEthernetScan(QByteArray& buffer) {
    const int before = buffer.size();
    const int sweeps = CloudScan::TakeCloudFrames(buffer, scanBuffers, maxRange);
    if (buffer.size() != before) replyTags.Reset();  // frames left from anywhere in it
    for (int k = 0; k < sweeps; ++k) {
        emit ReceiveScanfData();
        emit ReceiveIntensityData();
    }
}
