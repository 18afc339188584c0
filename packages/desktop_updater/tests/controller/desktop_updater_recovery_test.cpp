/*
 * Drives the recovery of an install that was handed off before a relaunch. The fixture builds a
 * real stage on disk, seals it with provenance, stores a marker that points at it, and scripts the
 * native answers and the running version. A new controller then runs recoverPendingInstall, and
 * the outcome is read from its state, its diagnostics, the marker store and the disk. The stage
 * has to exist before the marker, since the marker carries the stage's digest, and answers have to
 * be scripted before recovery runs.
 */
#include "desktop_updater/controller/desktop_updater_controller.h"

#include "desktop_updater/staging/owned_staging_directory.h"
#include "desktop_updater/testing/controller_fixture.h"

#include <QFile>

using namespace varnel;
using namespace varnel::desktop_updater;
using namespace varnel::desktop_updater::testing;
using varnel::testing::runTask;

namespace {

// Shared by the stored markers and the scripted native answers. Recovery accepts an answer only
// for the marker's own transaction, so the two must stay equal.
const QString recoveredTransaction = QStringLiteral("0f8e2c7a-1b2c-4d3e-8f90-a1b2c3d4e5f6");

// Makes the read itself fail, which recovery must tell apart from a store that has no marker.
class RecoveryReadFailingStore final : public UpdateRecoveryStore {
public:
    QCoro::Task<std::optional<UpdateInstallRecoveryMarker>> readPendingInstall() override
    {
        throw StateError(QStringLiteral("preferences are gone"));
        // Never reached, but it makes the function a coroutine. Without it the exception would
        // leave the call itself instead of being carried by the task.
        co_return std::nullopt;
    }
    QCoro::Task<void> writePendingInstall(UpdateInstallRecoveryMarker) override { co_return; }
    QCoro::Task<void> clearPendingInstall() override { co_return; }
};

class DesktopUpdaterRecoveryTest : public ControllerFixture {
protected:
    // An owned, sealed stage holding "Varnel/bin/varnel"; its root.
    QString makeStage()
    {
        const QString root = runTask(createOwnedStagingDirectory(temp.path()));
        QDir(root).mkpath(QStringLiteral("Varnel/bin"));
        QFile program(QDir(root).filePath(QStringLiteral("Varnel/bin/varnel")));
        program.open(QIODevice::WriteOnly);
        program.write("#!/bin/sh\n");
        program.close();
        // The folder name is the prefix followed by the nonce, and the provenance has to be
        // written with that same nonce.
        const QString nonce = QFileInfo(root).fileName().mid(ownedStagePrefix.size());
        // Sealing comes after the program file is written and closed, so its content is covered. A
        // later change to the file makes cleanup refuse the stage, which the last test relies on.
        stageDigest = runTask(writeStagedUpdateProvenance(QString(64, u'a'), QString(64, u'd'), nonce, controllerPackageId, root)).digest;
        return root;
    }
    // Stores the marker of a hand-off of 2.1.0 (build 42 unless told) from a new stage.
    UpdateInstallRecoveryMarker storeMarker(std::optional<qint64> build = 42, bool withTransaction = true, const QString& inside = {})
    {
        // Has to come first, because it sets stageDigest, which the marker takes below. A further
        // call makes another stage and overwrites the digest.
        const QString root = makeStage();
        // With inside set to "Varnel" the marker names root/Varnel, a folder within the stage, and
        // not the stage root itself.
        UpdateInstallRecoveryMarker marker = UpdateInstallRecoveryMarker::pendingV3(
            time.now(), QStringLiteral("2.0.0+20"), QStringLiteral("report"), controllerPackageId, stageDigest,
            inside.isEmpty() ? root : QDir(root).filePath(inside), recoveredTransaction, build, QStringLiteral("2.1.0"));
        // A marker without a transaction makes recovery skip the native query and judge by the
        // running version alone.
        if (!withTransaction)
            marker.transactionId.reset();
        runTask(store.writePendingInstall(marker));
        return marker;
    }
    void nativeStatus(const char* method, const Json& state, const Json& resultCode)
    {
        // State and result code are Json because the native side may answer with a number or a
        // name, and the cases use both. The id is fixed here, so an answer about another
        // transaction has to be scripted directly.
        native.answer(QString::fromLatin1(method), Json{{"transactionId", toStd(recoveredTransaction)}, {"state", state}, {"resultCode", resultCode}});
    }
    static QStringList problemOf(const DesktopUpdaterController& controller)
    {
        // A failed state gives three texts: the error, the app version and the update version,
        // with an empty text for a missing version. Any other state gives an empty list, so a
        // comparison with three texts also proves that the state is UpdateFailed.
        const auto* failed = std::get_if<UpdateFailed>(&controller.state());
        return failed ? QStringList{currentExceptionText(failed->error), failed->problemReport.appVersion.value_or(QString()),
                                    failed->problemReport.updateVersion.value_or(QString())}
                      : QStringList();
    }

