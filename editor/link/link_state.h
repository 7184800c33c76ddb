#pragma once

#include <QObject>
#include <cstdint>

// Whether the window's link is closed, still connecting or open, and over which device
// (a CONNECT_SERIAL or CONNECT_ETHERNET value of the scan record). The window shows only
// this state, so it cannot look connected while the link it shows is not.
class LINK_STATE : public QObject {
    Q_OBJECT
public:
    enum Phase { LINK_CLOSED, LINK_CONNECTING, LINK_OPEN };

    explicit LINK_STATE(QObject* parent = nullptr) : QObject(parent) {}

    Phase phase() const { return current; }
    int32_t link() const { return linkType; }
    bool IsConnecting() const { return current == LINK_CONNECTING; }
    bool IsOpen() const { return current == LINK_OPEN; }
    // Connecting or open over a device other than `connType`.
    bool BoundToOtherLink(int32_t connType) const;

    void Connect(int32_t connType);
    // Only the connect still under way may open: one that was abandoned never does.
    bool Open(int32_t connType);
    void Close();

signals:
    void PhaseChanged(LINK_STATE::Phase phase);

private:
    void Enter(Phase phase, int32_t connType);

    Phase current = LINK_CLOSED;
    int32_t linkType = -1;
};
