// libFuzzer target: any datagram answering the discovery search.

#include <cstdlib>

#include "discovery_codec.h"
#include "fuzz_reach.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzReach::Expect({"reply with a mode"});
    return 0;
}

// Only a non-empty mode counts as a decoded reply.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString mode =
        DiscoveryReplyMode(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    if (mode.isEmpty()) return 0;
    // Any other decoded mode aborts, which makes the fuzzer record the input.
    if (mode != "MODE: TCP" && mode != "MODE: UDP") std::abort();
    FuzzReach::Reached("reply with a mode");
    return 0;
}
