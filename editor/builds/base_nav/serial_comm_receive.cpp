#include "serial_comm.h"
#include "stream_pass.h"

using namespace ScannerFrame;

// What the base and navigation scanner lines change in the link: the sensor-control record
// and its "SCtrl" request, the order of the reply parsers, and the KRVX scan stream on
// Ethernet.

SERIAL_COMM::SERIAL_COMM(QSerialPort* serialPort, ScanDataBuffers* scanBuffers,
                         AreaCaseData* areaData, SENSOR_PARA* sensorPara,
                         SensorControlData* sensorControl, QTcpSocket* tcpSocket,
                         QUdpSocket* udpSocket, LinkProgress* progress,
                         const LedDisplaySource* ledDisplay)
    : SERIAL_COMM(Parts{serialPort, scanBuffers, areaData, sensorPara, tcpSocket, udpSocket,
                        progress, ledDisplay}) {
    this->sensorControl = sensorControl;
}

const char* const SERIAL_COMM::EthernetScanTag = StreamMagic;

// The scan parser runs last; the LED reply only on a line with an LED display.
const QVector<SERIAL_COMM::ReplyParser>& SERIAL_COMM::ReplyParsers() {
    static const QVector<ReplyParser> parsers = [] {
        QVector<ReplyParser> list = {
            {REPLY_RBOOT, REPLY_RBOOT, &SERIAL_COMM::ParseRebootReply},
            {REPLY_RPRDA, REPLY_RPRDA, &SERIAL_COMM::ParseReadProductReply},
            {REPLY_RSTRE, REPLY_RSTRE, &SERIAL_COMM::ParseReadStrengthReply},
            {REPLY_RAREA, REPLY_RAREA, &SERIAL_COMM::ParseReadAreaReply},
            {REPLY_WAREA, REPLY_WAREA, &SERIAL_COMM::ParseWriteAreaReply},
            {REPLY_RPARA, REPLY_RPARA, &SERIAL_COMM::ParseReadParaReply},
            {REPLY_WPARA, REPLY_WPARA, &SERIAL_COMM::ParseWriteParaReply},
        };
        if (ScannerHasLedDisplay())
            list.append({REPLY_WLEDP, REPLY_WLEDP, &SERIAL_COMM::ParseWriteLedReply});
        list += {
            {REPLY_RCASE, REPLY_RCASE, &SERIAL_COMM::ParseReadCaseReply},
            {REPLY_WCASE, REPLY_WCASE, &SERIAL_COMM::ParseWriteCaseReply},
            {REPLY_WSIMU, REPLY_WSIMU, &SERIAL_COMM::ParseWriteSimuReply},
            {REPLY_SCTRL, REPLY_SCTRL, &SERIAL_COMM::ParseSensorCtrlReply},
            {REPLY_RSCAN, REPLY_ETHERNET_SCAN, &SERIAL_COMM::ParseScanReply},
        };
        return list;
    }();
    return parsers;
}

// The scan settings go out with the simulation tick while the dock's scan group is on.
void SERIAL_COMM::ReadSimulationTime() {
    flags.simulationRequest = true;
    if (sensorControl && sensorControl->Enable) flags.controlRequest = true;
}

void SERIAL_COMM::SendSensorCtrlCmd() { SendRequest(EncodeSensorCtrl(*sensorControl), CMD_SCTRL); }

// Its answer ends it as every answer does, the time-out and the retry count with it: a count
// left running would cut the next request's resends short.
SERIAL_COMM::Ending SERIAL_COMM::ParseSensorCtrlReply(QByteArray& buffer) {
    QByteArray frame;
    if (!TakeAnswer(buffer, REPLY_SCTRL, SensorCtrlLength, CMD_SCTRL, &frame)) return Ending::None;
    return Ending::Answered;
}

// Opening or saving a project stops the time-out and ends the retry count with it.
bool SERIAL_COMM::StopOverTimerKeepsRetries() { return false; }

void SERIAL_COMM::CloseSerialPortSlots() {
    rxBuffer.clear();
    replyTags.Reset();
    scanBuffers->ringIndex = 0;
    scanBuffers->sweepCount = 0;
}

// At the bound the buffer keeps what follows the last stream magic, or empties. What is kept
// must be below the bound too: a frame that cannot complete inside the bound never will.
void SERIAL_COMM::LimitReceiveBuffer() {
    if (rxBuffer.size() < ReceiveBufferBound) return;
    replyTags.Reset();
    const int at = rxBuffer.lastIndexOf(StreamMagic);
    if (at < 0) {
        rxBuffer.clear();
        return;
    }
    rxBuffer.remove(0, at);
    if (rxBuffer.size() >= ReceiveBufferBound) rxBuffer.clear();
}

// Every complete frame is taken in one pass, a backlog beyond the receive bound unread
// (StreamPass); the sweeps it completed are announced once the buffer is whole again.
void SERIAL_COMM::ParseEthernetScan(QByteArray& buffer) {
    StreamPass pass(buffer, ReceiveBufferBound);
    int sweeps = 0;
    for (int at = replyTags.Find(buffer, REPLY_ETHERNET_SCAN);
         at >= 0 && buffer.size() - at >= StreamHeaderLength;
         at = buffer.indexOf(StreamMagic, at)) {
        const StreamFrameHeader header = DecodeStreamHeader(buffer.constData() + at);
        const int length = header.length();
        if (buffer.size() - at < length) break;
        const QByteArray frame = QByteArray::fromRawData(buffer.constData() + at, length);
        if (pass.Fresh(at) &&
            PlaceStreamFrame(frame, header, maxRange, scanBuffers, &streamPlacement))
            ++sweeps;
        pass.Cut(at, length);
        at += length;
    }
    if (pass.Finish()) replyTags.Reset();
    for (int k = 0; k < sweeps; ++k) {
        emit ReceiveScanfData();
        emit ReceiveIntensityData();
    }
}
