#pragma once
// What the launcher needs of an egress proxy: the loopback port it listens on and the six proxy
// variables that send a child's traffic through it.

#include "core/contract/environment_map.h"

namespace varnel::toolchain {

class PolicyProxy {
public:
    virtual ~PolicyProxy() = default;
    virtual int port() const = 0;
    // HTTP_PROXY, HTTPS_PROXY, NO_PROXY, http_proxy, https_proxy, no_proxy, in this order.
    virtual core::EnvironmentMap environmentOverrides() const = 0;
};

} // namespace varnel::toolchain
