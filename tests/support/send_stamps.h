#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <limits>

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

// Stamps each firing of a timer, on the clock of the sends, after the handlers connected
// before it have run.
class TimerFirings {
public:
    explicit TimerFirings(QTimer* timer) {
        QObject::connect(timer, &QTimer::timeout, &receiver,
                         [this] { atMs.append(MonotonicMs()); });
    }
    // The firings later than `fromMs` and not later than `toMs`.
    int Between(qint64 fromMs, qint64 toMs) const {
        return static_cast<int>(std::count_if(
            atMs.begin(), atMs.end(), [&](qint64 at) { return at > fromMs && at <= toMs; }));
    }
    int After(qint64 fromMs) const { return Between(fromMs, std::numeric_limits<qint64>::max()); }

    QList<qint64> atMs;

private:
    QObject receiver;
};

// Each send after the first went out from one firing of the timer that `firings` stamps,
// with none besides it since the send before: empty when so, else what broke it. The link
// resends inside the firing's handler, so a firing is stamped just after the send it made;
// each send owns the firings from half an interval after the send before to half an interval
// after itself. The gap is at least the timer's interval, less the 5 % by which Qt's coarse
// timers may fire early; how late a loaded machine lets the timer fire is no verdict.
inline QString OneFiringApart(const QList<qint64>& sends, const TimerFirings& firings,
                              qint64 intervalMs) {
    const qint64 slack = intervalMs / 2;
    for (int i = 1; i < sends.size(); ++i) {
        const qint64 gap = sends[i] - sends[i - 1];
        const int fired = firings.Between(sends[i - 1] + slack, sends[i] + slack);
        if (fired != 1 || gap < EarliestMs(intervalMs))
            return QString("send %1: %2 ms and %3 firings after the one before")
                .arg(i)
                .arg(gap)
                .arg(fired);
    }
    return QString();
}
