/*
 * Drives an update from check through download to hand-off, publishing progress as one state
 * variant that listeners re-read on changed(). A check keeps a client, its result and the
 * descriptor; a download consumes them and fills the stage fields; restartApp then writes a
 * recovery marker and dispatches the install, so the three run in that order. Failures are caught,
 * logged, turned into an UpdateFailed state with a report, and rethrown. Hand-offs are guarded by
 * a process-wide table keyed by recovery store, so controllers sharing a store exclude each other.
 */
#include "desktop_updater/controller/desktop_updater_controller.h"

#include "desktop_updater/channel/verified_native_install_request.h"
#include "desktop_updater/signing/release_public_keys.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSet>

namespace varnel::desktop_updater {

namespace {

const QString installLockChannel = QStringLiteral("stable");

// Hand-offs in progress, per recovery store: two controllers over one store must not both hand off.
QHash<const UpdateRecoveryStore*, QSet<QString>>& activeInstallLocks()
{
    // The key is the store's address, so exclusion follows object identity. The table has no mutex
    // and relies on its callers staying on one thread.
    static QHash<const UpdateRecoveryStore*, QSet<QString>> locks;
    return locks;
}

// Being noreturn, it lets callers dereference an optional right after a guard. Thrown inside a
// coroutine, the error reaches whoever awaits the task.
[[noreturn]] void refuseControllerStep(const char* message)
{
    throw StateError(QString::fromUtf8(message));
}

const char* const installAttemptRunningMessage = "An install attempt is already in progress.";

} // namespace

// Construction fails if the package identifier is blank or the keys are refused. The recovery
// store and the clock are used for the controller's whole life, so both must outlive it.
DesktopUpdaterController::DesktopUpdaterController(std::optional<QUrl> feedUri, const QString& expectedPackageId,
                                                   UpdateRecoveryStore& recoveryStore, const ReleasePublicKeys& trustedKeys,
                                                   DesktopUpdaterPlatform& platform, ExternalUrlLauncher urlLauncher, Options options)
    : expectedPackageId_(normalizeExpectedPackageId(expectedPackageId)),
      trustedKeys_(normalizeReleasePublicKeys(trustedKeys)),
      recoveryStore_(recoveryStore),
      platform_(platform),
      urlLauncher_(std::move(urlLauncher)),
      clock_(options.clock ? *options.clock : varnel::SystemClock::instance()),
      clientOptions_(std::move(options.client)),
      diagnostics_(clock_)
{
    // The client shares the controller's clock unless the caller gave it one of its own, so policy
    // checks and signature checks see the same time.
    if (!clientOptions_.clock)
        clientOptions_.clock = &clock_;
    if (feedUri) {
        feedUri_ = std::move(feedUri);
        emit changed();
    }
}

DesktopUpdaterController::~DesktopUpdaterController()
{
    // The lock table is static and outlives the controller. Without this release, a controller
    // destroyed in mid hand-off would leave its store locked for the rest of the process.
    if (installAttempt_)
        endInstallAttempt();
}

void DesktopUpdaterController::setState(UpdateState state)
{
    // The state is stored before the signal so that a handler reading it sees the new value.
    state_ = std::move(state);
    emit changed();
}

void DesktopUpdaterController::fail(std::exception_ptr error, UpdateProblemReport report)
{
    // Nothing is logged here; callers record the error and build the report beforehand.
    setState(UpdateFailed{std::move(error), std::move(report)});
}

void DesktopUpdaterController::clearStage()
{
    // These four describe one staged update and are dropped together, because handOff refuses to
    // run unless all of them are set.
    stageResult_.reset();
    stagingPath_.reset();
    stageProvenance_.reset();
    stageProvenanceSha256_.reset();
}

void DesktopUpdaterController::clearHeldUpdate()
{
    // Forgets the selected update and whatever was staged from it, after which downloadUpdate and
    // handOff refuse to start.
    client_.reset();
    checkResult_.reset();
    descriptor_.reset();
    freshInstall_.reset();
    clearStage();
}

UpdateProblemReport DesktopUpdaterController::buildProblemReport(std::exception_ptr error, std::optional<QString> stagingPath,
                                                                 std::optional<QString> updateVersion) const
{
    // Values passed in win; the held fields merely fill gaps. Callers that have suspended pass
    // their own copies, since the fields may have changed meanwhile.
    if (!stagingPath)
        stagingPath = stagingPath_;
    if (!updateVersion && descriptor_)
        updateVersion = descriptor_->version;
    return diagnostics_.buildReport(appVersionText_, std::move(error), std::move(stagingPath), std::move(updateVersion));
}

std::optional<QString> DesktopUpdaterController::formatVersionInfo(const DesktopVersionInfo& info)
{
    // Prefers the most exact form: name 3.2.3 with build 45 gives "3.2.3+45". Without a build
    // number the name as supplied comes before the normalised one; with a build number alone the
    // result is "45", and with nothing it is empty.
    if (info.normalizedVersionName && info.buildNumber)
        return *info.normalizedVersionName + QLatin1Char('+') + QString::number(*info.buildNumber);
    if (info.versionName && !info.versionName->isEmpty())
        return info.versionName;
    if (info.normalizedVersionName && !info.normalizedVersionName->isEmpty())
        return info.normalizedVersionName;
    if (info.buildNumber)
        return QString::number(*info.buildNumber);
    return std::nullopt;
}

QString DesktopUpdaterController::createInstallTransactionId()
{
    // Sixteen bytes are filled as four 32-bit words from the system generator, then shaped into a
    // random (version 4) UUID.
    quint8 bytes[16];
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes), 4);
    // The high four bits become the version, so 0xA7 turns into 0x47.
    bytes[6] = quint8((bytes[6] & 0x0F) | 0x40);
    // The top two bits become the variant 10, so 0xFF turns into 0xBF.
    bytes[8] = quint8((bytes[8] & 0x3F) | 0x80);
    const QString hex = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), 16).toHex());
    // The 32 hex digits are cut 8-4-4-4-12, giving 36 characters with the hyphens.
    return hex.mid(0, 8) + QLatin1Char('-') + hex.mid(8, 4) + QLatin1Char('-') + hex.mid(12, 4) + QLatin1Char('-') + hex.mid(16, 4)
        + QLatin1Char('-') + hex.mid(20, 12);
}

