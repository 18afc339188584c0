#pragma once
// Whether an address is one that sandboxed agents must never reach through the egress proxy: private
// networks, the machine itself, link-local and metadata addresses, documentation and reserved blocks,
// and IPv6 forms that embed or tunnel such addresses. Also whether a host text is an IP literal rather
// than a name, so the proxy can refuse addresses written where names belong. Pure functions.

#include <QHostAddress>
#include <QString>
#include <optional>

namespace varnel::toolchain {

class EgressAddressCheck {
public:
    // The range name ("private", "loopback", "nat64:private", …), or none for a public address. An
    // address of another family is "unknown-address-family", which counts as non-public.
    static std::optional<QString> nonPublicRange(const QHostAddress& address);
    static bool isNonPublic(const QHostAddress& address) { return nonPublicRange(address).has_value(); }
    // Bracketed or colon forms, anything that parses as an address, and any host whose last label is
    // numeric (the short and hexadecimal forms resolvers accept as addresses).
    static bool isIpLiteral(const QString& host);
};

} // namespace varnel::toolchain