    // Written by makeStage and read by storeMarker right after; it describes the newest stage
    // only.
    QString stageDigest;
};

} // namespace

// Covers three ways to end up without a marker: nothing stored, a stored value that is no marker,
// and a read that throws. Only the last one leaves a diagnostic entry.
TEST_F(DesktopUpdaterRecoveryTest, WithoutAReadableMarkerNothingChanges)
{
    auto updater = controller();
    runTask(updater->recoverPendingInstall());
    EXPECT_TRUE(std::holds_alternative<UpdateIdle>(updater->state()));
    EXPECT_TRUE(seen.isEmpty());

    // The unreadable value is kept under unreadableKey, and recovery stays silent: no
    // notification, no diagnostic and no native call.
    preferences.values.insert(UpdateRecoveryStore::keyOf(QStringLiteral("stable")), QStringLiteral("[1]"));
    runTask(updater->recoverPendingInstall());
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_TRUE(updater->diagnostics().entries().isEmpty());
    EXPECT_EQ(preferences.getString(UpdateRecoveryStore::unreadableKey), QStringLiteral("[1]"));
    EXPECT_TRUE(native.calls().isEmpty());

    // Declared before the controller that uses it, so it is destroyed after it.
    RecoveryReadFailingStore failing;
    auto broken = controllerOver(failing);
    runTask(broken->recoverPendingInstall());
    ASSERT_EQ(broken->diagnostics().entries().size(), 1);
    const UpdateDiagnosticEntry& entry = broken->diagnostics().entries().first();
    EXPECT_EQ(entry.message, QStringLiteral("Recovery marker read failed."));
    EXPECT_EQ(entry.level, UpdateDiagnosticLevel::warning);
    EXPECT_EQ(currentExceptionText(entry.error), QStringLiteral("Bad state: preferences are gone"));
    // The list was still empty above, so this single idle entry comes from the failed read:
    // recording the warning notifies listeners while the state stays idle.
    EXPECT_EQ(seen, QList<size_t>{stateIndex<UpdateIdle>()}) << "one notification, no state change";
}

// The native answer and the running version 2.1.0+42 both agree with the marker, so recovery
// finishes without asking the native side to recover anything.
TEST_F(DesktopUpdaterRecoveryTest, AConfirmedInstallRemovesTheStageAndTheMarker)
{
    const UpdateInstallRecoveryMarker marker = storeMarker();
    nativeStatus("queryInstallTransaction", 3, "succeeded");
    runningVersion(QStringLiteral("2.1.0"), QStringLiteral("42"));
    auto updater = controller();
    runTask(updater->recoverPendingInstall());
    EXPECT_TRUE(std::holds_alternative<UpdateIdle>(updater->state()));
    EXPECT_EQ(native.callsOf(QStringLiteral("recoverPendingInstallTransaction")), 0);
    EXPECT_FALSE(QFileInfo::exists(*marker.stagingPath));
    EXPECT_FALSE(storedMarker());
    EXPECT_EQ(updater->appVersionText(), QStringLiteral("2.1.0+42"));
    // The order matters here: the stage is cleaned up before the marker is cleared, so the path to
    // the stage is still stored while the removal runs.
    EXPECT_EQ(messagesOf(*updater),
              (QStringList{QStringLiteral("Pending install marker found for 2.1.0."), QStringLiteral("Recovery started for pending install."),
                           QStringLiteral("Recovered install stage cleanup succeeded."), QStringLiteral("Recovery marker cleared.")}));
}

