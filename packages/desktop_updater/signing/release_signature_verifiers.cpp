/*
 * Answers whether a release index or descriptor carries a valid Ed25519 signature by one of the
 * given keys. Both verifiers go through verifySignature, which picks the key by the signature's
 * key id, decodes both texts and checks the signed bytes. Failures, exceptions included, come out
 * as false, so the reason is not passed on.
 */
#include "desktop_updater/signing/release_signature_verifiers.h"

#include "desktop_updater/signing/canonical_json.h"

namespace varnel::desktop_updater {

namespace {

std::optional<QByteArray> strictBase64(const QString& text)
{
    // Without the abort option, characters outside the alphabet would be skipped and a malformed
    // text could still decode.
    auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

// The steps both documents share; `checkKeyLength` is off for descriptors, whose keys were checked
// when they were normalised.
bool verifySignature(const std::optional<ReleaseSignature>& signature, const ReleasePublicKeys& keys,
                     const Ed25519* ed25519, bool checkKeyLength, const std::function<QByteArray()>& signedBytes)
{
    try {
        if (!signature || signature->algorithm != u"ed25519")
            return false;
        // Only the signature's side is trimmed, so the ids in the key list must already be, as
        // normalizeReleasePublicKeys leaves them.
        const QString keyId = signature->publicKeyId.trimmed();
        const QString value = signature->value.trimmed();
        if (keyId.isEmpty() || value.isEmpty() || !ed25519)
            return false;
        QString keyText;
        for (const auto& [id, key] : keys) {
            if (id == keyId) {
                keyText = key;
                break;
            }
        }
        // Reached with empty text when no id matched.
        if (keyText.isEmpty())
            return false;
        const auto key = strictBase64(keyText);
        const auto bytes = strictBase64(value);
        if (!key || !bytes || bytes->size() != 64 || (checkKeyLength && key->size() != 32))
            return false;
        // The signed bytes are produced only now, so earlier refusals skip the serialising, and an
        // exception from it still ends as false.
        return ed25519->verify(signedBytes(), *bytes, *key);
    } catch (...) {
        return false;
    }
}

} // namespace

Ed25519ReleaseIndexSignatureVerifier::Ed25519ReleaseIndexSignatureVerifier(ReleasePublicKeys keys,
                                                                           std::shared_ptr<const Ed25519> ed25519)
    : keys_(std::move(keys)), ed25519_(std::move(ed25519))
{
}

QCoro::Task<bool> Ed25519ReleaseIndexSignatureVerifier::verify(ReleaseIndex index) const
{
    // The key length is checked here because this class takes its keys as they come.
    co_return verifySignature(index.signature, keys_, ed25519_.get(), true, [&] { return canonicalSignatureBytes(index); });
}

Ed25519ReleaseSignatureVerifier::Ed25519ReleaseSignatureVerifier(ReleasePublicKeys keys, std::shared_ptr<const Ed25519> ed25519)
    : keys_(std::move(keys)), ed25519_(std::move(ed25519))
{
}

QCoro::Task<bool> Ed25519ReleaseSignatureVerifier::verify(ReleaseDescriptor descriptor, std::optional<QByteArray> signedBytes) const
{
    // Bytes the caller already has, as in ArtifactVerifier, are used as they are; otherwise they
    // are derived from the descriptor.
    co_return verifySignature(descriptor.signature, keys_, ed25519_.get(), false,
                              [&] { return signedBytes ? *signedBytes : canonicalSignatureBytes(descriptor); });
}

} // namespace varnel::desktop_updater
