#pragma once
// A throw-away Ed25519 key pair made per test run, a signer that signs a feed document as the release
// pipeline does (canonical bytes with the value blanked, then the base64 signature stored in
// `value`), and builders of valid index and descriptor JSON.

#include "desktop_updater/feed/release_descriptor.h"
#include "desktop_updater/feed/release_index.h"
#include "desktop_updater/signing/release_public_keys.h"

namespace varnel::desktop_updater::testing {

struct ThrowAwayKeyPair {
    QByteArray publicKey;
    QByteArray secretKey;

    static ThrowAwayKeyPair generate();
    QString publicKeyBase64() const { return QString::fromLatin1(publicKey.toBase64()); }
    // Signs bytes detached; the 64-byte signature.
    QByteArray sign(const QByteArray& message) const;
};

inline const QString testKeyId = QStringLiteral("test-key");

ReleasePublicKeys publicKeysOf(const ThrowAwayKeyPair& pair, const QString& id = testKeyId);

ReleaseDescriptor signDescriptor(ReleaseDescriptor descriptor, const ThrowAwayKeyPair& pair, const QString& keyId = testKeyId);
ReleaseIndex signIndex(ReleaseIndex index, const ThrowAwayKeyPair& pair, const QString& keyId = testKeyId);

// A valid descriptor of a zip artifact for this client's platform, replaced in place.
Json validDescriptorJson();
// A valid index with one item for this client's platform and channel, at the given version.
Json validIndexJson(const QString& version = QStringLiteral("2.0.0"), qint64 buildNumber = 20);

} // namespace varnel::desktop_updater::testing
