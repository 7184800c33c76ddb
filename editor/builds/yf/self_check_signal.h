#pragma once

#include <QByteArray>
#include <QObject>

// The YF scanner's "WSimu" reply carries no self-check values: the link announces none.
class SelfCheckSignal : public QObject {
    Q_OBJECT

protected:
    void AnnounceSelfCheck(const QByteArray& simuReply);
};
