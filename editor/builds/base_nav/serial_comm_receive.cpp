#include "serial_comm.h"

using namespace ScannerFrame;

// What the base and navigation scanner lines change in the link: the sensor-control record
// and its "SCtrl" request, and the KRVX scan stream on Ethernet.

SERIAL_COMM::SERIAL_COMM(QSerialPort* serialPort, ScanDataBuffers* scanBuffers,
                         AreaCaseData* areaData, SENSOR_PARA* sensorPara,
                         SensorControlData* sensorControl, QTcpSocket* tcpSocket,
                         QUdpSocket* udpSocket, LinkProgress* progress,
                         const LedDisplaySource* ledDisplay)
    : SERIAL_COMM(Parts{serialPort, scanBuffers, areaData, sensorPara, tcpSocket, udpSocket,
                        progress, ledDisplay}) {
    this->sensorControl = sensorControl;
}

// A stream frame says its length in its header.
FrameKind SERIAL_COMM::EthernetScanKind() {
    return FrameKind{StreamMagic, 0, 0, false, [](const char* frame, int available) {
                         return available < StreamHeaderLength ? 0
                                                               : DecodeStreamHeader(frame).length();
                     }};
}

QVector<SERIAL_COMM::ReplyParser> SERIAL_COMM::LineReplyParsers() {
    return {{FrameKind::Fixed(TagSCtrl, SensorCtrlLength), &SERIAL_COMM::ParseSensorCtrlReply}};
}

// The scan settings go out with the simulation tick while the dock's scan group is on.
void SERIAL_COMM::ReadSimulationTime() {
    flags.simulationRequest = true;
    if (sensorControl && sensorControl->Enable) flags.controlRequest = true;
}

void SERIAL_COMM::SendSensorCtrlCmd() { SendRequest(EncodeSensorCtrl(*sensorControl), CMD_SCTRL); }

// Its answer ends it as every answer does, the time-out and the retry count with it: a count
// left running would cut the next request's resends short.
SERIAL_COMM::Ending SERIAL_COMM::ParseSensorCtrlReply(const ReadFrame&) {
    return Answers(CMD_SCTRL) ? Ending::Answered : Ending::None;
}

// Opening or saving a project stops the time-out and ends the retry count with it.
bool SERIAL_COMM::StopOverTimerKeepsRetries() { return false; }

void SERIAL_COMM::CloseSerialPortSlots() {
    reader.Clear();
    scanBuffers->ringIndex = 0;
    scanBuffers->sweepCount = 0;
}

// A frame with more than the receive bound behind it is not drawn: the newer sweeps behind it
// would draw over it at once.
void SERIAL_COMM::ParseEthernetScan(const ReadFrame& frame) {
    const StreamFrameHeader header = DecodeStreamHeader(frame.bytes.constData());
    if (Fresh(frame) &&
        PlaceStreamFrame(frame.bytes, header, maxRange, scanBuffers, &streamPlacement))
        AnnounceSweep();
}
