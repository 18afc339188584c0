/*
 * Drives the updater controller through checks, downloads and install hand-offs against a scripted
 * server, native side and clock, and compares its state, diagnostics, notifications and stored
 * marker. The usual order is check, download, restart, since each step works on what the one
 * before it left in the controller. A failed check comes back inside its result, while a failed
 * download or restart throws out of its task, so the tests read the two kinds of failure
 * differently. The feed, store, clock and notification list belong to the fixture, so a change
 * made halfway through a test affects the calls after it.
 */
#include "desktop_updater/controller/desktop_updater_controller.h"

#include "desktop_updater/testing/controller_fixture.h"

#include <QRegularExpression>

using namespace varnel;
using namespace varnel::desktop_updater;
using namespace varnel::desktop_updater::testing;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

namespace {

class DesktopUpdaterControllerTest : public ControllerFixture {};

// Gives an empty string for a result that is not a failure, so a comparison with an expected
// message fails cleanly instead of dereferencing null.
QString manualFailureText(const ManualUpdateCheckResult& result)
{
    const auto* failed = std::get_if<ManualUpdateCheckFailed>(&result);
    return failed ? currentExceptionText(failed->error) : QString();
}

} // namespace

TEST_F(DesktopUpdaterControllerTest, RefusesBadConfigurationAtConstruction)
{
    // The controller is a temporary that is destroyed at once; what counts is whether its
    // constructor throws.
    const auto make = [&](const QString& packageId, ReleasePublicKeys keys) {
        DesktopUpdaterController(std::nullopt, packageId, store, keys, platform, {});
    };
    // The message quotes the id with both of its spaces, so the blank test must not replace the
    // value by a trimmed one before reporting it.
    EXPECT_EQ(failureOf([&] { make(QStringLiteral("  "), publicKeysOf(pair)); }),
              QStringLiteral("Invalid argument (expectedPackageId): must not be blank: \"  \""));
    // For bad keys the exact wording is left open: an empty key set and a key that does not decode
    // must each be refused with some message.
    EXPECT_NE(failureOf([&] { make(controllerPackageId, {}); }), QString());
    EXPECT_NE(failureOf([&] { make(controllerPackageId, {{QStringLiteral("k"), QStringLiteral("not base64")}}); }), QString());
}

TEST_F(DesktopUpdaterControllerTest, EarlyCheckFailuresEndInAFailedStateWithAReport)
{
    // A controller built without a feed fails before its first diagnostics entry, yet it still has
    // to end in the failed state with a usable report.
    auto withoutFeed = controller(false);
    ManualUpdateCheckResult result = runTask(withoutFeed->checkForUpdates());
    EXPECT_EQ(manualFailureText(result), QStringLiteral("Bad state: App archive URL is not set."));
    const auto* failed = std::get_if<UpdateFailed>(&withoutFeed->state());
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->problemReport.toPlainText().contains(QStringLiteral("Failure: Bad state: App archive URL is not set.")));
    EXPECT_TRUE(withoutFeed->diagnostics().entries().isEmpty()) << "the early failure records nothing";

    // A null answer stands for a native side that cannot tell the version. This failure comes
    // after the check has begun, so unlike the one above it leaves two diagnostics entries.
    native.answer(QStringLiteral("getCurrentVersionInfo"), Json());
    auto unknownVersion = controller();
    result = runTask(unknownVersion->checkForUpdates());
    EXPECT_EQ(manualFailureText(result), QStringLiteral("Bad state: Current app version is unavailable."));
    EXPECT_EQ(messagesOf(*unknownVersion), (QStringList{QStringLiteral("Checking for updates from ") + server.url(QStringLiteral("/app-archive.json")).toString(),
                                                        QStringLiteral("Update check failed.")}));
    // The list also holds the first controller's notifications, so just its tail is compared. The
    // failed state is announced twice.
    EXPECT_EQ(seen.mid(seen.size() - 3),
              (QList<size_t>{stateIndex<UpdateChecking>(), stateIndex<UpdateFailed>(), stateIndex<UpdateFailed>()}));
}

