#pragma once
// The update state machine of the app: checks the signed feed, downloads and stages a release, hands
// the verified stage to the native installer behind a recovery marker, and at the next start settles
// what that hand-off left. Every state change is followed by exactly one `changed()`.
//
// Invariants: a failed state always carries a problem report; an install hand-off is exclusive per
// recovery store across the process; the marker is removed only after a confirmed install or a
// cleaned-up abandoned one, never by a hand-off for another transaction.

#include "desktop_updater/channel/desktop_updater_platform.h"
#include "desktop_updater/client/update_client.h"
#include "desktop_updater/controller/external_url_launcher.h"
#include "desktop_updater/controller/update_state.h"
#include "desktop_updater/recovery/update_recovery_store.h"

#include <QObject>
#include <QUrl>

namespace varnel::desktop_updater {

struct DesktopUpdaterControllerOptions {
    // Default: the system clock.
    varnel::Clock* clock = nullptr;
    // Handed to each check's update client (its clock defaults to the controller's).
    UpdateClientOptions client;
};

class DesktopUpdaterController : public QObject {
    Q_OBJECT

public:
    using Options = DesktopUpdaterControllerOptions;

    // Fails with InvalidArgumentError (expectedPackageId, "must not be blank") and with the key
    // normalisation's errors before anything else happens.
    DesktopUpdaterController(std::optional<QUrl> feedUri, const QString& expectedPackageId, UpdateRecoveryStore& recoveryStore,
                             const ReleasePublicKeys& trustedKeys, DesktopUpdaterPlatform& platform, ExternalUrlLauncher urlLauncher,
                             Options options = {});
    ~DesktopUpdaterController() override;

    const UpdateState& state() const { return state_; }
    const UpdateDiagnosticsRecorder& diagnostics() const { return diagnostics_; }
    const std::optional<QString>& appVersionText() const { return appVersionText_; }
    const std::optional<QUrl>& feedUri() const { return feedUri_; }
    bool installAttemptRunning() const { return installAttempt_; }

    // Never throws: a failure ends in UpdateFailed and ManualUpdateCheckFailed.
    QCoro::Task<ManualUpdateCheckResult> checkForUpdates();
    QCoro::Task<void> downloadUpdate();
    QCoro::Task<void> restartApp();
    QCoro::Task<void> openFreshInstallDownload();
    // Never throws; ends in UpdateIdle, UpdateInstalling or UpdateFailed when a marker was found.
    QCoro::Task<void> recoverPendingInstall();

    // Text of a version, first match: normalized name "+" build; name; normalized name; build; nothing.
    static std::optional<QString> formatVersionInfo(const DesktopVersionInfo& info);
    // A version-4 UUID from the secure random source, lower-case, 36 characters.
    static QString createInstallTransactionId();
    // StateError unless the descriptor is signed with Ed25519 by a named key.
    static void validateNativeInstallTrust(const ReleaseDescriptor& descriptor);
    // True when the running version is the marker's target; see the version and build rules.
    static bool matchesRecoveredTarget(const DesktopVersionInfo& running, const UpdateInstallRecoveryMarker& marker);

signals:
    void changed();

private:
    QCoro::Task<void> checkVersion();
    QCoro::Task<void> handOff();
    void beginInstallAttempt();
    void endInstallAttempt();
    QCoro::Task<PersistedInstallTransaction> writePendingRecoveryMarker(QString stagingPath, QString transactionId,
                                                                        std::optional<QString> appVersion, ReleaseDescriptor descriptor,
                                                                        QString stageProvenanceSha256);
    QCoro::Task<void> clearUnclaimedCandidate(UpdateInstallRecoveryMarker marker);
    void failRecoveredInstall(const UpdateInstallRecoveryMarker& marker, const QString& message, std::optional<QString> appVersion,
                              std::exception_ptr error);
    QCoro::Task<void> clearPendingRecoveryMarker();
    QCoro::Task<bool> cleanupRecoveredOwnedStage(UpdateInstallRecoveryMarker marker, bool consumedByInstall);
    UpdateProblemReport buildProblemReport(std::exception_ptr error, std::optional<QString> stagingPath = std::nullopt,
                                           std::optional<QString> updateVersion = std::nullopt) const;
    void setState(UpdateState state);
    void fail(std::exception_ptr error, UpdateProblemReport report);
    void clearStage();
    void clearHeldUpdate();

    std::optional<QUrl> feedUri_;
    QString expectedPackageId_;
    ReleasePublicKeys trustedKeys_;
    UpdateRecoveryStore& recoveryStore_;
    DesktopUpdaterPlatform& platform_;
    ExternalUrlLauncher urlLauncher_;
    varnel::Clock& clock_;
    UpdateClientOptions clientOptions_;
    UpdateDiagnosticsRecorder diagnostics_;
    UpdateState state_ = UpdateIdle{};
    std::optional<QString> appVersionText_;
    bool installAttempt_ = false;

    // The held update: what the last successful check found and, after a download, its stage.
    std::shared_ptr<UpdateClient> client_;
    std::shared_ptr<UpdateCheckResult> checkResult_;
    std::optional<ReleaseDescriptor> descriptor_;
    std::optional<ReleaseFreshInstall> freshInstall_;
    std::shared_ptr<UpdateStageResult> stageResult_;
    std::optional<QString> stagingPath_;
    std::optional<StagedUpdateProvenance> stageProvenance_;
    std::optional<QString> stageProvenanceSha256_;
};

} // namespace varnel::desktop_updater
