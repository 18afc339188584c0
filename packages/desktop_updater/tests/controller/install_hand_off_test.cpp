/*
 * Checks the last step before the native installUpdate call, where a recovery marker is stored,
 * read back and compared with the stage and the release. Three tests bring a controller to a
 * verified stage, then disturb the store or the preferences and call restartApp. The last one
 * passes altered markers straight to dispatchVerifiedInstall. The count of native calls shows
 * whether an install was sent, and the stored marker shows what the cleanup touched.
 */
#include "desktop_updater/channel/verified_native_install_request.h"

#include "desktop_updater/testing/controller_fixture.h"

using namespace varnel;
using namespace varnel::desktop_updater;
using namespace varnel::desktop_updater::testing;
using varnel::testing::runTask;

namespace {

// A recovery store over the fixture's that can give a changed read-back, or store another
// transaction's marker in place of the one written, as a second writer would.
class InterferingRecoveryStore final : public UpdateRecoveryStore {
public:
    explicit InterferingRecoveryStore(UpdateRecoveryStore& inner) : inner_(inner) {}

    QCoro::Task<std::optional<UpdateInstallRecoveryMarker>> readPendingInstall() override
    {
        std::optional<UpdateInstallRecoveryMarker> stored;
        stored = co_await inner_.readPendingInstall();
        // Only the returned copy changes. The stored marker stays as written, and the copy keeps
        // its transaction id, so it still belongs to this hand-off.
        if (stored && alterReadBack)
            stored->appVersion = QStringLiteral("changed");
        co_return stored;
    }
    QCoro::Task<void> writePendingInstall(UpdateInstallRecoveryMarker marker) override
    {
        // The write succeeds as far as the caller can tell; only the read-back shows that another
        // marker was stored.
        const UpdateInstallRecoveryMarker written = writeInstead ? *writeInstead : marker;
        co_await inner_.writePendingInstall(written);
    }
    QCoro::Task<void> clearPendingInstall() override { return inner_.clearPendingInstall(); }

    bool alterReadBack = false;
    std::optional<UpdateInstallRecoveryMarker> writeInstead;

private:
    // Not owned. The fixture's store is a member of the base class, so it is built before this
    // wrapper and destroyed after it.
    UpdateRecoveryStore& inner_;
};

class InstallHandOffTest : public ControllerFixture {
protected:
    // A controller over the interfering store with a verified stage ready to hand off.
    std::unique_ptr<DesktopUpdaterController> readyController()
    {
        // The check has to find the update before it can be downloaded. Tests switch on their
        // interference after this returns, so only the hand-off is disturbed.
        auto made = controllerOver(interfering);
        runTask(made->checkForUpdates());
        runTask(made->downloadUpdate());
        return made;
    }
    static bool recorded(const DesktopUpdaterController& controller, const QString& message)
    {
        return messagesOf(controller).contains(message);
    }

    InterferingRecoveryStore interfering{store};
    // Differs from the controller's own marker in its id, digest, path, build and version, so a
    // test can tell which of the two is stored.
    const UpdateInstallRecoveryMarker otherTransaction = UpdateInstallRecoveryMarker::pendingV3(
        time.now(), std::nullopt, QStringLiteral("r"), controllerPackageId, QString(64, u'b'), QStringLiteral("/tmp/elsewhere"),
        QStringLiteral("1f8e2c7a-1b2c-4d3e-8f90-a1b2c3d4e5f6"), 5, QStringLiteral("1.9.0"));
};

} // namespace

// A changed read-back stops the hand-off before the native call. The marker still carries this
// transaction's id, so cleanup may remove it, and does so without a warning.
TEST_F(InstallHandOffTest, AReadBackThatDiffersRemovesThisTransactionsCandidate)
{
    auto updater = readyController();
    interfering.alterReadBack = true;
    EXPECT_EQ(failureOf([&] { runTask(updater->restartApp()); }), QStringLiteral("Bad state: Recovery marker readback did not match the write."));
    EXPECT_FALSE(storedMarker()) << "the candidate of this transaction was removed";
    EXPECT_TRUE(recorded(*updater, QStringLiteral("Recovery marker write/readback failed.")));
    EXPECT_FALSE(recorded(*updater, QStringLiteral("Unclaimed recovery marker cleanup failed.")));
    EXPECT_TRUE(std::holds_alternative<UpdateFailed>(updater->state()));
    EXPECT_EQ(native.callsOf(QStringLiteral("installUpdate")), 0);
}

