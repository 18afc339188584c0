/*
 * Runs a complete update on Linux, from the check of the feed to the recovery at the next start,
 * with a real helper process that replaces an install tree. The first test lets the helper finish;
 * the second halts it at a chosen step, kills it and looks at what is left. In both, check,
 * download and restart leave a stored marker and a transaction record, which a fresh controller
 * later settles. The marker's transaction id is the link between the two.
 */
#include "desktop_updater/linux/linux_updater_channel.h"

#include "desktop_updater/testing/controller_fixture.h"
#include "desktop_updater/testing/stand_in_install_tree.h"

#include <QCoreApplication>
#include <QProcess>
#include <signal.h>

using namespace varnel;
using namespace varnel::desktop_updater;
using namespace varnel::desktop_updater::testing;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

namespace {

// The whole road on this machine: the controller checks and stages 2.0.0 from the loopback feed,
// hands it to the Linux channel, whose real helper replaces an install tree of 1.0.0 once a stand-in
// application has ended; the next start's recovery confirms it.
class LinuxInstallEndToEndTest : public ControllerFixture {
protected:
    LinuxInstallEndToEndTest()
    {
        // The new program is a script that appends a line to starts.log, which lets a test see
        // that it was started. The upper 16 bits of a zip entry's external attributes hold the
        // Unix mode, here a regular file with 0755; without the execute bits the unpacked program
        // could not be run.
        artifact = buildZip({ZipEntrySpec{.name = "bin/varnel",
                                          .data = "#!/bin/sh\necho started >> '" + temp.filePath(QStringLiteral("starts.log")).toUtf8() + "'\n",
                                          .externalAttributes = 0100755u << 16}});
        // Comes after the assignment, so that the feed offers this archive.
        publish();
    }
    void registerChannel(const QString& version, const QString& build, qint64 applicationPid, std::function<void()> quit)
    {
        tree.registerChannel(router, version, build, applicationPid, std::move(quit), &time);
    }
    QByteArray installed(const QString& name) const { return tree.installed(name); }

    // Must stand before the three references below, which are bound to its members in the order of
    // declaration.
    StandInInstallTree tree{temp.path(), controllerPackageId, R"({"packageId":"com.varnel.varnel","version":"1.0.0"})"};
    QDir& root = tree.root;
    const QByteArray& oldManifest = tree.oldManifest;
    InstallTransactionStore& transactions = tree.transactions;
};

} // namespace

TEST_F(LinuxInstallEndToEndTest, ReplacesTheInstallTreeAndConfirmsItAtTheNextStart)
{
    if (!tree.helperBuilt())
        GTEST_SKIP() << "the install helper is not built";
    tree.runOldRelease(router, &time);

    auto updater = controller();
    runTask(updater->checkForUpdates());
    runTask(updater->downloadUpdate());
    runTask(updater->restartApp());
    ASSERT_TRUE(std::holds_alternative<UpdateInstalling>(updater->state())) << failureTextOf(*updater).toStdString();
    // Kept for the end of the test: its staging path is still needed once recovery has removed the
    // stored marker.
    const auto marker = storedMarker();
    ASSERT_TRUE(marker);

    // True for any state past the two pending ones, failures included. A failed install thus ends
    // the wait early, and the check below can print its detail instead of running into the time
    // limit.
    const auto settled = [&] {
        const auto record = transactions.read(*marker->transactionId);
        return record && record->state != NativeInstallTransactionState::prepared && record->state != NativeInstallTransactionState::commitAccepted;
    };
    ASSERT_TRUE(pumpUntil(settled, std::chrono::seconds(30)));
    EXPECT_EQ(transactions.read(*marker->transactionId)->state, NativeInstallTransactionState::completed)
        << transactions.read(*marker->transactionId)->detail.value_or(QString()).toStdString();
    EXPECT_TRUE(installed(releaseManifestName).contains("\"version\":\"2.0.0\""));
    EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral(".desktop_updater_artifact.zip"))));
    EXPECT_FALSE(QFileInfo::exists(root.filePath(stageProvenanceMarkerName)));
    ASSERT_TRUE(pumpUntil([&] { return QFileInfo(temp.filePath(QStringLiteral("starts.log"))).size() > 0; }));

    // The next start: the new release answers 2.0.0 (build 20).
    registerChannel(QStringLiteral("2.0.0"), QStringLiteral("20"), 0, {});
    // A second controller starts without the first one's memory and must rely on the stored marker
    // and the transaction record, as after a real restart.
    auto next = controller();
    runTask(next->recoverPendingInstall());
    EXPECT_TRUE(std::holds_alternative<UpdateIdle>(next->state())) << failureTextOf(*next).toStdString();
    EXPECT_FALSE(storedMarker());
    EXPECT_FALSE(QFileInfo::exists(*marker->stagingPath));
}

