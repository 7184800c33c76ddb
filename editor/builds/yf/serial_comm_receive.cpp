#include "cloud_scan.h"
#include "serial_comm.h"
#include "yf_frames.h"

using namespace ScannerFrame;

// What the YF line changes in the link: no sensor-control record and no "SCtrl" request, the
// scan parser third, and the Cloud frames on Ethernet.

SERIAL_COMM::SERIAL_COMM(QSerialPort* serialPort, ScanDataBuffers* scanBuffers,
                         AreaCaseData* areaData, SENSOR_PARA* sensorPara, QTcpSocket* tcpSocket,
                         QUdpSocket* udpSocket, LinkProgress* progress,
                         const LedDisplaySource* ledDisplay)
    : SERIAL_COMM(Parts{serialPort, scanBuffers, areaData, sensorPara, tcpSocket, udpSocket,
                        progress, ledDisplay}) {}

const char* const SERIAL_COMM::EthernetScanTag = YfFrame::TagCloud;

// Every parser whose tag is in the buffer runs on every arrival, the scan parser third.
const QVector<SERIAL_COMM::ReplyParser>& SERIAL_COMM::ReplyParsers() {
    static const QVector<ReplyParser> parsers = {
        {REPLY_RBOOT, REPLY_RBOOT, &SERIAL_COMM::ParseRebootReply},
        {REPLY_RPRDA, REPLY_RPRDA, &SERIAL_COMM::ParseReadProductReply},
        {REPLY_RSCAN, REPLY_ETHERNET_SCAN, &SERIAL_COMM::ParseScanReply},
        {REPLY_RSTRE, REPLY_RSTRE, &SERIAL_COMM::ParseReadStrengthReply},
        {REPLY_RAREA, REPLY_RAREA, &SERIAL_COMM::ParseReadAreaReply},
        {REPLY_WAREA, REPLY_WAREA, &SERIAL_COMM::ParseWriteAreaReply},
        {REPLY_RPARA, REPLY_RPARA, &SERIAL_COMM::ParseReadParaReply},
        {REPLY_WPARA, REPLY_WPARA, &SERIAL_COMM::ParseWriteParaReply},
        {REPLY_RCASE, REPLY_RCASE, &SERIAL_COMM::ParseReadCaseReply},
        {REPLY_WCASE, REPLY_WCASE, &SERIAL_COMM::ParseWriteCaseReply},
        {REPLY_WSIMU, REPLY_WSIMU, &SERIAL_COMM::ParseWriteSimuReply},
    };
    return parsers;
}

void SERIAL_COMM::ReadSimulationTime() { flags.simulationRequest = true; }

// The line has no sensor-control record: there is nothing to send, and no reply parser for it.
void SERIAL_COMM::SendSensorCtrlCmd() {}

// The scanner has no LED display.
bool SERIAL_COMM::ScannerHasLedDisplay() { return false; }

// Opening or saving a project stops the time-out but leaves the retry count: only closing
// the link ends it.
bool SERIAL_COMM::StopOverTimerKeepsRetries() { return true; }

void SERIAL_COMM::CloseSerialPortSlots() {
    rxBuffer.clear();
    replyTags.Reset();
    CloudScan::ClearCloud(scanBuffers);
}

// The Cloud frames have no resynchronisation point to keep: beyond the bound the whole
// buffer goes, partial frames and all.
void SERIAL_COMM::LimitReceiveBuffer() {
    if (rxBuffer.size() <= ReceiveBufferBound) return;
    rxBuffer.clear();
    replyTags.Reset();
}

// Under load one read brings several frames; all of them are taken, or a backlog would
// grow until the bound empties the buffer, those older than the bound unread. The stream
// answers no request: the time-out, the retries and the pending request stay as they are.
void SERIAL_COMM::ParseEthernetScan(QByteArray& buffer) {
    const int before = buffer.size();
    const int sweeps =
        CloudScan::TakeCloudFrames(buffer, scanBuffers, maxRange, ReceiveBufferBound);
    if (buffer.size() != before) replyTags.Reset();  // frames left from anywhere in it
    for (int k = 0; k < sweeps; ++k) {
        emit ReceiveScanfData();
        emit ReceiveIntensityData();
    }
}
