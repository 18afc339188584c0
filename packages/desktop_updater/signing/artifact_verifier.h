#pragma once
// The descriptor check that every update check and every download runs first: the descriptor's own
// rules, its artifact URL, and a valid Ed25519 signature over its canonical signing bytes.

#include "desktop_updater/feed/release_descriptor.h"
#include "desktop_updater/signing/release_public_keys.h"

#include <QCoroTask>
#include <functional>

namespace varnel::desktop_updater {

struct ArtifactVerificationPolicy {
    std::function<QCoro::Task<bool>(const ReleaseDescriptor&, const QByteArray&)> verifyDescriptorSignature;

    // Normalises the keys (their FormatError surfaces here) and binds a new Ed25519 verifier.
    static ArtifactVerificationPolicy requireEd25519Signature(const ReleasePublicKeys& publicKeys);
};

class ArtifactVerifier {
public:
    explicit ArtifactVerifier(ArtifactVerificationPolicy policy) : policy_(std::move(policy)) {}
    // Completes normally or throws: the descriptor's FormatError, the URL check's errors, or a
    // StateError for a missing, unsupported or failing signature.
    QCoro::Task<void> verifyDescriptor(ReleaseDescriptor descriptor) const;
    // The downloaded file against the artifact's URL rules, declared length and SHA-256 (streamed);
    // a mismatch is a FileSystemError naming the file.
    void verifyArtifactFile(const ReleaseArtifact& artifact, const QString& file) const;

private:
    ArtifactVerificationPolicy policy_;
};

} // namespace varnel::desktop_updater
