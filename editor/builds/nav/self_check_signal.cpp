/*
 * Decodes a "WSimu" reply and emits its navigation fields in SelfCheckStatus's order.
 */
#include "self_check_signal.h"

#include "scanner_frames.h"

void SelfCheckSignal::AnnounceSelfCheck(const QByteArray& simuReply) {
    const NavSimuReply r = DecodeNavSimuReply(simuReply);
    emit SelfCheckStatus(r.ethernetErrors, r.motorSpeed, r.temperature, r.sendVoltage,
                         r.receiveVoltage);
}
