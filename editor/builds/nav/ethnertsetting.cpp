/*
 * Ethernet settings dialog of the navigation build; it re-emits an address and its socket's local
 * address as OpenEthernetSignal.
 */
#include "ethnertsetting.h"

EthnertSetting::EthnertSetting(QWidget* parent) : SingleSocketEthnertSetting(parent) {}

void EthnertSetting::HandOverEthernet(const QString& address, const QHostAddress& localAddress) {
    emit OpenEthernetSignal(address, localAddress);
}
