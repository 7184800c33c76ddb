#pragma once

#include <QByteArray>
#include <QObject>

// The link's announcement of the self-check values of a "WSimu" reply. The navigation
// scanner reports its Ethernet error count and a signed temperature among them.
class SelfCheckSignal : public QObject {
    Q_OBJECT
signals:
    void SelfCheckStatus(ushort ethernetErrors, ushort motorSpeed, short temperature,
                         ushort sendVoltage, ushort receiveVoltage);

protected:
    void AnnounceSelfCheck(const QByteArray& simuReply);
};
