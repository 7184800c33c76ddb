/*
 * Decodes a self-check reply and announces its temperature, its motor speed and its three voltages
 * in one signal.
 */
#include "self_check_signal.h"

#include "scanner_frames.h"

void SelfCheckSignal::AnnounceSelfCheck(const QByteArray& simuReply) {
    const SimuReply r = DecodeSimuReply(simuReply);
    emit SelfCheckStatus(r.temperature, r.motorSpeed, r.driveVoltage, r.sendVoltage,
                         r.receiveVoltage);
}
