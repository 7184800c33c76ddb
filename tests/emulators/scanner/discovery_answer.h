#pragma once

#include <QByteArray>
#include <QObject>
#include <QUdpSocket>

// Answers the editor's discovery search the way a scanner does: every "M-SEARCH" that
// reaches port 1900 gets one reply from 127.0.0.1, where the emulator listens, naming the
// interface mode the editor is to use ("MODE: TCP" or "MODE: UDP").
class DiscoveryAnswer : public QObject {
    Q_OBJECT
public:
    enum Mode { Tcp, Udp };

    explicit DiscoveryAnswer(Mode mode, QObject* parent = nullptr);

    // Listens on 0.0.0.0:1900 beside other listeners; false when the port cannot be had.
    bool Listen();

    // The reply to `search`, or nothing when it is no discovery search.
    static QByteArray Reply(const QByteArray& search, Mode mode);

private:
    void AnswerSearches();

    Mode mode;
    QUdpSocket listener;
    QUdpSocket sender;
};
