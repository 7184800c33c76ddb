#pragma once

#include <QHostAddress>

#include "single_socket_ethnertsetting.h"

// The navigation build's Ethernet dialog. A found scanner goes on with the local address
// of the socket that found it: the main window connects from that address.
class EthnertSetting : public SingleSocketEthnertSetting {
    Q_OBJECT

public:
    explicit EthnertSetting(QWidget* parent = nullptr);

signals:
    void OpenEthernetSignal(QString address, QHostAddress localAddress);

protected:
    void HandOverEthernet(const QString& address, const QHostAddress& localAddress) override;
};
