#pragma once
// The only request the native installer is ever sent: built from a marker that was written and read
// back unchanged and from a stage claimed once against the verified stage kept in memory, so that
// what is installed is exactly what was verified and recorded for the next start's recovery.

#include "desktop_updater/client/update_client.h"
#include "desktop_updater/recovery/update_recovery_store.h"

namespace varnel::desktop_updater {

class DesktopUpdaterPlatform;

struct VerifiedNativeInstallRequest {
    QString stagingPath;
    QString expectedPackageId;
    QString updateVersion;
    std::optional<qint64> updateBuildNumber;
    QString platform;
    QString channel;
    QString expectedArtifactSha256;
    QString stageProvenanceSha256;
    QString transactionId;

    // The five fields "installUpdate" carries.
    Json installArguments() const;
    bool operator==(const VerifiedNativeInstallRequest&) const = default;
};

// Claims the stage, then requires the signed descriptor and the claimed stage to match the marker;
// StateError with the hand-off's fixed messages otherwise.
QCoro::Task<VerifiedNativeInstallRequest> verifiedNativeInstallRequestFromStage(PersistedInstallTransaction transaction,
                                                                                std::shared_ptr<UpdateClient> client,
                                                                                std::shared_ptr<UpdateStageResult> stageResult);

// Builds the request and sends it; the native side's error passes on unchanged.
QCoro::Task<void> dispatchVerifiedInstall(DesktopUpdaterPlatform& platform, PersistedInstallTransaction transaction,
                                          std::shared_ptr<UpdateClient> client, std::shared_ptr<UpdateStageResult> stageResult);

} // namespace varnel::desktop_updater
