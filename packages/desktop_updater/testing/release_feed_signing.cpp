/*
 * Makes Ed25519 keys with libsodium and signs release documents with them, so that a test can
 * serve a feed that matches the public keys it hands to the client. Both kinds of document go
 * through one template that fills in the signature. The JSON builders give unsigned documents,
 * which a test patches first and signs last, because a later change would no longer match the
 * signature.
 */
#include "desktop_updater/testing/release_feed_signing.h"

#include "desktop_updater/feed/feed_json.h"

#include <sodium.h>

namespace varnel::desktop_updater::testing {

ThrowAwayKeyPair ThrowAwayKeyPair::generate()
{
    // sodium_init() returns 1 when the library is already running, so only a negative result is a
    // failure and each new pair may call it again.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not start");
    ThrowAwayKeyPair pair;
    // libsodium writes through raw pointers and checks no sizes, so both buffers need their full
    // length first.
    pair.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
    pair.secretKey.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(pair.publicKey.data()),
                        reinterpret_cast<unsigned char*>(pair.secretKey.data()));
    return pair;
}

QByteArray ThrowAwayKeyPair::sign(const QByteArray& message) const
{
    // An Ed25519 signature has a fixed length, so the length output below is passed as null.
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(message.constData()), quint64(message.size()),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return signature;
}

// The id must match the keyId used for signing if the signature is to be found; another id gives a
// document signed by an unknown key.
ReleasePublicKeys publicKeysOf(const ThrowAwayKeyPair& pair, const QString& id)
{
    return {{id, pair.publicKeyBase64()}};
}

namespace {

template <class Document>
Document signDocument(Document document, const ThrowAwayKeyPair& pair, const QString& keyId)
{
    // The algorithm and key id go in before the canonical bytes are taken, and the value only
    // afterwards, because a signature cannot cover itself.
    document.signature = ReleaseSignature{QStringLiteral("ed25519"), keyId, QString()};
    document.signature->value = QString::fromLatin1(pair.sign(document.canonicalSignatureBytes()).toBase64());
    return document;
}

} // namespace

ReleaseDescriptor signDescriptor(ReleaseDescriptor descriptor, const ThrowAwayKeyPair& pair, const QString& keyId)
{
    return signDocument(std::move(descriptor), pair, keyId);
}

ReleaseIndex signIndex(ReleaseIndex index, const ThrowAwayKeyPair& pair, const QString& keyId)
{
    return signDocument(std::move(index), pair, keyId);
}

// Url, digest and length describe one artifact, so a test that downloads replaces all three
// together.
Json validDescriptorJson()
{
    return Json{{"schemaVersion", 3},
                {"packageId", "com.varnel.varnel"},
                {"appName", "Varnel"},
                {"version", "2.0.0"},
                {"buildNumber", 20},
                {"platform", clientPlatform},
                {"channel", "stable"},
                {"artifact",
                 {{"kind", "zip"},
                  {"url", "https://updates.example.com/varnel-2.0.0.zip"},
                  {"sha256", std::string(64, 'a')},
                  {"length", 1024}}},
                {"install", {{"strategy", "wholeBundleReplace"}}},
                {"minimumUpdaterVersion", "1.0.0"},
                {"generatedAt", "2026-01-02T03:04:05.000Z"}};
}

// The release address keeps its 2.0.0 path whatever version is passed.
Json validIndexJson(const QString& version, qint64 buildNumber)
{
    return Json{{"schemaVersion", 3},
                {"appName", "Varnel"},
                {"items",
                 Json::array({{{"version", toStd(version)},
                               {"buildNumber", buildNumber},
                               {"platform", clientPlatform},
                               {"channel", "stable"},
                               {"release", "https://updates.example.com/2.0.0/release.json"}}})}};
}

} // namespace varnel::desktop_updater::testing