namespace {

// The helper killed at each recorded step: the next start finds one whole tree, old or new, and says which.
class LinuxInstallCrashTest : public LinuxInstallEndToEndTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The variable belongs to the whole process; left set, it could halt the helper of a later
    // test as well.
    ~LinuxInstallCrashTest() override { qunsetenv("VARNEL_UPDATE_HELPER_PAUSE_AT"); }
};

} // namespace

TEST_P(LinuxInstallCrashTest, LeavesOneWholeTreeAndSaysWhich)
{
    if (!tree.helperBuilt())
        GTEST_SKIP() << "the install helper is not built";
    const QByteArray oldProgram = installed(QStringLiteral("bin/varnel"));
    tree.runOldRelease(router, &time);
    // Set before restartApp, since a process gets its environment when it is started.
    qputenv("VARNEL_UPDATE_HELPER_PAUSE_AT", GetParam());

    auto updater = controller();
    runTask(updater->checkForUpdates());
    runTask(updater->downloadUpdate());
    runTask(updater->restartApp());
    const auto marker = storedMarker();
    ASSERT_TRUE(marker);
    QFile paused(transactions.recordPath(*marker->transactionId) + QStringLiteral(".paused"));
    // The file can exist before its content does, so the wait is for a process id to read.
    ASSERT_TRUE(pumpUntil([&] { return paused.exists() && paused.size() > 0; }, std::chrono::seconds(30)));
    ASSERT_TRUE(paused.open(QIODevice::ReadOnly));
    const pid_t helper = pid_t(paused.readAll().toLongLong());
    // kill with 0 or a negative number signals whole groups of processes, and an unreadable id
    // would become 0 through toLongLong.
    ASSERT_GT(helper, 0);
    ASSERT_EQ(::kill(helper, SIGKILL), 0);
    // Signal 0 sends nothing and asks whether the process exists. The helper must be gone before
    // recovery runs, as it could still hold the transaction's lock.
    ASSERT_TRUE(pumpUntil([&] { return ::kill(helper, 0) != 0; }));

    // The next start runs whichever release is in place.
    const bool newInPlace = installed(releaseManifestName).contains("\"version\":\"2.0.0\"");
    // The step does not prescribe the outcome: the manifest in place tells which tree to expect,
    // and the program must belong to the same one. A mixed tree fails here.
    if (newInPlace) {
        EXPECT_TRUE(installed(QStringLiteral("bin/varnel")).contains("starts.log"));
    } else {
        EXPECT_EQ(installed(releaseManifestName), oldManifest);
        EXPECT_EQ(installed(QStringLiteral("bin/varnel")), oldProgram);
    }
    registerChannel(newInPlace ? QStringLiteral("2.0.0") : QStringLiteral("1.0.0"), newInPlace ? QStringLiteral("20") : QStringLiteral("10"), 0, {});
    auto next = controller();
    runTask(next->recoverPendingInstall());
    if (newInPlace) {
        EXPECT_TRUE(std::holds_alternative<UpdateIdle>(next->state())) << failureTextOf(*next).toStdString();
    } else {
        EXPECT_EQ(failureTextOf(*next), QStringLiteral("Bad state: Native helper did not confirm a completed install."));
    }
    EXPECT_FALSE(storedMarker()) << "settled either way";
    // Hidden entries are listed too, since a leftover could bear a name with a leading dot.
    const QStringList beside = QDir(QFileInfo(root.absolutePath()).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(beside, QStringList{QStringLiteral("varnel")}) << "no copy and no previous tree is left beside the install tree";
}

INSTANTIATE_TEST_SUITE_P(EachRecordedStep, LinuxInstallCrashTest, ::testing::Values("locked", "committing", "swapped", "completed"));
