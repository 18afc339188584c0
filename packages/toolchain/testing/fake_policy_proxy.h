#pragma once
// A stand-in egress proxy: a port and the six proxy variables pointing at it; nothing listens.

#include "toolchain/launcher/policy_proxy.h"

namespace varnel::toolchain::testing {

class FakePolicyProxy final : public PolicyProxy {
public:
    explicit FakePolicyProxy(int port = 41000) : port_(port) {}
    int port() const override { return port_; }
    core::EnvironmentMap environmentOverrides() const override;

private:
    int port_;
};

} // namespace varnel::toolchain::testing
