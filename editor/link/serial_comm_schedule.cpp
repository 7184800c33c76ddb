#include "serial_comm.h"

// One order of the requests for every line. The area transfers and the LED request see to a
// busy link themselves; a transfer's stream stop goes first. A line without an LED display
// has no LED request, one without a sensor-control record no "SCtrl" request.
const QVector<SERIAL_COMM::ScheduledRequest>& SERIAL_COMM::Schedule() {
    static const QVector<ScheduledRequest> requests = [] {
        QVector<ScheduledRequest> list = {
            {&RequestFlags::streamStopRequest, &SERIAL_COMM::ServeStreamStop, true},
            {&RequestFlags::rebootRequest, &SERIAL_COMM::SendRebootCmd, true},
            {&RequestFlags::readAreaRequest, &SERIAL_COMM::SendReadAreaCmd, false},
            {&RequestFlags::writeAreaRequest, &SERIAL_COMM::SendWriteAreaCmd, false},
            {&RequestFlags::readCaseRequest, &SERIAL_COMM::SendReadCaseCmd, true},
            {&RequestFlags::writeCaseRequest, &SERIAL_COMM::SendWriteCaseCmd, true},
            {&RequestFlags::infoRequest, &SERIAL_COMM::SendReadProductCmd, true},
            {&RequestFlags::readParaRequest, &SERIAL_COMM::SendReadParaCmd, true},
        };
        if (ScannerHasLedDisplay())
            list.append({&RequestFlags::ledRequest, &SERIAL_COMM::SendWriteLedCmd, false});
        list += {
            {&RequestFlags::writeParaRequest, &SERIAL_COMM::SendWriteParaCmd, true},
            {&RequestFlags::simulationRequest, &SERIAL_COMM::SendWriteSimuCmd, true},
        };
        if (EDITOR_SENSOR_CONTROL)
            list.append({&RequestFlags::controlRequest, &SERIAL_COMM::SendSensorCtrlCmd, true});
        list += {
            {&RequestFlags::scanRequest, &SERIAL_COMM::SendScanRequest, true},
            {&RequestFlags::intensityRequest, &SERIAL_COMM::ServeIntensityRequest, false},
        };
        return list;
    }();
    return requests;
}