TEST_F(DesktopUpdaterControllerTest, ChoosesTheStateFromTheItemAndTheSupportPolicy)
{
    // One controller serves the whole test: each publish or version change is picked up by the
    // next check, which replaces the state left by the previous one.
    auto updater = controller();
    ManualUpdateCheckResult result = runTask(updater->checkForUpdates());
    ASSERT_TRUE(std::holds_alternative<ManualUpdateCheckAvailable>(result));
    EXPECT_FALSE(std::get<UpdateAvailable>(updater->state()).mandatory);
    EXPECT_EQ(updater->appVersionText(), QStringLiteral("1.0.0+10"));
    EXPECT_EQ(messagesOf(*updater).last(), QStringLiteral("Update selected: 2.0.0 (linux/stable)."));

    publish({{"mandatory", true}});
    result = runTask(updater->checkForUpdates());
    EXPECT_TRUE(std::get<ManualUpdateCheckAvailable>(result).mandatory);
    EXPECT_TRUE(std::get<UpdateAvailable>(updater->state()).mandatory);

    // A fresh install takes precedence over an ordinary mandatory update; the mandatory flag
    // survives as the state's required flag, which the next case shows to be false without it.
    publish({{"mandatory", true}, {"freshInstall", {{"downloadUrl", "https://example.com/download"}}}});
    result = runTask(updater->checkForUpdates());
    EXPECT_TRUE(std::holds_alternative<ManualUpdateCheckFreshInstallRequired>(result));
    EXPECT_TRUE(std::get<UpdateFreshInstallRequired>(updater->state()).required);
    publish({{"freshInstall", {{"downloadUrl", "https://example.com/download"}}}});
    runTask(updater->checkForUpdates());
    EXPECT_FALSE(std::get<UpdateFreshInstallRequired>(updater->state()).required);

    // The policy's deadline lies two hours after the fake clock's start.
    const Json policy{{"supportPolicy", {{"minimumSupportedVersion", "1.5.0"}, {"enforcedAfter", toStd(formatIsoUtc(time.now() + std::chrono::hours(2)))}}}};
    publish(Json::object(), policy);
    result = runTask(updater->checkForUpdates());
    EXPECT_TRUE(std::holds_alternative<ManualUpdateCheckAvailable>(result)) << "the policy is not in force yet";
    // This moves the clock exactly onto the deadline, so the policy has to apply from that instant
    // and not just after it.
    time.advance(std::chrono::hours(2));
    result = runTask(updater->checkForUpdates());
    EXPECT_TRUE(std::holds_alternative<ManualUpdateCheckBlockedBySupportPolicy>(result));
    EXPECT_EQ(std::get<UpdateBlockedBySupportPolicy>(updater->state()).supportPolicy.minimumSupportedVersion, QStringLiteral("1.5.0"));
    // A blocked controller can still download. The published item is not mandatory here, so the
    // required flag must come from the support policy.
    runTask(updater->downloadUpdate());
    EXPECT_TRUE(std::get<UpdateReadyToInstall>(updater->state()).required);

    // The deadline has passed, but 1.6.0 is above the minimum of 1.5.0, so the update is offered
    // in the ordinary way.
    runningVersion(QStringLiteral("1.6.0"), QStringLiteral("10"));
    result = runTask(updater->checkForUpdates());
    EXPECT_TRUE(std::holds_alternative<ManualUpdateCheckAvailable>(result)) << "a policy that does not apply to the running version";

    runningVersion(QStringLiteral("2.0.0"), QStringLiteral("20"));
    result = runTask(updater->checkForUpdates());
    EXPECT_TRUE(std::holds_alternative<ManualUpdateCheckUpToDate>(result));
    EXPECT_TRUE(std::holds_alternative<UpdateIdle>(updater->state()));
    // The check that found nothing also dropped the update selected and downloaded earlier, so
    // there is nothing left to download.
    EXPECT_EQ(failureOf([&] { runTask(updater->downloadUpdate()); }), QStringLiteral("Bad state: No zip-first update is available."));
}

