#pragma once

#include <QHostAddress>

#include "single_socket_create.h"

// The navigation build's start dialog. A found scanner goes on with the local address of
// the socket that found it: the main window connects from that address.
class Create : public SingleSocketCreate {
    Q_OBJECT

public:
    explicit Create(QWidget* parent = nullptr);

signals:
    void OpenEthernetSignal(QString address, QHostAddress localAddress);

protected:
    void HandOverEthernet(const QString& address, const QHostAddress& localAddress) override;
};
