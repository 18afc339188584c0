#include "desktop_updater/signing/artifact_verifier.h"

#include "base/failures.h"
#include "desktop_updater/signing/canonical_json.h"
#include "desktop_updater/signing/release_signature_verifiers.h"

namespace varnel::desktop_updater {

ArtifactVerificationPolicy ArtifactVerificationPolicy::requireEd25519Signature(const ReleasePublicKeys& publicKeys)
{
    auto verifier = std::make_shared<const Ed25519ReleaseSignatureVerifier>(normalizeReleasePublicKeys(publicKeys));
    return {[verifier](const ReleaseDescriptor& descriptor, const QByteArray& bytes) {
        return verifier->verify(descriptor, bytes);
    }};
}

QCoro::Task<void> ArtifactVerifier::verifyDescriptor(ReleaseDescriptor descriptor) const
{
    descriptor.validate();
    verifyArtifactUrl(descriptor.artifact.url);
    if (!descriptor.signature || descriptor.signature->value.trimmed().isEmpty())
        throw varnel::StateError(QStringLiteral("release.json signature is required in production mode."));
    if (descriptor.signature->algorithm != u"ed25519")
        throw varnel::StateError(QStringLiteral("Unsupported release.json signature algorithm: ") + descriptor.signature->algorithm);
    const QByteArray bytes = canonicalSignatureBytes(descriptor);
    const bool verified = co_await policy_.verifyDescriptorSignature(descriptor, bytes);
    if (!verified)
        throw varnel::StateError(QStringLiteral("release.json signature verification failed."));
}

} // namespace varnel::desktop_updater
