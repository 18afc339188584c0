// The controller's start-up recovery: settles the native transaction that the previous process handed
// off, confirms that the new version runs, and removes the stage and the marker only once that is
// proven (or once the native side reports the install abandoned and its stage is cleaned up).

#include "desktop_updater/controller/desktop_updater_controller.h"

#include "desktop_updater/staging/owned_staging_directory.h"

#include <QDir>
#include <QFileInfo>

namespace varnel::desktop_updater {

namespace {

// Bounds the recover loop within one start; a transaction that still asks for recovery after the
// sixth call is left for the next start.
constexpr int maximumRecoverCalls = 6;

// Both parts are needed: a prepared transaction with another result, or recoveryRequired in
// another state, ends the recover loop and is judged as it stands.
bool stillRecovering(const NativeInstallTransactionStatus& status)
{
    return status.state == NativeInstallTransactionState::prepared && status.resultCode == NativeInstallTransactionResultCode::recoveryRequired;
}

} // namespace

// Compares only what the marker recorded, and every recorded part has to agree. For a marker with
// version 2.1.0 and build 45, a running 2.1.0 with build 44 gives versionMatch true and buildMatch
// false, so the result is false. A marker without a build is decided by its version alone, and the
// other way round.
bool DesktopUpdaterController::matchesRecoveredTarget(const DesktopVersionInfo& running, const UpdateInstallRecoveryMarker& marker)
{
    std::optional<bool> versionMatch;
    if (marker.updateVersion && !marker.updateVersion->isEmpty())
        versionMatch = marker.updateVersion == running.normalizedVersionName || marker.updateVersion == running.versionName;
    std::optional<bool> buildMatch;
    if (marker.updateBuildNumber)
        buildMatch = marker.updateBuildNumber == running.buildNumber;
    if (versionMatch && buildMatch)
        return *versionMatch && *buildMatch;
    // At most one of the two holds a value here. With neither recorded both fall back to false, so
    // a marker that names no target cannot confirm an install.
    return versionMatch.value_or(false) || buildMatch.value_or(false);
}

// The state and the report carry a StateError with this message, while the underlying error, if
// there is one, is kept only in the diagnostics entry. The marker is not touched here, so unless
// the caller has removed it the next start finds it again.
void DesktopUpdaterController::failRecoveredInstall(const UpdateInstallRecoveryMarker& marker, const QString& message,
                                                    std::optional<QString> appVersion, std::exception_ptr error)
{
    const auto failure = std::make_exception_ptr(StateError(message));
    // Recorded before the report is built, because the report is a snapshot and would otherwise
    // lack its own failure.
    diagnostics_.record(UpdateDiagnosticLevel::error, message, UpdateDiagnosticStage::install, error ? error : failure);
    UpdateProblemReport report =
        diagnostics_.buildReport(appVersion ? appVersion : marker.appVersion, failure, marker.stagingPath, marker.updateVersion);
    fail(failure, std::move(report));
}

// A failed clear becomes a warning and is not passed on, so the caller still reaches its final
// state.
QCoro::Task<void> DesktopUpdaterController::clearPendingRecoveryMarker()
{
    std::exception_ptr failure;
    try {
        co_await recoveryStore_.clearPendingInstall();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        diagnostics_.record(UpdateDiagnosticLevel::warning, QStringLiteral("Recovery marker clear failed."), UpdateDiagnosticStage::install,
                            failure);
    else
        diagnostics_.record(UpdateDiagnosticLevel::info, QStringLiteral("Recovery marker cleared."), UpdateDiagnosticStage::install);
}

// Returns true when the stage was deleted or when there was nothing of ours to delete, and false
// only when the deletion threw. The callers pass consumedByInstall as true after a confirmed
// install and false for an abandoned one.
QCoro::Task<bool> DesktopUpdaterController::cleanupRecoveredOwnedStage(UpdateInstallRecoveryMarker marker, bool consumedByInstall)
{
    if (!marker.stagingPath || marker.stagingPath->isEmpty())
        co_return true;
    // The marker may name the stage folder or an entry directly inside it, so at most one level is
    // climbed. If the prefix were "stage-", "/tmp/stage-abc/app" would give folder
    // "/tmp/stage-abc", nonce "abc" and parent "/tmp". Cleaning the path first drops a trailing
    // slash, which would make fileName() empty.
    QString folder = QDir::cleanPath(*marker.stagingPath);
    if (!QFileInfo(folder).fileName().startsWith(ownedStagePrefix))
        folder = QFileInfo(folder).path();
    const QString name = QFileInfo(folder).fileName();
    // A path without the owned prefix is left on disk, since nothing shows that the updater
    // created it.
    if (!name.startsWith(ownedStagePrefix) || !QFileInfo::exists(folder))
        co_return true;
    const QString nonce = name.mid(ownedStagePrefix.size());
    const QString parent = QFileInfo(folder).path();
    std::exception_ptr failure;
    try {
        co_await deleteOwnedStagingDirectory(nonce, parent, folder, consumedByInstall);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        diagnostics_.record(UpdateDiagnosticLevel::warning, QStringLiteral("Recovered install stage cleanup failed."),
                            UpdateDiagnosticStage::install, failure);
        co_return false;
    }
    diagnostics_.record(UpdateDiagnosticLevel::info, QStringLiteral("Recovered install stage cleanup succeeded."), UpdateDiagnosticStage::cleanup);
    co_return true;
}

// Works in a fixed order: read the marker, settle the native transaction, compare the running
// version, then clean up. Each early failure after the marker is found leaves through
// failRecoveredInstall.
QCoro::Task<void> DesktopUpdaterController::recoverPendingInstall()
{
    std::optional<UpdateInstallRecoveryMarker> stored;
    std::exception_ptr readFailure;
    try {
        stored = co_await recoveryStore_.readPendingInstall();
    } catch (...) {
        readFailure = std::current_exception();
    }
    // The state stays as it was; the signal only lets listeners see the new diagnostics entry.
    if (readFailure) {
        diagnostics_.record(UpdateDiagnosticLevel::warning, QStringLiteral("Recovery marker read failed."), UpdateDiagnosticStage::install,
                            readFailure);
        emit changed();
        co_return;
    }
    if (!stored)
        co_return;
    const UpdateInstallRecoveryMarker marker = *stored;

    // Drops earlier history so that a report made below covers this recovery alone.
    diagnostics_.clear();
    diagnostics_.record(UpdateDiagnosticLevel::warning,
                        QStringLiteral("Pending install marker found for %1.").arg(marker.updateVersion.value_or(QStringLiteral("unknown update"))),
                        UpdateDiagnosticStage::install);
    diagnostics_.record(UpdateDiagnosticLevel::info, QStringLiteral("Recovery started for pending install."), UpdateDiagnosticStage::install);

    // A marker without a transaction id skips the native side and is judged by the running version
    // alone.
    if (marker.transactionId && !marker.transactionId->isEmpty()) {
        const QString transactionId = *marker.transactionId;
        const NativeInstallRecovery& recovery = platform_.nativeInstallRecovery();
        NativeInstallTransactionStatus status;
        std::exception_ptr statusFailure;
        try {
            status = co_await recovery.query(transactionId);
            // A transaction that is already settled is not recovered again; its queried status is
            // used directly.
            if (status.resultCode == NativeInstallTransactionResultCode::recoveryRequired
                || status.state == NativeInstallTransactionState::prepared || status.state == NativeInstallTransactionState::commitAccepted) {
                int calls = 0;
                // Recovers at least once, because commitAccepted also needs a call although
                // stillRecovering is false for it.
                do {
                    status = co_await recovery.recover(transactionId);
                    ++calls;
                } while (stillRecovering(status) && calls < maximumRecoverCalls);
            }
        } catch (...) {
            statusFailure = std::current_exception();
        }
        if (statusFailure) {
            failRecoveredInstall(marker, QStringLiteral("Could not verify native install transaction status."), std::nullopt, statusFailure);
            co_return;
        }
        // Still unsettled after the last permitted call: neither success nor failure is known, so
        // the marker and stage stay for another attempt at a later start.
        if (stillRecovering(status)) {
            setState(UpdateInstalling{});
            co_return;
        }
        // Completion needs both the state and the result code; either one alone does not count as
        // confirmation.
        if (status.state != NativeInstallTransactionState::completed || status.resultCode != NativeInstallTransactionResultCode::succeeded) {
            const bool abandoned = status.state == NativeInstallTransactionState::rolledBack || status.state == NativeInstallTransactionState::cancelled
                || status.state == NativeInstallTransactionState::expired;
            // Here succeeded means that the roll-back, cancellation or expiry itself went through,
            // so the stage is no longer needed. If its cleanup fails the marker stays, as it holds
            // the path needed to try again.
            if (status.resultCode == NativeInstallTransactionResultCode::succeeded && abandoned) {
                bool cleaned = false;
                cleaned = co_await cleanupRecoveredOwnedStage(marker, false);
                if (cleaned)
                    co_await clearPendingRecoveryMarker();
            }
            // Reached after a cleaned-up abandonment as well: the update was not installed, so the
            // state is a failure even though the marker may be gone.
            failRecoveredInstall(marker, QStringLiteral("Native helper did not confirm a completed install."), std::nullopt, nullptr);
            co_return;
        }
    }

    std::optional<DesktopVersionInfo> running;
    std::exception_ptr versionFailure;
    try {
        DesktopUpdater updater(platform_);
        running = co_await updater.getCurrentVersionInfo();
    } catch (...) {
        versionFailure = std::current_exception();
    }
    // Without a known running version nothing proves the install, so stage and marker are both
    // kept.
    if (versionFailure || !running) {
        failRecoveredInstall(marker, QStringLiteral("Could not verify completed install after relaunch."), std::nullopt, versionFailure);
        co_return;
    }
    appVersionText_ = formatVersionInfo(*running);
    if (!appVersionText_)
        appVersionText_ = marker.appVersion;

    // The native confirmation is not enough by itself; the process now running must also be the
    // target.
    if (!matchesRecoveredTarget(*running, marker)) {
        failRecoveredInstall(marker, QStringLiteral("Pending install did not complete after relaunch."), appVersionText_, nullptr);
        co_return;
    }
    bool cleaned = false;
    cleaned = co_await cleanupRecoveredOwnedStage(marker, true);
    // The install is already proven at this point, so a leftover stage is only a warning and does
    // not hold back the marker.
    if (!cleaned)
        diagnostics_.record(UpdateDiagnosticLevel::warning, QStringLiteral("Completed install left its stage behind; marker cleared."),
                            UpdateDiagnosticStage::cleanup);
    co_await clearPendingRecoveryMarker();
    setState(UpdateIdle{});
}

} // namespace varnel::desktop_updater
