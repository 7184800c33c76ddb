#pragma once

#include <QByteArray>
#include <QObject>

// The link's announcement of the self-check values of a "WSimu" reply. The scanner lines
// differ in those values, so each build declares and decodes them here.
class SelfCheckSignal : public QObject {
    Q_OBJECT
signals:
    void SelfCheckStatus(short temperature, ushort motorSpeed, ushort driveVoltage,
                         ushort sendVoltage, ushort receiveVoltage);

protected:
    void AnnounceSelfCheck(const QByteArray& simuReply);
};