TEST_F(DesktopUpdaterControllerTest, DownloadsWithTheDeclaredLengthWhenNoTotalIsReported)
{
    // Without a length from the server the total has to come from the release's declared size,
    // otherwise progress could not be shown as a share of the whole.
    server.script(QStringLiteral("/artifact.zip"), {ScriptedResponse{.body = artifact, .sendLength = false}});
    auto updater = controller();
    runTask(updater->checkForUpdates());
    QList<std::pair<qint64, qint64>> progress;
    // Connected after the check, so the list starts with the download. The state is read inside
    // the handler because a later notification may already describe another one.
    QObject::connect(updater.get(), &DesktopUpdaterController::changed, updater.get(), [&] {
        if (const auto* downloading = std::get_if<UpdateDownloading>(&updater->state()))
            progress.append({downloading->receivedBytes, downloading->totalBytes});
    });
    runTask(updater->downloadUpdate());
    // Two entries are the least that can show both a start at zero bytes and an end at the full
    // size.
    ASSERT_GE(progress.size(), 2);
    EXPECT_EQ(progress.first(), (std::pair<qint64, qint64>{0, artifact.size()}));
    EXPECT_EQ(progress.last(), (std::pair<qint64, qint64>{artifact.size(), artifact.size()}));
    EXPECT_FALSE(std::get<UpdateReadyToInstall>(updater->state()).required);
    const QStringList messages = messagesOf(*updater);
    // Takes the third-last and second-last messages; the last is compared on its own because it
    // contains the name of the stage directory.
    EXPECT_EQ(messages.mid(messages.size() - 3, 2),
              (QStringList{QStringLiteral("Downloading update artifact from ") + server.url(QStringLiteral("/artifact.zip")).toString(),
                           QStringLiteral("Update artifact verified.")}));
    EXPECT_EQ(messages.last(), QStringLiteral("Update staged at ") + QDir(temp.path()).filePath(stages().value(0)));
}

TEST_F(DesktopUpdaterControllerTest, ADownloadFailureCarriesTheUpdateVersion)
{
    // The server delivers just the first ten bytes, which cannot match the size and hash of the
    // published artifact.
    server.script(QStringLiteral("/artifact.zip"), {ScriptedResponse{.body = artifact.left(10)}});
    auto updater = controller();
    runTask(updater->checkForUpdates());
    EXPECT_NE(failureOf([&] { runTask(updater->downloadUpdate()); }), QString());
    const auto& failed = std::get<UpdateFailed>(updater->state());
    EXPECT_EQ(failed.problemReport.updateVersion, QStringLiteral("2.0.0"));
    EXPECT_EQ(messagesOf(*updater).last(), QStringLiteral("Download failed."));
    // A failed download must not leave a stage directory behind.
    EXPECT_TRUE(stages().isEmpty());
}

TEST_F(DesktopUpdaterControllerTest, AFreshInstallIsNotDownloadedButOpenedInTheBrowser)
{
    publish({{"freshInstall", {{"downloadUrl", "https://example.com/download?x=1"}}}});
    auto updater = controller();
    EXPECT_EQ(failureOf([&] { runTask(updater->openFreshInstallDownload()); }), QStringLiteral("Bad state: No fresh-install download URL is available."));
    runTask(updater->checkForUpdates());
    // These counts are taken before the refused download to show that it adds no diagnostics entry
    // and sends no notification, besides leaving the state alone.
    const auto entries = updater->diagnostics().entries().size();
    const auto notified = seen.size();
    EXPECT_EQ(failureOf([&] { runTask(updater->downloadUpdate()); }), QStringLiteral("Bad state: This update must be installed from a fresh download."));
    EXPECT_TRUE(std::holds_alternative<UpdateFreshInstallRequired>(updater->state()));
    EXPECT_EQ(updater->diagnostics().entries().size(), entries);
    EXPECT_EQ(seen.size(), notified);

    runTask(updater->openFreshInstallDownload());
    // The query part has to reach the browser unchanged.
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://example.com/download?x=1")});
    EXPECT_EQ(seen.size(), notified) << "opening the page changes no state";
}

