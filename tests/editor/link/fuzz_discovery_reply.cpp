// libFuzzer target: any datagram answering the discovery search.

#include <cstdlib>

#include "discovery_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString mode =
        DiscoveryReplyMode(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    if (!mode.isEmpty() && mode != "MODE: TCP" && mode != "MODE: UDP") std::abort();
    return 0;
}
