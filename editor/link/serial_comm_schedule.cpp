#include "serial_comm.h"

// One order of the requests for every line, a plain table built once; each goes only while the
// link is idle, a transfer's stream stop first. A
// request that must wait for the replies still owed to earlier sends of its kind holds back the
// ones after it, outside a transfer not the polls, so the user's requests and a transfer's
// steps go out in their order. A line without an LED display never flags the LED request, one
// without a sensor-control record never the "SCtrl" request.
const QVector<SERIAL_COMM::ScheduledRequest>& SERIAL_COMM::Schedule() {
    static const QVector<ScheduledRequest> requests = {
        {&RequestFlags::streamStopRequest, &SERIAL_COMM::ServeStreamStop, CMD_NONE},
        {&RequestFlags::rebootRequest, &SERIAL_COMM::SendRebootCmd, CMD_RBOOT},
        {&RequestFlags::readAreaRequest, &SERIAL_COMM::SendReadAreaCmd, CMD_RAREA},
        {&RequestFlags::writeAreaRequest, &SERIAL_COMM::SendWriteAreaCmd, CMD_WAREA},
        {&RequestFlags::readCaseRequest, &SERIAL_COMM::SendReadCaseCmd, CMD_RCASE},
        {&RequestFlags::writeCaseRequest, &SERIAL_COMM::SendWriteCaseCmd, CMD_WCASE},
        {&RequestFlags::infoRequest, &SERIAL_COMM::SendReadProductCmd, CMD_RPRDA},
        {&RequestFlags::readParaRequest, &SERIAL_COMM::SendReadParaCmd, CMD_RPARA},
        {&RequestFlags::ledRequest, &SERIAL_COMM::SendWriteLedCmd, CMD_WLEDP},
        {&RequestFlags::writeParaRequest, &SERIAL_COMM::SendWriteParaCmd, CMD_WPARA},
        {&RequestFlags::simulationRequest, &SERIAL_COMM::SendWriteSimuCmd, CMD_WSIMU},
        {&RequestFlags::controlRequest, &SERIAL_COMM::SendSensorCtrlCmd, CMD_SCTRL},
        {&RequestFlags::scanRequest, &SERIAL_COMM::SendScanRequest, CMD_RSCAN},
        {&RequestFlags::intensityRequest, &SERIAL_COMM::ServeIntensityRequest, CMD_RSTRE},
    };
    return requests;
}