TEST_F(DesktopUpdaterControllerTest, HandsOffTheVerifiedStageBehindAStoredMarker)
{
    auto updater = controller();
    runTask(updater->checkForUpdates());
    runTask(updater->downloadUpdate());
    EXPECT_EQ(failureOf([&] { runTask(updater->checkForUpdates()); }), QString());
    runTask(updater->downloadUpdate());
    // The second download adds a stage of its own beside the first, so the marker and the native
    // call must agree on which one is installed.
    ASSERT_EQ(stages().size(), 2);
    runTask(updater->restartApp());

    EXPECT_TRUE(std::holds_alternative<UpdateInstalling>(updater->state()));
    const auto marker = storedMarker();
    ASSERT_TRUE(marker);
    // The 4 that opens the third group is the UUID version, and 8, 9, a or b at the start of the
    // fourth is its variant. A missing id becomes an empty string, which cannot match.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"))
                    .match(marker->transactionId.value_or(QString()))
                    .hasMatch());
    EXPECT_EQ(marker->updateVersion, QStringLiteral("2.0.0"));
    EXPECT_EQ(marker->updateBuildNumber, 20);
    EXPECT_EQ(marker->appVersion, QStringLiteral("1.0.0+10"));
    // Equality holds because the fake clock is not advanced during this test.
    EXPECT_EQ(marker->createdAt, time.now());
    // The stored report carries a failure line although nothing has failed: it describes a
    // hand-off whose outcome is still open.
    EXPECT_TRUE(marker->diagnosticsText->contains(QStringLiteral("Failure: Bad state: Install handoff pending.")));
    EXPECT_TRUE(marker->diagnosticsText->contains(QStringLiteral("] INFO install: Relaunch attempt scheduled.")));

    ASSERT_EQ(native.callsOf(QStringLiteral("installUpdate")), 1);
    const Json sent = native.calls().last().arguments;
    const std::string artifactSha256 = QCryptographicHash::hash(artifact, QCryptographicHash::Sha256).toHex().toStdString();
    // The whole object is compared, so an extra or missing argument fails as well. Path,
    // provenance hash and transaction id are taken from the marker, which ties the stored record
    // to what the native side received.
    EXPECT_EQ(sent, (Json{{"stagingPath", toStd(*marker->stagingPath)},
                          {"expectedPackageId", toStd(controllerPackageId)},
                          {"expectedArtifactSha256", artifactSha256},
                          {"stageProvenanceSha256", toStd(*marker->stageProvenanceSha256)},
                          {"transactionId", toStd(*marker->transactionId)}}));
    EXPECT_TRUE(QFileInfo(*marker->stagingPath).fileName().startsWith(ownedStagePrefix));
    EXPECT_EQ(seen.mid(seen.size() - 2), (QList<size_t>{stateIndex<UpdateInstalling>(), stateIndex<UpdateInstalling>()}));
}

TEST_F(DesktopUpdaterControllerTest, ANativeRefusalFailsTheInstallAndKeepsTheMarker)
{
    native.fail(QStringLiteral("installUpdate"), QStringLiteral("INSTALL_REFUSED"), QStringLiteral("install root is not updatable"));
    auto updater = controller();
    runTask(updater->checkForUpdates());
    runTask(updater->downloadUpdate());
    // The native error code is placed before its message and reaches the caller, while the
    // controller also moves to the failed state.
    EXPECT_EQ(failureOf([&] { runTask(updater->restartApp()); }), QStringLiteral("Channel error INSTALL_REFUSED: install root is not updatable"));
    const auto& failed = std::get<UpdateFailed>(updater->state());
    EXPECT_EQ(failed.problemReport.updateVersion, QStringLiteral("2.0.0"));
    ASSERT_TRUE(failed.problemReport.stagingPath);
    // The marker outlives the refusal and names the same stage as the problem report, so recovery
    // can still find it.
    EXPECT_EQ(storedMarker()->stagingPath, failed.problemReport.stagingPath);
    EXPECT_EQ(messagesOf(*updater).last(), QStringLiteral("Install failed."));
    // The attempt's lock has to be given back on failure too, or later installs would be refused
    // as already in progress.
    EXPECT_FALSE(updater->installAttemptRunning());
}

