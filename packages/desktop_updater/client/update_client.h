#pragma once
// One check-and-download cycle of the update engine. The check accepts nothing that is not signed by
// a configured key and strictly newer; the download stages nothing that does not match the signed
// length and digest; and a check result, like a staged update, is used at most once.

#include "base/clock.h"
#include "desktop_updater/archive/safe_zip_extractor.h"
#include "desktop_updater/feed/feed_json.h"
#include "desktop_updater/feed/release_descriptor.h"
#include "desktop_updater/feed/release_index.h"
#include "desktop_updater/macos/macos_distribution_verifier.h"
#include "desktop_updater/signing/artifact_verifier.h"
#include "desktop_updater/signing/release_signature_verifiers.h"
#include "desktop_updater/staging/staged_update_provenance.h"
#include "desktop_updater/transport/composite_update_transport.h"

#include <QHash>
#include <memory>

namespace varnel::desktop_updater {

// Identity only: marks what one client issued.
using InstanceToken = std::shared_ptr<const int>;

struct UpdateCheckResult {
    InstanceToken issuerToken;
    qint64 generation = 0;
    bool consumed = false;
    ReleaseIndex index;
    ReleaseIndexItem item;
    ReleaseDescriptor descriptor;
};

struct UpdateStageResult {
    bool claimed = false;
    InstanceToken instanceToken;
    qint64 generation = 0;
    ReleaseDescriptor descriptor;
    // The app for disk images and macOS zips; the stage for packages and other platforms' zips.
    QString path;
    QString provenanceSha256;
    StagedUpdateProvenance provenance;
};

struct RetainedVerifiedStage {
    QString canonicalPath;
    StagedUpdateProvenanceState provenanceState;
    InstanceToken instanceToken;
    qint64 generation = 0;
};

// The verified stages of this process by canonical path (stage and install path); touched only on the
// event loop, never emptied.
const QHash<QString, RetainedVerifiedStage>& verifiedStages();

struct UpdateClientOptions {
    QString platform = QString::fromLatin1(clientPlatform);
    // The index folder's parent and the staging parent.
    QString temporaryFolder;
    HttpUpdateTransport::Options http;
    varnel::Clock* clock = nullptr;
    ProcessRunner processRunner = &defaultProcessRunner;
    std::optional<MacOSDistributionVerifier> distributionVerifier;
};

// The trimmed identifier; InvalidArgumentError (expectedPackageId, "must not be blank") when blank.
QString normalizeExpectedPackageId(const QString& value);

class UpdateClient {
public:
    inline static const QString updaterVersionName = QStringLiteral("3.2.3");

    // Normalises the keys first; their refusal, or a blank package identifier, fails construction.
    UpdateClient(QUrl feedUri, DesktopVersionInfo currentVersion, const QString& expectedPackageId,
                 const ReleasePublicKeys& releasePublicKeys, UpdateClientOptions options = {});

    // Nothing when there is nothing this client may install.
    QCoro::Task<std::shared_ptr<UpdateCheckResult>> checkForUpdate();
    QCoro::Task<std::shared_ptr<UpdateStageResult>> downloadVerifyAndStage(std::shared_ptr<UpdateCheckResult> checkResult,
                                                                          UpdateProgress onProgress = {});

    bool supportsRequiredUpdaterVersion(const ReleaseDescriptor& descriptor) const;
    bool descriptorPolicyAllowsUpdate(const ReleaseDescriptor& descriptor) const;

    const InstanceToken& instanceToken() const { return instanceToken_; }
    qint64 checkGeneration() const { return checkGeneration_; }
    const QString& expectedPackageId() const { return expectedPackageId_; }

private:
    void claimCheckResult(UpdateCheckResult& result);
    void ensureDescriptorPolicyAllowsDownload(const ReleaseDescriptor& descriptor) const;
    QCoro::Task<std::shared_ptr<UpdateStageResult>> stage(ReleaseDescriptor descriptor, qint64 generation, QString stagingDirectory,
                                                          QString artifactFile, UpdateProgress onProgress);
    QCoro::Task<std::shared_ptr<UpdateStageResult>> finalizeStage(ReleaseDescriptor descriptor, qint64 generation, QString nonce,
                                                                  QString installPath, QString stagingDirectory);
    QCoro::Task<Json> downloadMetadata(QUrl uri, QString destination, QString name);

    QUrl feedUri_;
    DesktopVersionInfo currentVersion_;
    DesktopVersionInfo updaterVersion_;
    QString platform_;
    QString channel_ = QString::fromLatin1(clientChannel);
    QString expectedPackageId_;
    InstanceToken instanceToken_ = std::make_shared<const int>(0);
    qint64 checkGeneration_ = 0;
    QString temporaryFolder_;
    varnel::Clock& clock_;
    std::unique_ptr<Ed25519ReleaseIndexSignatureVerifier> indexVerifier_;
    std::unique_ptr<CompositeUpdateTransport> transport_;
    std::unique_ptr<ArtifactVerifier> artifactVerifier_;
    SafeZipExtractor zipExtractor_;
    ProcessRunner processRunner_;
    MacOSDistributionVerifier distributionVerifier_;
};

// Claims a staged update for the installer at most once, against the verified stage kept in memory.
QCoro::Task<RetainedVerifiedStage> claimRetainedVerifiedStageForDispatch(QString expectedPackageId, qint64 generation,
                                                                         InstanceToken instanceToken,
                                                                         std::shared_ptr<UpdateStageResult> stageResult);

// The engine's telemetry hook: the event carries nothing and nothing is recorded.
struct UpdateTelemetryEvent {};
void emitUpdateTelemetry(const UpdateTelemetryEvent& event);

} // namespace varnel::desktop_updater
