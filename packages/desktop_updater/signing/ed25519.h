#pragma once
// The Ed25519 verification the release verifiers call, replaceable so tests can see whether it ran.

#include <QByteArray>
#include <memory>

namespace varnel::desktop_updater {

class Ed25519 {
public:
    virtual ~Ed25519() = default;
    // RFC 8032 verification of a detached signature; false on any failure.
    virtual bool verify(const QByteArray& message, const QByteArray& signature, const QByteArray& publicKey) const = 0;
};

// libsodium's crypto_sign_verify_detached.
std::shared_ptr<const Ed25519> sodiumEd25519();

} // namespace varnel::desktop_updater
