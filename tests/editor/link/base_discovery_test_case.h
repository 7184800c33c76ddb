#pragma once

#include "discovery_responder.h"
#include "ethernet_discovery.h"

// The base build's discovery searches from every local address; its tests search from
// 127.0.0.1 alone unless a test function looks up others.
class BaseDiscoveryTestCase : public DiscoveryTestCase {
public:
    ~BaseDiscoveryTestCase() override { EthernetDiscovery::SetAddressLookup({}); }

protected:
    void PrepareSearch() override {
        EthernetDiscovery::SetAddressLookup(
            [] { return QList<QHostAddress>{QHostAddress::LocalHost}; });
    }
};