// Walks through the native answers and what they do to the state, the marker and the stage. A
// rolled back or expired transaction is final, so the install fails and both marker and stage go.
// A rejected cancellation or a manual action also fails, but keeps both for later. An install that
// is still recovering is no failure: after six recover calls the controller stays in
// UpdateInstalling.
TEST_F(DesktopUpdaterRecoveryTest, SettlesTheNativeTransactionByItsStatus)
{
    const QString unverified = QStringLiteral("Bad state: Could not verify native install transaction status.");
    const QString unconfirmed = QStringLiteral("Bad state: Native helper did not confirm a completed install.");
    const struct {
        const char* name;
        Json query;
        // Null when recovery is not expected to make the second call; such rows have 0 in
        // recoverCalls.
        Json recover;
        int recoverCalls;
        size_t state;
        QString failure;
        // Equal to stageKept in all rows: the marker and the stage it points at stay or go
        // together.
        bool markerKept;
        bool stageKept;
    } cases[] = {
        {"commit accepted, then completed", Json{{"state", "commitAccepted"}, {"resultCode", "accepted"}}, Json{{"state", 3}, {"resultCode", 2}}, 1,
         stateIndex<UpdateIdle>(), QString(), false, false},
        {"still recovering", Json{{"state", "prepared"}, {"resultCode", "recoveryRequired"}},
         Json{{"state", "prepared"}, {"resultCode", "recoveryRequired"}}, 6, stateIndex<UpdateInstalling>(), QString(), true, true},
        {"invalid result code", Json{{"state", 3}, {"resultCode", 9}}, Json(), 0, stateIndex<UpdateFailed>(), unverified, true, true},
        {"rolled back", Json{{"state", "rolledBack"}, {"resultCode", "succeeded"}}, Json(), 0, stateIndex<UpdateFailed>(), unconfirmed, false,
         false},
        {"expired", Json{{"state", "expired"}, {"resultCode", "succeeded"}}, Json(), 0, stateIndex<UpdateFailed>(), unconfirmed, false, false},
        {"cancelled but rejected", Json{{"state", "cancelled"}, {"resultCode", "rejected"}}, Json(), 0, stateIndex<UpdateFailed>(), unconfirmed,
         true, true},
        {"manual action", Json{{"state", "manualActionRequired"}, {"resultCode", "recoveryRequired"}}, Json{{"state", 7}, {"resultCode", 7}}, 1,
         stateIndex<UpdateFailed>(), unconfirmed, true, true},
    };
    runningVersion(QStringLiteral("2.1.0"), QStringLiteral("42"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Some rows, such as "still recovering", leave their marker behind, so a row clears the
        // store before it adds its own.
        runTask(store.clearPendingInstall());
        const UpdateInstallRecoveryMarker marker = storeMarker();
        nativeStatus("queryInstallTransaction", c.query["state"], c.query["resultCode"]);
        // A null value has no "state" or "resultCode" to read, so those rows script no second
        // answer.
        if (!c.recover.is_null())
            nativeStatus("recoverPendingInstallTransaction", c.recover["state"], c.recover["resultCode"]);
        // The native handler is shared by the rows and its counts add up. The first two rows make
        // 1 + 6 calls, so the last one starts from 7 and is judged by the difference, 1.
        const int recoveredBefore = native.callsOf(QStringLiteral("recoverPendingInstallTransaction"));
        auto updater = controller();
        runTask(updater->recoverPendingInstall());
        EXPECT_EQ(updater->state().index(), c.state);
        EXPECT_EQ(native.callsOf(QStringLiteral("recoverPendingInstallTransaction")) - recoveredBefore, c.recoverCalls);
        EXPECT_EQ(failureTextOf(*updater), c.failure);
        EXPECT_EQ(storedMarker().has_value(), c.markerKept);
        EXPECT_EQ(QFileInfo::exists(*marker.stagingPath), c.stageKept);
        // The running version is 2.1.0+42 here, so the 2.0.0+20 in the report can only come from
        // the marker.
        if (!c.failure.isEmpty()) {
            EXPECT_EQ(problemOf(*updater), (QStringList{c.failure, QStringLiteral("2.0.0+20"), QStringLiteral("2.1.0")}))
                << "the report takes the marker's versions";
        }
    }

    runTask(store.clearPendingInstall());
    storeMarker();
    // The id differs from recoveredTransaction in its first character only. Even a completed and
    // succeeded answer is then worth nothing, and the marker stays.
    native.answer(QStringLiteral("queryInstallTransaction"), ScriptedDesktopUpdaterHandler::status(
                                                                 QStringLiteral("1f8e2c7a-1b2c-4d3e-8f90-a1b2c3d4e5f6"), "completed", "succeeded"));
    auto updater = controller();
    runTask(updater->recoverPendingInstall());
    EXPECT_EQ(failureTextOf(*updater), unverified) << "an answer about another transaction";
    EXPECT_TRUE(storedMarker());
}

// These markers have no transaction, so only the comparison with the running version decides. The
// end of the test calls the comparison directly, for combinations with missing parts.
TEST_F(DesktopUpdaterRecoveryTest, ConfirmsTheRunningVersionAgainstTheMarker)
{
    const struct {
        const char* name;
        // Without a build in the marker the running build is not compared, so 99 passes on the
        // version 2.1.0 alone.
        std::optional<qint64> markerBuild;
        QString runningBuild;
        QString failure;
    } cases[] = {
        {"same version and build", 42, QStringLiteral("42"), QString()},
        {"another build", 42, QStringLiteral("41"), QStringLiteral("Bad state: Pending install did not complete after relaunch.")},
        {"marker without a build", std::nullopt, QStringLiteral("99"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runTask(store.clearPendingInstall());
        const UpdateInstallRecoveryMarker marker = storeMarker(c.markerBuild, false);
        runningVersion(QStringLiteral("2.1.0"), c.runningBuild);
        auto updater = controller();
        runTask(updater->recoverPendingInstall());
        EXPECT_EQ(failureTextOf(*updater), c.failure);
        // A failed check keeps the marker and the stage, and a passed one removes both.
        EXPECT_EQ(storedMarker().has_value(), !c.failure.isEmpty());
        EXPECT_EQ(QFileInfo::exists(*marker.stagingPath), !c.failure.isEmpty());
        if (!c.failure.isEmpty()) {
            // Unlike a failure of the native transaction, this report shows the version that is
            // running, 2.1.0+41, and not the marker's 2.0.0+20.
            EXPECT_EQ(std::get<UpdateFailed>(updater->state()).problemReport.appVersion, QStringLiteral("2.1.0+41"));
        }
    }
    EXPECT_EQ(native.callsOf(QStringLiteral("queryInstallTransaction")), 0) << "markers without a transaction ask nothing";

    runTask(store.clearPendingInstall());
    storeMarker(42, false);
    // When the version cannot be read, the state gets a general failure text and the channel error
    // goes to the last diagnostic entry.
    native.fail(QStringLiteral("getCurrentVersionInfo"), QStringLiteral("GONE"), QStringLiteral("no"));
    auto updater = controller();
    runTask(updater->recoverPendingInstall());
    EXPECT_EQ(failureTextOf(*updater), QStringLiteral("Bad state: Could not verify completed install after relaunch."));
    EXPECT_EQ(currentExceptionText(updater->diagnostics().entries().last().error), QStringLiteral("Channel error GONE: no"));

    // A part the marker knows must equal the running one, a part it lacks is skipped, and at least
    // one must be known. An equal build does not make up for another version, as the 2.2.0 case
    // shows.
    const auto matches = [](const char* version, std::optional<QString> build, std::optional<QString> markerVersion, std::optional<qint64> markerBuild) {
        UpdateInstallRecoveryMarker marker;
        marker.updateVersion = markerVersion;
        marker.updateBuildNumber = markerBuild;
        return DesktopUpdaterController::matchesRecoveredTarget(DesktopVersionInfo::fromParts(QString::fromLatin1(version), build), marker);
    };
    EXPECT_FALSE(matches("2.1.0", std::nullopt, std::nullopt, 42)) << "a running version without a build";
    EXPECT_TRUE(matches("2.1.0", QStringLiteral("42"), std::nullopt, 42)) << "the build alone when the marker has no version";
    EXPECT_FALSE(matches("2.1.0", QStringLiteral("42"), QString(), std::nullopt)) << "neither known is no match";
    EXPECT_FALSE(matches("2.2.0", QStringLiteral("42"), QStringLiteral("2.1.0"), 42));
}

TEST_F(DesktopUpdaterRecoveryTest, CleansTheStageAroundAnAppAndKeepsAChangedStage)
{
    runningVersion(QStringLiteral("2.1.0"), QStringLiteral("42"));
    // The marker points at root/Varnel, but cleanup has to remove the whole stage root, which is
    // why the parent of the path is checked below.
    const UpdateInstallRecoveryMarker inside = storeMarker(42, false, QStringLiteral("Varnel"));
    auto updater = controller();
    runTask(updater->recoverPendingInstall());
    EXPECT_TRUE(std::holds_alternative<UpdateIdle>(updater->state()));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(*inside.stagingPath).path())) << "the stage folder around the app is gone";

    const UpdateInstallRecoveryMarker changed = storeMarker(42, false);
    // Appending after the seal makes the content differ from the recorded provenance, so cleanup
    // refuses to delete the folder.
    QFile program(QDir(*changed.stagingPath).filePath(QStringLiteral("Varnel/bin/varnel")));
    ASSERT_TRUE(program.open(QIODevice::Append));
    program.write("echo changed\n");
    program.close();
    auto second = controller();
    runTask(second->recoverPendingInstall());
    EXPECT_TRUE(std::holds_alternative<UpdateIdle>(second->state()));
    EXPECT_TRUE(QFileInfo::exists(QDir(*changed.stagingPath).filePath(QStringLiteral("Varnel/bin/varnel")))) << "a changed stage is not deleted";
    // The version matched, so the install counts as complete and the marker goes even though the
    // stage could not be removed. The messages below keep a trace of that.
    EXPECT_FALSE(storedMarker());
    const QStringList messages = messagesOf(*second);
    EXPECT_TRUE(messages.contains(QStringLiteral("Recovered install stage cleanup failed.")));
    EXPECT_TRUE(messages.contains(QStringLiteral("Completed install left its stage behind; marker cleared.")));
}