TEST_F(InstallHandOffTest, ARefusedWriteLeavesNoMarker)
{
    auto updater = readyController();
    // Refused in the preferences, below the marker store, so the write itself fails and the error
    // differs from the read-back one.
    preferences.refuseWrites = true;
    EXPECT_EQ(failureOf([&] { runTask(updater->restartApp()); }), QStringLiteral("Bad state: Recovery marker could not be stored."));
    EXPECT_FALSE(storedMarker());
    EXPECT_TRUE(recorded(*updater, QStringLiteral("Unclaimed recovery marker cleanup failed.")))
        << "nothing stored counts as a changed candidate, and nothing is touched";
    EXPECT_EQ(native.callsOf(QStringLiteral("installUpdate")), 0);
}

// The hand-off fails with the same text as for a changed read-back, but the marker now in the
// store has another id. Cleanup has to leave it alone and record a warning, since removing it
// would lose the other transaction's recovery.
TEST_F(InstallHandOffTest, NeverRemovesAnotherTransactionsMarker)
{
    auto updater = readyController();
    interfering.writeInstead = otherTransaction;
    EXPECT_EQ(failureOf([&] { runTask(updater->restartApp()); }), QStringLiteral("Bad state: Recovery marker readback did not match the write."));
    ASSERT_TRUE(storedMarker());
    EXPECT_EQ(storedMarker()->transactionId, otherTransaction.transactionId);
    const auto& entries = updater->diagnostics().entries();
    const auto warning = std::find_if(entries.begin(), entries.end(), [](const UpdateDiagnosticEntry& entry) {
        return entry.message == QStringLiteral("Unclaimed recovery marker cleanup failed.");
    });
    // ASSERT and not EXPECT, because the lines below dereference the iterator.
    ASSERT_NE(warning, entries.end());
    EXPECT_EQ(warning->level, UpdateDiagnosticLevel::warning);
    EXPECT_EQ(currentExceptionText(warning->error), QStringLiteral("Bad state: The unclaimed recovery marker changed."));
}

// Changes one field of a correct marker at a time. A version or build that differs is blamed on
// the release descriptor, and a digest or path that differs on the stage.
TEST_F(InstallHandOffTest, SendsNothingForATransactionThatDoesNotMatchItsStage)
{
    UpdateClientOptions options = clientOptions();
    const struct {
        const char* name;
        std::function<void(UpdateInstallRecoveryMarker&)> change;
        // Empty for the row that must succeed; the count of sent installs below is derived from
        // this too.
        const char* failure;
    } cases[] = {
        {"as staged", [](UpdateInstallRecoveryMarker&) {}, ""},
        {"another version", [](UpdateInstallRecoveryMarker& m) { m.updateVersion = QStringLiteral("2.0.1"); },
         "Bad state: Persisted install transaction does not match the signed release descriptor."},
        {"another build", [](UpdateInstallRecoveryMarker& m) { m.updateBuildNumber.reset(); },
         "Bad state: Persisted install transaction does not match the signed release descriptor."},
        {"another provenance", [](UpdateInstallRecoveryMarker& m) { m.stageProvenanceSha256 = QString(64, u'c'); },
         "Bad state: Persisted install transaction does not match the verified stage."},
        {"another path", [](UpdateInstallRecoveryMarker& m) { m.stagingPath = *m.stagingPath + QStringLiteral("/bin"); },
         "Bad state: Persisted install transaction does not match the verified stage."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Dispatch claims the stage it is given, so a row downloads and stages its own.
        auto client = std::make_shared<UpdateClient>(server.url(QStringLiteral("/app-archive.json")),
                                                     DesktopVersionInfo::fromParts(QStringLiteral("1.0.0"), QStringLiteral("10")), controllerPackageId,
                                                     publicKeysOf(pair), options);
        auto staged = runTask(client->downloadVerifyAndStage(runTask(client->checkForUpdate())));
        // Taken from the stage and release just verified, 2.0.0 with build 20, so that a mismatch
        // can come only from the row's change.
        UpdateInstallRecoveryMarker marker = UpdateInstallRecoveryMarker::pendingV3(
            time.now(), QStringLiteral("1.0.0+10"), QStringLiteral("r"), controllerPackageId, staged->provenanceSha256, staged->path,
            QStringLiteral("0f8e2c7a-1b2c-4d3e-8f90-a1b2c3d4e5f6"), 20, QStringLiteral("2.0.0"));
        c.change(marker);
        const int sentBefore = native.callsOf(QStringLiteral("installUpdate"));
        EXPECT_EQ(failureOf([&] { runTask(dispatchVerifiedInstall(platform, PersistedInstallTransaction{marker}, client, staged)); }),
                  QString::fromUtf8(c.failure));
        // The first character of an empty text is the terminating zero, so "as staged" expects one
        // install and the other rows none.
        EXPECT_EQ(native.callsOf(QStringLiteral("installUpdate")) - sentBefore, *c.failure ? 0 : 1);
        EXPECT_TRUE(staged->claimed) << "the stage is claimed first, whatever follows";
    }
}