void DesktopUpdaterController::validateNativeInstallTrust(const ReleaseDescriptor& descriptor)
{
    // Checks that a signature is present, names Ed25519 and has a non-blank key id and value. It
    // does no cryptographic verification itself.
    const auto& signature = descriptor.signature;
    if (!signature || signature->algorithm != QStringLiteral("ed25519") || signature->publicKeyId.trimmed().isEmpty()
        || signature->value.trimmed().isEmpty())
        refuseControllerStep("Native install handoff requires a signed release.json descriptor using Ed25519.");
}

// Check -----------------------------------------------------------------------------------------

QCoro::Task<ManualUpdateCheckResult> DesktopUpdaterController::checkForUpdates()
{
    // Wraps checkVersion so that a failure comes back as a result value instead of an exception.
    std::exception_ptr failure;
    try {
        co_await checkVersion();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // A failure inside the check has already stored its report in the state, so that one is
        // reused; otherwise a report is built. It is copied out first because fail overwrites the
        // variant this pointer looks into.
        const auto* failed = std::get_if<UpdateFailed>(&state_);
        UpdateProblemReport report = failed ? failed->problemReport : buildProblemReport(failure);
        fail(failure, std::move(report));
        co_return ManualUpdateCheckFailed{failure};
    }
    // On success the answer is read back from the state checkVersion left. UpdateIdle matches none
    // of these branches and falls through to up to date.
    if (const auto* failed = std::get_if<UpdateFailed>(&state_))
        co_return ManualUpdateCheckFailed{failed->error};
    if (const auto* blocked = std::get_if<UpdateBlockedBySupportPolicy>(&state_))
        co_return ManualUpdateCheckBlockedBySupportPolicy{blocked->descriptor};
    if (const auto* fresh = std::get_if<UpdateFreshInstallRequired>(&state_))
        co_return ManualUpdateCheckFreshInstallRequired{fresh->descriptor};
    if (const auto* available = std::get_if<UpdateAvailable>(&state_))
        co_return ManualUpdateCheckAvailable{available->descriptor, available->mandatory};
    co_return ManualUpdateCheckUpToDate{};
}

