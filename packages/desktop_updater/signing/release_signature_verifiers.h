#pragma once
// Ed25519 verification of the feed's two documents over their canonical signing bytes. The verifiers
// never throw and keep no state: every failed step is false, and the caller chooses the message.

#include "desktop_updater/feed/release_descriptor.h"
#include "desktop_updater/feed/release_index.h"
#include "desktop_updater/signing/ed25519.h"
#include "desktop_updater/signing/release_public_keys.h"

#include <QCoroTask>
#include <optional>

namespace varnel::desktop_updater {

class Ed25519ReleaseIndexSignatureVerifier {
public:
    // `keys` already normalised.
    explicit Ed25519ReleaseIndexSignatureVerifier(ReleasePublicKeys keys, std::shared_ptr<const Ed25519> ed25519 = sodiumEd25519());
    QCoro::Task<bool> verify(ReleaseIndex index) const;

private:
    ReleasePublicKeys keys_;
    std::shared_ptr<const Ed25519> ed25519_;
};

class Ed25519ReleaseSignatureVerifier {
public:
    explicit Ed25519ReleaseSignatureVerifier(ReleasePublicKeys keys, std::shared_ptr<const Ed25519> ed25519 = sodiumEd25519());
    // Verifies `signedBytes` when given, else the descriptor's canonical signing bytes.
    QCoro::Task<bool> verify(ReleaseDescriptor descriptor, std::optional<QByteArray> signedBytes = std::nullopt) const;

private:
    ReleasePublicKeys keys_;
    std::shared_ptr<const Ed25519> ed25519_;
};

} // namespace varnel::desktop_updater
