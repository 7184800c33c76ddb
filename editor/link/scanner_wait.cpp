/*
 * Keeps one optional wait for each press. A press starts as Pressed. A blocked tick turns it into
 * Silent, Heard() turns that into Heard, and a delayed send marks it Went. A send at the first
 * chance, or End, drops the wait. Heard() restarts the time of every wait and clears those that
 * went. RanOut measures each wait against giveUpMs on the injected clock, or on the monotonic one
 * when none is set.
 */
#include "scanner_wait.h"

#include <algorithm>

ScannerWait::ScannerWait(int giveUpMs) : giveUpMs(giveUpMs) { monotonic.start(); }

qint64 ScannerWait::Now() const { return clock ? clock() : monotonic.elapsed(); }

void ScannerWait::Pressed(Press press) {
    std::optional<Wait>& wait = waits[Index(press)];
    // Pressing again while a wait exists keeps the first start time.
    if (!wait) wait = Wait{Now(), State::Pressed};
}

void ScannerWait::Blocked(Press press) {
    std::optional<Wait>& wait = waits[Index(press)];
    if (wait && wait->state == State::Pressed) wait->state = State::Silent;
}

void ScannerWait::Went(Press press) {
    std::optional<Wait>& wait = waits[Index(press)];
    // A request sent while the press is still Pressed went at its first chance, so its wait is
    // dropped and the request's own time-outs apply.
    if (wait && wait->state != State::Pressed) {
        wait->state = State::Went;
    } else {
        wait.reset();
    }
}

void ScannerWait::Heard() {
    const qint64 now = Now();
    lastHeardMs = now;
    for (std::optional<Wait>& wait : waits) {
        if (!wait) continue;
        // A reply that comes after a delayed send ends that press's wait.
        if (wait->state == State::Went) {
            wait.reset();
            continue;
        }
        wait->sinceMs = now;
        if (wait->state == State::Silent) wait->state = State::Heard;
    }
}

void ScannerWait::HeldAgain(Press press) {
    // Before any reply, the wait counts from now.
    waits[Index(press)] = Wait{lastHeardMs.value_or(Now()), State::Heard};
}

std::optional<ScannerWait::State> ScannerWait::StateOf(Press press) const {
    const std::optional<Wait>& wait = waits[Index(press)];
    if (!wait) return std::nullopt;
    return wait->state;
}

bool ScannerWait::Waits(Press press) const {
    const std::optional<State> state = StateOf(press);
    return state == State::Silent || state == State::Heard;
}

bool ScannerWait::AnyWaits() const {
    return std::any_of(Presses.begin(), Presses.end(), [this](Press p) { return Waits(p); });
}

bool ScannerWait::RanOut() const {
    const qint64 now = Now();
    return std::any_of(waits.begin(), waits.end(), [&](const std::optional<Wait>& wait) {
        // With giveUpMs of 4000 and sinceMs of 1000, the wait runs out at 5000.
        return wait && now - wait->sinceMs >= giveUpMs;
    });
}
