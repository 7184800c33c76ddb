/*
 * Re-emits a found scanner's address with its socket's local address as OpenEthernetSignal.
 */
#include "create.h"

Create::Create(QWidget* parent) : SingleSocketCreate(parent) {}

void Create::HandOverEthernet(const QString& address, const QHostAddress& localAddress) {
    emit OpenEthernetSignal(address, localAddress);
}
