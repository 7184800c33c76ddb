/*
 * Moves the window's link between closed, connecting and open. Each move records the device and
 * emits PhaseChanged, even when the phase does not change.
 */
#include "link_state.h"

bool LINK_STATE::BoundToOtherLink(int32_t connType) const {
    return current != LINK_CLOSED && linkType != connType;
}

void LINK_STATE::Connect(int32_t connType) { Enter(LINK_CONNECTING, connType); }

bool LINK_STATE::Open(int32_t connType) {
    if (current != LINK_CONNECTING || linkType != connType) return false;
    Enter(LINK_OPEN, connType);
    return true;
}

// The device is kept, so link() still names the last one.
void LINK_STATE::Close() { Enter(LINK_CLOSED, linkType); }

void LINK_STATE::Enter(Phase phase, int32_t connType) {
    current = phase;
    linkType = connType;
    emit PhaseChanged(phase);
}
