#include "serial_comm.h"

// One order of the requests for every line, a plain table built once; each goes only while the
// link is idle, a transfer's stream stop first. A request that must wait for the replies still
// owed to earlier sends of its kind holds back the ones after it, outside a transfer not the
// polls, so the user's requests and a transfer's steps go out in their order. A line without an
// LED display never flags the LED request, one without a sensor-control record never the
// "SCtrl" request. SendIfIdle finds its request here too and sends it plain, on any line: the
// scan request as "RScan", the intensity request, the stream stop ("RAuto" 0); "RAuto" 1, which
// the scheduler sends only for the scan request on Ethernet, has a row no flag asks for.
const QVector<SERIAL_COMM::ScheduledRequest>& SERIAL_COMM::Schedule() {
    static const QVector<ScheduledRequest> requests = {
        {&RequestFlags::streamStopRequest, &SERIAL_COMM::ServeStreamStop, CMD_NONE, IDLE_RAUTO_OFF,
         &SERIAL_COMM::SendAutoUploadOffCmd},
        {&RequestFlags::rebootRequest, &SERIAL_COMM::SendRebootCmd, CMD_RBOOT, IDLE_RBOOT},
        {&RequestFlags::readAreaRequest, &SERIAL_COMM::SendReadAreaCmd, CMD_RAREA},
        {&RequestFlags::writeAreaRequest, &SERIAL_COMM::SendWriteAreaCmd, CMD_WAREA},
        {&RequestFlags::readCaseRequest, &SERIAL_COMM::SendReadCaseCmd, CMD_RCASE, IDLE_RCASE},
        {&RequestFlags::writeCaseRequest, &SERIAL_COMM::SendWriteCaseCmd, CMD_WCASE, IDLE_WCASE},
        {&RequestFlags::infoRequest, &SERIAL_COMM::SendReadProductCmd, CMD_RPRDA, IDLE_RPRDA},
        {&RequestFlags::readParaRequest, &SERIAL_COMM::SendReadParaCmd, CMD_RPARA, IDLE_RPARA},
        {&RequestFlags::ledRequest, &SERIAL_COMM::SendWriteLedCmd, CMD_WLEDP},
        {&RequestFlags::writeParaRequest, &SERIAL_COMM::SendWriteParaCmd, CMD_WPARA, IDLE_WPARA},
        {&RequestFlags::simulationRequest, &SERIAL_COMM::SendWriteSimuCmd, CMD_WSIMU, IDLE_WSIMU},
        {&RequestFlags::controlRequest, &SERIAL_COMM::SendSensorCtrlCmd, CMD_SCTRL, IDLE_SCTRL},
        {&RequestFlags::scanRequest, &SERIAL_COMM::SendScanRequest, CMD_RSCAN, IDLE_RSCAN,
         &SERIAL_COMM::SendReadScanCmd},
        {&RequestFlags::intensityRequest, &SERIAL_COMM::ServeIntensityRequest, CMD_RSTRE,
         IDLE_RSTRE, &SERIAL_COMM::SendReadStrengthCmd},
        {nullptr, &SERIAL_COMM::SendAutoUploadOnCmd, CMD_NONE, IDLE_RAUTO_ON},
    };
    return requests;
}