TEST_F(DesktopUpdaterControllerTest, RefusesAnInstallWhileAMarkerIsPending)
{
    auto updater = controller();
    EXPECT_EQ(failureOf([&] { runTask(updater->restartApp()); }), QStringLiteral("Bad state: No downloaded update is ready to install."));
    runTask(updater->checkForUpdates());
    runTask(updater->downloadUpdate());
    // Written straight to the store, this marker belongs to a different transaction, version and
    // path than the update just staged.
    const UpdateInstallRecoveryMarker other = UpdateInstallRecoveryMarker::pendingV3(
        time.now(), std::nullopt, QStringLiteral("r"), controllerPackageId, QString(64, u'b'), QStringLiteral("/tmp/elsewhere"),
        QStringLiteral("1f8e2c7a-1b2c-4d3e-8f90-a1b2c3d4e5f6"), 5, QStringLiteral("1.9.0"));
    runTask(store.writePendingInstall(other));
    const auto notified = seen.size();
    EXPECT_EQ(failureOf([&] { runTask(updater->restartApp()); }),
              QStringLiteral("Bad state: A pending install must be recovered before another install."));
    // The refusal leaves the downloaded update ready, notifies nobody, makes no native call and
    // does not overwrite the other transaction's marker.
    EXPECT_TRUE(std::holds_alternative<UpdateReadyToInstall>(updater->state()));
    EXPECT_EQ(seen.size(), notified);
    EXPECT_EQ(native.callsOf(QStringLiteral("installUpdate")), 0);
    EXPECT_EQ(storedMarker()->transactionId, other.transactionId);
}

TEST(DesktopUpdaterControllerTrust, HandsOffOnlyDescriptorsSignedWithEd25519ByANamedKey)
{
    ReleaseDescriptor descriptor;
    // The algorithm name is compared with regard to case: the same descriptor in lower case passes
    // at the end of this test.
    descriptor.signature = ReleaseSignature{QStringLiteral("ED25519"), QStringLiteral("k"), QStringLiteral("v")};
    EXPECT_EQ(failureOf([&] { DesktopUpdaterController::validateNativeInstallTrust(descriptor); }),
              QStringLiteral("Bad state: Native install handoff requires a signed release.json descriptor using Ed25519."));
    descriptor.signature = ReleaseSignature{QStringLiteral("ed25519"), QStringLiteral(" "), QStringLiteral("v")};
    EXPECT_NE(failureOf([&] { DesktopUpdaterController::validateNativeInstallTrust(descriptor); }), QString());
    descriptor.signature.reset();
    EXPECT_NE(failureOf([&] { DesktopUpdaterController::validateNativeInstallTrust(descriptor); }), QString());
    // The value is a mere placeholder letter and still passes, so this step looks at the algorithm
    // and key name and does not verify the signature itself.
    descriptor.signature = ReleaseSignature{QStringLiteral("ed25519"), QStringLiteral("k"), QStringLiteral("v")};
    EXPECT_EQ(failureOf([&] { DesktopUpdaterController::validateNativeInstallTrust(descriptor); }), QString());
}

