#include "cloud_scan.h"
#include "serial_comm.h"
#include "yf_frames.h"

using namespace ScannerFrame;

// What the YF line changes in the link: no sensor-control record and no "SCtrl" request, and
// the Cloud frames on Ethernet.

SERIAL_COMM::SERIAL_COMM(QSerialPort* serialPort, ScanDataBuffers* scanBuffers,
                         AreaCaseData* areaData, SENSOR_PARA* sensorPara, QTcpSocket* tcpSocket,
                         QUdpSocket* udpSocket, LinkProgress* progress,
                         const LedDisplaySource* ledDisplay)
    : SERIAL_COMM(Parts{serialPort, scanBuffers, areaData, sensorPara, tcpSocket, udpSocket,
                        progress, ledDisplay}) {}

FrameKind SERIAL_COMM::EthernetScanKind() { return CloudScan::CloudFrameKind(); }

// The line has no sensor-control record: no reply of its own.
QVector<SERIAL_COMM::ReplyParser> SERIAL_COMM::LineReplyParsers() { return {}; }

void SERIAL_COMM::ReadSimulationTime() { flags.simulationRequest = true; }

// The line has no sensor-control record: there is nothing to send.
void SERIAL_COMM::SendSensorCtrlCmd() {}

// The scanner has no LED display.
bool SERIAL_COMM::ScannerHasLedDisplay() { return false; }

// Opening or saving a project stops the time-out but leaves the retry count: only closing
// the link ends it.
bool SERIAL_COMM::StopOverTimerKeepsRetries() { return true; }

void SERIAL_COMM::CloseSerialPortSlots() {
    reader.Clear();
    CloudScan::ClearCloud(scanBuffers);
}

// The stream answers no request: the time-out, the retries and the pending request stay as
// they are. A frame with more than the receive bound behind it is not drawn: the newer sweeps
// behind it would draw over it at once.
void SERIAL_COMM::ParseEthernetScan(const ReadFrame& frame) {
    if (Fresh(frame) && CloudScan::ReadCloudFrame(frame.bytes, scanBuffers, maxRange))
        AnnounceSweep();
}
