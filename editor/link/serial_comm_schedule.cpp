#include "serial_comm.h"

// One order of the requests for every line, a plain table built once. The area transfers and
// the LED request see to a busy link themselves; a transfer's stream stop goes first. A
// request that must wait for the replies still owed to earlier sends of its kind holds back the
// ones after it, outside a transfer not the polls, so the user's requests and a transfer's
// steps go out in their order. A line without an LED display never flags the LED request, one without a
// sensor-control record never the "SCtrl" request.
const QVector<SERIAL_COMM::ScheduledRequest>& SERIAL_COMM::Schedule() {
    static const QVector<ScheduledRequest> requests = {
        {&RequestFlags::streamStopRequest, &SERIAL_COMM::ServeStreamStop, true, CMD_NONE},
        {&RequestFlags::rebootRequest, &SERIAL_COMM::SendRebootCmd, true, CMD_RBOOT},
        {&RequestFlags::readAreaRequest, &SERIAL_COMM::SendReadAreaCmd, false, CMD_RAREA},
        {&RequestFlags::writeAreaRequest, &SERIAL_COMM::SendWriteAreaCmd, false, CMD_WAREA},
        {&RequestFlags::readCaseRequest, &SERIAL_COMM::SendReadCaseCmd, true, CMD_RCASE},
        {&RequestFlags::writeCaseRequest, &SERIAL_COMM::SendWriteCaseCmd, true, CMD_WCASE},
        {&RequestFlags::infoRequest, &SERIAL_COMM::SendReadProductCmd, true, CMD_RPRDA},
        {&RequestFlags::readParaRequest, &SERIAL_COMM::SendReadParaCmd, true, CMD_RPARA},
        {&RequestFlags::ledRequest, &SERIAL_COMM::SendWriteLedCmd, false, CMD_WLEDP},
        {&RequestFlags::writeParaRequest, &SERIAL_COMM::SendWriteParaCmd, true, CMD_WPARA},
        {&RequestFlags::simulationRequest, &SERIAL_COMM::SendWriteSimuCmd, true, CMD_WSIMU},
        {&RequestFlags::controlRequest, &SERIAL_COMM::SendSensorCtrlCmd, true, CMD_SCTRL},
        {&RequestFlags::scanRequest, &SERIAL_COMM::SendScanRequest, true, CMD_RSCAN},
        {&RequestFlags::intensityRequest, &SERIAL_COMM::ServeIntensityRequest, false, CMD_RSTRE},
    };
    return requests;
}
