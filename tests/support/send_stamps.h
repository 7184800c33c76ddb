#pragma once

#include <QByteArray>
#include <QList>
#include <algorithm>

#include "recorded_prompts.h"

// A device that stamps each write the link makes on it, on the monotonic clock, as the write
// is made: a schedule measured from these stamps leaves out the transport and the peer, which
// a loaded machine may hold up.
template <class Device>
class SendStamped : public Device {
public:
    struct Send {
        QByteArray tag;  // the frame's first five bytes
        qint64 atMs;
    };
    QList<Send> sends;

protected:
    qint64 writeData(const char* data, qint64 length) override {
        sends.append({QByteArray(data, static_cast<int>(qMin<qint64>(length, 5))), MonotonicMs()});
        return Device::writeData(data, length);
    }
};

// When the link wrote each frame with `tag`, over any of `devices`, in order.
template <class... Devices>
QList<qint64> SendTimesOf(const QByteArray& tag, const Devices&... devices) {
    QList<qint64> times;
    const auto collect = [&](const auto& device) {
        for (const auto& send : device.sends) {
            if (send.tag == tag) times.append(send.atMs);
        }
    };
    (collect(devices), ...);
    std::sort(times.begin(), times.end());
    return times;
}

// A resend (or the warning) goes on the first send tick after the time-out. Qt's coarse
// timers may fire up to 5 % early; on a loaded machine the event loop may come late, by up
// to half a time-out here, which still tells one time-out from two.
inline bool FollowsOneTimeout(qint64 gapMs, qint64 timeoutMs) {
    return gapMs >= EarliestMs(timeoutMs) && gapMs <= timeoutMs + timeoutMs / 2;
}
