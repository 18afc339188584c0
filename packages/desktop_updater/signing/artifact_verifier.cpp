/*
 * Decides whether a release descriptor is signed by a configured key, and whether a file on disk
 * is the artifact a descriptor declares. verifyDescriptor passes the canonical bytes to the
 * policy's function, which requireEd25519Signature binds to an Ed25519 verifier.
 * verifyArtifactFile trusts the length and digest it is given, so the descriptor they come from
 * has to pass first.
 */
#include "desktop_updater/signing/artifact_verifier.h"

#include "base/failures.h"
#include "desktop_updater/signing/canonical_json.h"
#include "desktop_updater/signing/release_signature_verifiers.h"

#include <QCryptographicHash>
#include <QFile>

namespace varnel::desktop_updater {

ArtifactVerificationPolicy ArtifactVerificationPolicy::requireEd25519Signature(const ReleasePublicKeys& publicKeys)
{
    auto verifier = std::make_shared<const Ed25519ReleaseSignatureVerifier>(normalizeReleasePublicKeys(publicKeys));
    // The lambda shares ownership of the verifier, which therefore lives as long as any copy of
    // the policy.
    return {[verifier](const ReleaseDescriptor& descriptor, const QByteArray& bytes) {
        return verifier->verify(descriptor, bytes);
    }};
}

QCoro::Task<void> ArtifactVerifier::verifyDescriptor(ReleaseDescriptor descriptor) const
{
    descriptor.validate();
    verifyArtifactUrl(descriptor.artifact.url);
    // The verifier would answer a missing or foreign signature with a bare false; testing here
    // first gives each case its own message.
    if (!descriptor.signature || descriptor.signature->value.trimmed().isEmpty())
        throw varnel::StateError(QStringLiteral("release.json signature is required in production mode."));
    if (descriptor.signature->algorithm != u"ed25519")
        throw varnel::StateError(QStringLiteral("Unsupported release.json signature algorithm: ") + descriptor.signature->algorithm);
    const QByteArray bytes = canonicalSignatureBytes(descriptor);
    const bool verified = co_await policy_.verifyDescriptorSignature(descriptor, bytes);
    if (!verified)
        throw varnel::StateError(QStringLiteral("release.json signature verification failed."));
}

void ArtifactVerifier::verifyArtifactFile(const ReleaseArtifact& artifact, const QString& file) const
{
    verifyArtifactUrl(artifact.url);
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        throw varnel::FileSystemError(input.errorString(), file);
    // Comparing lengths first refuses a truncated file without reading it through.
    if (input.size() != artifact.length)
        throw varnel::FileSystemError(QStringLiteral("Artifact length mismatch: expected %1, got %2").arg(artifact.length).arg(input.size()), file);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&input))
        throw varnel::FileSystemError(input.errorString(), file);
    // toHex gives lower-case digits and the comparison is case-sensitive, so the declared digest
    // must be lower case too.
    const QString digest = QString::fromLatin1(hash.result().toHex());
    if (digest != artifact.sha256)
        throw varnel::FileSystemError(QStringLiteral("Artifact SHA-256 mismatch: expected %1, got %2").arg(artifact.sha256, digest), file);
}

} // namespace varnel::desktop_updater
