#pragma once

#include "single_socket_create.h"

// The YF build's start dialog: the navigation build's discovery, but a found scanner goes
// on by its address alone.
class Create : public SingleSocketCreate {
    Q_OBJECT

public:
    explicit Create(QWidget* parent = nullptr);

signals:
    void OpenEthernetSignal(QString address);

protected:
    void HandOverEthernet(const QString& address, const QHostAddress& localAddress) override;
};
