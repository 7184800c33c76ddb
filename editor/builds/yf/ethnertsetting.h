#pragma once

#include "single_socket_ethnertsetting.h"

// The YF build's Ethernet dialog: the navigation build's discovery, but a found scanner
// goes on by its address alone.
class EthnertSetting : public SingleSocketEthnertSetting {
    Q_OBJECT

public:
    explicit EthnertSetting(QWidget* parent = nullptr);

signals:
    void OpenEthernetSignal(QString address);

protected:
    void HandOverEthernet(const QString& address, const QHostAddress& localAddress) override;
};