TEST_F(DesktopUpdaterControllerTest, HandOffsExcludeEachOtherPerRecoveryStore)
{
    auto updater = controller();
    runTask(updater->checkForUpdates());
    runTask(updater->downloadUpdate());
    // Holding the native answer keeps the first attempt open in the middle of its hand-off, so the
    // calls below run while its lock is taken.
    native.hold(QStringLiteral("installUpdate"));
    QCoro::Task<void> first = updater->restartApp();
    // The event loop must run until the native call has arrived; before that, the first attempt
    // might not have reached the hand-off.
    ASSERT_TRUE(pumpUntil([&] { return native.callsOf(QStringLiteral("installUpdate")) == 1; }));

    const QString running = QStringLiteral("Bad state: An install attempt is already in progress.");
    EXPECT_EQ(failureOf([&] { runTask(updater->restartApp()); }), running);
    EXPECT_TRUE(updater->installAttemptRunning()) << "the refused second attempt kept the first one's lock";
    EXPECT_EQ(failureOf([&] { runTask(updater->downloadUpdate()); }), running);
    // A check during an install reports the refusal in its result and moves the state to failed,
    // although the first attempt is still running.
    const ManualUpdateCheckResult checked = runTask(updater->checkForUpdates());
    EXPECT_EQ(manualFailureText(checked), running);
    EXPECT_TRUE(std::get<UpdateFailed>(updater->state()).problemReport.toPlainText().contains(running));

    // This controller has downloaded nothing, yet it is told that an install is running. The lock
    // is therefore shared through the store and tested before readiness.
    auto sameStore = controller();
    EXPECT_EQ(failureOf([&] { runTask(sameStore->restartApp()); }), running);
    // With a store of its own the controller gets past the lock and fails on readiness instead.
    core::testing::InMemoryPreferencesStore otherPreferences;
    PreferencesUpdateRecoveryStore otherStore(otherPreferences);
    auto otherController = controllerOver(otherStore);
    EXPECT_EQ(failureOf([&] { runTask(otherController->restartApp()); }), QStringLiteral("Bad state: No downloaded update is ready to install."));

    // The native answer has to be released before the first task is awaited, since that task
    // cannot finish without it.
    native.release();
    runTask(std::move(first));
    EXPECT_FALSE(updater->installAttemptRunning());
    // The same call that was refused by the lock now reaches the readiness test, which shows that
    // the lock is gone.
    EXPECT_EQ(failureOf([&] { runTask(sameStore->restartApp()); }), QStringLiteral("Bad state: No downloaded update is ready to install."))
        << "the lock went with the attempt";
    EXPECT_EQ(native.callsOf(QStringLiteral("installUpdate")), 1);
}

TEST_F(DesktopUpdaterControllerTest, GivesEachTransactionAVersionFourId)
{
    const QRegularExpression uuid(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    QSet<QString> ids;
    for (int i = 0; i < 64; ++i) {
        const QString id = DesktopUpdaterController::createInstallTransactionId();
        EXPECT_TRUE(uuid.match(id).hasMatch()) << id.toStdString();
        ids.insert(id);
    }
    // A set drops duplicates, so 64 entries mean that all 64 ids differ.
    EXPECT_EQ(ids.size(), 64);
}

TEST(DesktopUpdaterControllerVersionText, TakesTheFirstFormThatExists)
{
    const auto text = [](std::optional<QString> name, std::optional<QString> build) {
        return DesktopUpdaterController::formatVersionInfo(DesktopVersionInfo::fromParts(name, build));
    };
    EXPECT_EQ(text(QStringLiteral("2.1.0"), QStringLiteral("42")), QStringLiteral("2.1.0+42"));
    // A name that already contains its build, such as 2.1.0+7, is kept as it is when no separate
    // build is given.
    EXPECT_EQ(text(QStringLiteral("2.1.0+7"), std::nullopt), QStringLiteral("2.1.0+7"));
    EXPECT_EQ(text(QStringLiteral(" 2.1.0 "), std::nullopt), QStringLiteral("2.1.0"));
    EXPECT_EQ(text(std::nullopt, QStringLiteral("42")), QStringLiteral("42"));
    // With neither part known the result is no value, not an empty string.
    EXPECT_EQ(text(std::nullopt, std::nullopt), std::nullopt);
}