QCoro::Task<void> DesktopUpdaterController::checkVersion()
{
    // Both guards come before the log is cleared and the state changed, so a refused call leaves
    // them as they were.
    if (installAttempt_)
        refuseControllerStep(installAttemptRunningMessage);
    if (!feedUri_)
        refuseControllerStep("App archive URL is not set.");
    // The log restarts with each check and then gathers the download and install that follow, so a
    // later report covers the whole run.
    diagnostics_.clear();
    diagnostics_.record(UpdateDiagnosticLevel::info, QStringLiteral("Checking for updates from ") + feedUri_->toString(),
                        UpdateDiagnosticStage::check);
    setState(UpdateChecking{});

    std::exception_ptr failure;
    try {
        DesktopUpdater updater(platform_);
        std::optional<DesktopVersionInfo> running;
        running = co_await updater.getCurrentVersionInfo();
        if (!running)
            refuseControllerStep("Current app version is unavailable.");
        appVersionText_ = formatVersionInfo(*running);

        // Each check gets a new client. A check result carries its issuer's token, so client and
        // result have to be kept and replaced as a pair.
        auto client = std::make_shared<UpdateClient>(*feedUri_, *running, expectedPackageId_, trustedKeys_, clientOptions_);
        std::shared_ptr<UpdateCheckResult> checked;
        checked = co_await client->checkForUpdate();
        if (!checked) {
            // An update held or staged from an earlier check is dropped too, so it can no longer
            // be downloaded or installed.
            clearHeldUpdate();
            diagnostics_.record(UpdateDiagnosticLevel::info, QStringLiteral("No update is available."), UpdateDiagnosticStage::check);
            setState(UpdateIdle{});
            co_return;
        }

        // A policy that does not cover the running version is discarded, so enforcement needs both
        // a match and the policy's own time test. When enforced is true, policy is therefore set
        // and can be dereferenced below.
        std::optional<ReleaseSupportPolicy> policy = checked->index.supportPolicy;
        if (policy && !policy->appliesTo(*running))
            policy.reset();
        const bool enforced = policy && policy->isEnforced(*running, clock_.now());

        // The held update is replaced only once the check has succeeded, and the old stage goes
        // with it because it belongs to the previous descriptor.
        client_ = client;
        checkResult_ = checked;
        descriptor_ = checked->descriptor;
        freshInstall_ = checked->item.freshInstall;
        clearStage();
        diagnostics_.record(UpdateDiagnosticLevel::info,
                            QStringLiteral("Update selected: %1 (%2/%3).").arg(descriptor_->version, descriptor_->platform, descriptor_->channel),
                            UpdateDiagnosticStage::descriptor);
        // A fresh install takes precedence over a policy block, but enforcement still counts: an
        // item with mandatory false under an enforced policy is published as mandatory.
        if (freshInstall_)
            setState(UpdateFreshInstallRequired{*descriptor_, *freshInstall_, checked->item.mandatory || enforced});
        else if (enforced)
            setState(UpdateBlockedBySupportPolicy{*descriptor_, *policy});
        else
            setState(UpdateAvailable{*descriptor_, checked->item.mandatory});
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Logged before the report is built so that the report can include this entry.
        diagnostics_.record(UpdateDiagnosticLevel::error, QStringLiteral("Update check failed."), UpdateDiagnosticStage::check, failure);
        fail(failure, buildProblemReport(failure));
        std::rethrow_exception(failure);
    }
}

// Download --------------------------------------------------------------------------------------

QCoro::Task<void> DesktopUpdaterController::downloadUpdate()
{
    if (installAttempt_)
        refuseControllerStep(installAttemptRunningMessage);
    if (!descriptor_ || !client_ || !checkResult_)
        refuseControllerStep("No zip-first update is available.");
    // Such an update goes through openFreshInstallDownload instead.
    if (std::holds_alternative<UpdateFreshInstallRequired>(state_))
        refuseControllerStep("This update must be installed from a fresh download.");
    // Worked out now because UpdateDownloading replaces the state these values come from. A
    // mandatory or policy-blocked update ends as UpdateReadyToInstall{true}.
    const auto* available = std::get_if<UpdateAvailable>(&state_);
    const bool required = (available && available->mandatory) || std::holds_alternative<UpdateBlockedBySupportPolicy>(state_);

    // Cleared before the download starts, so a failed attempt cannot leave an older stage ready to
    // install.
    clearStage();
    // Copied because descriptor_ may be replaced while this coroutine is suspended.
    const ReleaseDescriptor descriptor = *descriptor_;
    const qint64 declaredLength = descriptor.artifact.length;
    diagnostics_.record(UpdateDiagnosticLevel::info,
                        QStringLiteral("Downloading update artifact from ") + descriptor.artifact.url.toString(QUrl::FullyEncoded),
                        UpdateDiagnosticStage::download);
    setState(UpdateDownloading{0, declaredLength});

    std::exception_ptr failure;
    try {
        // Local shared pointers keep the client and the result alive across the await, even if the
        // fields are reset meanwhile.
        const std::shared_ptr<UpdateClient> client = client_;
        const std::shared_ptr<UpdateCheckResult> checked = checkResult_;
        // Without a reported total the signed length stands in: 400 bytes received of a declared
        // 1000 show as 400 of 1000. The callback captures this, so the controller must outlive the
        // download.
        const UpdateProgress progress = [this, declaredLength](qint64 received, std::optional<qint64> total) {
            setState(UpdateDownloading{received, total.value_or(declaredLength)});
        };
        std::shared_ptr<UpdateStageResult> staged;
        staged = co_await client->downloadVerifyAndStage(checked, progress);
        // All stage fields are filled before UpdateReadyToInstall is published, so a listener may
        // call restartApp straight away.
        stageResult_ = staged;
        stagingPath_ = staged->path;
        stageProvenance_ = staged->provenance;
        stageProvenanceSha256_ = staged->provenanceSha256;
        diagnostics_.record(UpdateDiagnosticLevel::info, QStringLiteral("Update artifact verified."), UpdateDiagnosticStage::verify);
        diagnostics_.record(UpdateDiagnosticLevel::info, QStringLiteral("Update staged at ") + staged->path, UpdateDiagnosticStage::stage);
        setState(UpdateReadyToInstall{required});
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        diagnostics_.record(UpdateDiagnosticLevel::error, QStringLiteral("Download failed."), UpdateDiagnosticStage::download, failure);
        fail(failure, buildProblemReport(failure, std::nullopt, descriptor.version));
        std::rethrow_exception(failure);
    }
}

