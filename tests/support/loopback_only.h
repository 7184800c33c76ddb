#pragma once

#include <QNetworkInterface>

// Tests that broadcast run only where nothing but loopback is up (a private network
// namespace), so no datagram of theirs can reach a real network.
inline bool OnlyLoopbackIsUp() {
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        const auto flags = iface.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) &&
            !flags.testFlag(QNetworkInterface::IsLoopBack))
            return false;
    }
    return true;
}

#define SKIP_UNLESS_ONLY_LOOPBACK()                                                   \
    do {                                                                              \
        if (!OnlyLoopbackIsUp())                                                      \
            QSKIP("broadcasts only inside a private network namespace (unshare -n)"); \
    } while (false)
