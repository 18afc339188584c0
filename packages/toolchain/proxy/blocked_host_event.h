#pragma once
// One request the egress proxy refused on policy grounds, as the agent screens show it.

#include "base/enum_text.h"
#include "base/iso_time.h"

#include <QString>

namespace varnel::toolchain {

VARNEL_ENUM(BlockedHostReason, notAllowed, port, ipLiteral, nonPublicAddress)

struct BlockedHostEvent {
    // Normalised like the allow list's entries.
    QString host;
    varnel::Timestamp blockedAt{};
    // The policy the refusing proxy enforces ("codex+login", "blocked", …).
    QString label;
    BlockedHostReason reason = BlockedHostReason::notAllowed;
    int port = 0;

    bool operator==(const BlockedHostEvent&) const = default;
    // "BlockedHostEvent(host:port · reason · label)"
    QString toString() const;
};

size_t qHash(const BlockedHostEvent& event, size_t seed = 0);
void PrintTo(const BlockedHostEvent& event, std::ostream* out);

} // namespace varnel::toolchain