// Install ---------------------------------------------------------------------------------------

void DesktopUpdaterController::beginInstallAttempt()
{
    auto& locks = activeInstallLocks();
    const auto held = locks.constFind(&recoveryStore_);
    // The flag catches a second attempt on this controller, the table one from another controller
    // on the same store. No await separates the test from the insertion, so nothing can slip in
    // between.
    if (installAttempt_ || (held != locks.constEnd() && held->contains(installLockChannel)))
        refuseControllerStep(installAttemptRunningMessage);
    locks[&recoveryStore_].insert(installLockChannel);
    installAttempt_ = true;
}

void DesktopUpdaterController::endInstallAttempt()
{
    installAttempt_ = false;
    auto& locks = activeInstallLocks();
    const auto held = locks.find(&recoveryStore_);
    // A missing entry is accepted, so releasing twice does no harm.
    if (held == locks.end())
        return;
    held->remove(installLockChannel);
    // Empty sets are removed so that the table does not keep the addresses of stores no longer in
    // use.
    if (held->isEmpty())
        locks.erase(held);
}

QCoro::Task<void> DesktopUpdaterController::restartApp()
{
    // Kept outside the try: if this refuses, the lock belongs to another attempt, and
    // endInstallAttempt must not release it.
    beginInstallAttempt();
    std::exception_ptr failure;
    try {
        co_await handOff();
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached on success and failure alike, so the lock lasts exactly as long as the hand-off.
    endInstallAttempt();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> DesktopUpdaterController::handOff()
{
    if (!stagingPath_ || stagingPath_->isEmpty() || !stageResult_ || !stageProvenance_ || !stageProvenanceSha256_ || !client_ || !descriptor_)
        refuseControllerStep("No downloaded update is ready to install.");
    // A stored marker means an earlier install is unresolved, and writing another would lose its
    // record. Refusing here, before the try, leaves the state as it was.
    std::optional<UpdateInstallRecoveryMarker> pending;
    pending = co_await recoveryStore_.readPendingInstall();
    if (pending)
        refuseControllerStep("A pending install must be recovered before another install.");

    const QString stagingPath = *stagingPath_;
    const ReleaseDescriptor descriptor = *descriptor_;
    const QString provenanceSha256 = *stageProvenanceSha256_;
    const std::shared_ptr<UpdateClient> client = client_;
    const std::shared_ptr<UpdateStageResult> stageResult = stageResult_;
    // Assigned directly rather than through setState so that both log entries exist by the time
    // listeners are told.
    state_ = UpdateInstalling{};
    diagnostics_.record(UpdateDiagnosticLevel::info, QStringLiteral("Install handoff started for ") + stagingPath, UpdateDiagnosticStage::install);
    diagnostics_.record(UpdateDiagnosticLevel::info, QStringLiteral("Relaunch attempt scheduled."), UpdateDiagnosticStage::install);
    emit changed();

    std::exception_ptr failure;
    try {
        // Checked before the marker is written, so an unsuitable descriptor leaves nothing to
        // recover.
        validateNativeInstallTrust(descriptor);
        const QString transactionId = createInstallTransactionId();
        const std::optional<QString> appVersion = appVersionText_;
        PersistedInstallTransaction transaction;
        // The marker is stored before the dispatch so that an interrupted install can be found
        // afterwards. If the dispatch throws, this method does not clear it.
        transaction = co_await writePendingRecoveryMarker(stagingPath, transactionId, appVersion, descriptor, provenanceSha256);
        co_await dispatchVerifiedInstall(platform_, transaction, client, stageResult);
        setState(UpdateInstalling{});
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        diagnostics_.record(UpdateDiagnosticLevel::error, QStringLiteral("Install failed."), UpdateDiagnosticStage::install, failure);
        fail(failure, buildProblemReport(failure, stagingPath, descriptor.version));
        std::rethrow_exception(failure);
    }
}

// Stores the marker and returns the transaction derived from what the store gives back. Parameters
// are taken by value so that they live in the coroutine frame across its awaits.
QCoro::Task<PersistedInstallTransaction> DesktopUpdaterController::writePendingRecoveryMarker(QString stagingPath, QString transactionId,
                                                                                             std::optional<QString> appVersion,
                                                                                             ReleaseDescriptor descriptor,
                                                                                             QString stageProvenanceSha256)
{
    std::optional<UpdateInstallRecoveryMarker> stored;
    // Read again right before writing, since time may have passed since handOff looked.
    stored = co_await recoveryStore_.readPendingInstall();
    if (stored)
        refuseControllerStep("A pending install must be recovered before another install.");
    // This error is not thrown; it gives the diagnostics text saved in the marker a reason to
    // report.
    const auto pendingFailure = std::make_exception_ptr(StateError(QStringLiteral("Install handoff pending.")));
    const QString diagnosticsText = diagnostics_.buildReport(appVersion, pendingFailure, stagingPath, descriptor.version).toPlainText();
    const UpdateInstallRecoveryMarker marker =
        UpdateInstallRecoveryMarker::pendingV3(clock_.now(), appVersion, diagnosticsText, expectedPackageId_, stageProvenanceSha256,
                                               stagingPath, transactionId, descriptor.buildNumber, descriptor.version);

    std::exception_ptr failure;
    PersistedInstallTransaction transaction;
    try {
        co_await recoveryStore_.writePendingInstall(marker);
        std::optional<UpdateInstallRecoveryMarker> readBack;
        readBack = co_await recoveryStore_.readPendingInstall();
        // The transaction comes from the marker as read back and compared with the one written, so
        // a write that was lost or altered stops the install before dispatch.
        transaction = persistedInstallTransactionFromExactReadback(readBack, marker);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return transaction;

    // Cleanup runs after the handler because C++ does not allow co_await inside a catch block.
    std::exception_ptr cleanupFailure;
    try {
        co_await clearUnclaimedCandidate(marker);
    } catch (...) {
        cleanupFailure = std::current_exception();
    }
    // A failed cleanup is logged as a warning only, so the original write or readback error is the
    // one the caller receives.
    if (cleanupFailure)
        diagnostics_.record(UpdateDiagnosticLevel::warning, QStringLiteral("Unclaimed recovery marker cleanup failed."),
                            UpdateDiagnosticStage::install, cleanupFailure);
    diagnostics_.record(UpdateDiagnosticLevel::error, QStringLiteral("Recovery marker write/readback failed."), UpdateDiagnosticStage::install,
                        failure);
    std::rethrow_exception(failure);
}

QCoro::Task<void> DesktopUpdaterController::clearUnclaimedCandidate(UpdateInstallRecoveryMarker marker)
{
    std::optional<UpdateInstallRecoveryMarker> stored;
    stored = co_await recoveryStore_.readPendingInstall();
    // The transaction id must match so that another attempt's marker is not deleted. An empty
    // store is refused too: if the write failed before storing anything, this throws and the
    // caller logs it.
    if (!stored || stored->transactionId != marker.transactionId)
        refuseControllerStep("The unclaimed recovery marker changed.");
    co_await recoveryStore_.clearPendingInstall();
    // Reads once more because a marker left behind would block the next install.
    std::optional<UpdateInstallRecoveryMarker> after;
    after = co_await recoveryStore_.readPendingInstall();
    if (after)
        refuseControllerStep("The unclaimed recovery marker could not be cleared.");
}

// Fresh install ---------------------------------------------------------------------------------

QCoro::Task<void> DesktopUpdaterController::openFreshInstallDownload()
{
    if (!freshInstall_)
        refuseControllerStep("No fresh-install download URL is available.");
    // The fully encoded form keeps the address valid as plain text, with a space written as %20.
    // The state is left alone, and a launcher failure passes to the caller.
    const QString url = freshInstall_->downloadUrl.toString(QUrl::FullyEncoded);
    co_await urlLauncher_(url);
}

} // namespace varnel::desktop_updater
