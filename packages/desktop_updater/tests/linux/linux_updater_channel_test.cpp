/*
 * Tests the Linux side of an install in two halves. The first calls the method channel with a
 * script in place of the helper and checks what is answered, recorded and refused, and how an
 * abandoned transaction is recovered. The second runs runInstallHelper inside the test process on
 * the record that the channel wrote. The transaction store is where they meet: the channel writes
 * a prepared record, and the helper or the recovery takes it to a final state. An install tree of
 * 1.0.0 and a sealed stage of 1.1.0 serve both.
 */
#include "desktop_updater/linux/linux_updater_channel.h"

#include "desktop_updater/linux/install_helper.h"

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "desktop_updater/channel/method_channel_desktop_updater.h"
#include "desktop_updater/staging/owned_staging_directory.h"
#include "desktop_updater/testing/failure_text.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace varnel;
using namespace varnel::desktop_updater;
using desktop_updater::testing::failureOf;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

namespace {

// The two manifests below repeat this id as literal text, so they must change with it; an
// installed manifest with another id is refused as OTHER_PACKAGE.
const QString linuxPackage = QStringLiteral("com.varnel.linux.varnel");
// Lowercase matters: the same id in upper-case is refused as an invalid argument.
const QString linuxTransaction = QStringLiteral("0f8e2c7a-1b2c-4d3e-8f90-a1b2c3d4e5f6");

void writeLinuxTestFile(const QString& path, const QByteArray& bytes, QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failed assertion returns from this helper and not from the test that called it, though the
    // test is still marked as failed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // Set explicitly, because a file created by open gets no execute bit and the rest of its mode
    // depends on the umask.
    file.setPermissions(permissions);
}

QString sha256Of(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// An install tree of 1.0.0 with its manifest, a sealed stage of 1.1.0, a stand-in helper that
// records its arguments, and the channel registered on a router.
class LinuxUpdaterChannelTest : public ::testing::Test {
protected:
    // The order matters: the stage gets its program and manifest first and is sealed last. The
    // provenance covers an inventory of the files, so a change made afterwards lets the stage fail
    // its check.
    LinuxUpdaterChannelTest()
    {
        writeLinuxTestFile(root.filePath(QStringLiteral("bin/varnel")), "#!/bin/sh\n", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeLinuxTestFile(root.filePath(releaseManifestName), oldManifest);
        // The script writes its arguments, each followed by a bar, to its own path plus .log.
        // Arguments A and B give "A|B|", so their number can be seen as well.
        writeLinuxTestFile(helper, "#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.log\"\n", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        stage = runTask(createOwnedStagingDirectory(temp.path()));
        writeLinuxTestFile(QDir(stage).filePath(QStringLiteral("bin/varnel")),
                           "#!/bin/sh\necho started >> '" + temp.filePath(QStringLiteral("starts.log")).toUtf8() + "'\n",
                           QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeLinuxTestFile(QDir(stage).filePath(releaseManifestName), newManifest);
        // The 64 'a' must equal expectedArtifactSha256 in installArguments. The third argument is
        // the stage folder's name without its fixed prefix, and the returned digest goes into the
        // install request.
        provenanceDigest = runTask(writeStagedUpdateProvenance(QString(64, u'a'), sha256Of(newManifest),
                                                               QFileInfo(stage).fileName().mid(ownedStagePrefix.size()), linuxPackage, stage))
                               .digest;
        registerOn(root.filePath(QStringLiteral("bin/varnel")));
    }
    // Can be called again on the same router: later calls then use the new executable path. The
    // refusal test moves the program out of the install tree and back this way.
    void registerOn(const QString& executable)
    {
        registerLinuxUpdaterChannel(router, LinuxUpdaterChannelOptions{.version = QStringLiteral("1.0.0"),
                                                                       .buildNumber = QStringLiteral("100"),
                                                                       .expectedPackageId = linuxPackage,
                                                                       .executablePath = executable,
                                                                       .helperPath = helper,
                                                                       .store = store,
                                                                       .requestQuit = [quits = quits] { ++*quits; },
                                                                       .clock = &time});
    }
    Json call(const char* method, Json arguments = Json())
    {
        return runTask(router.invoke(MethodChannelDesktopUpdater::channelName, QString::fromLatin1(method), arguments));
    }
    // A request that is accepted as it stands; the refusal cases change or remove one key of it.
    Json installArguments() const
    {
        return Json{{"stagingPath", toStd(stage)},
                    {"expectedPackageId", toStd(linuxPackage)},
                    {"expectedArtifactSha256", std::string(64, 'a')},
                    {"stageProvenanceSha256", toStd(provenanceDigest)},
                    {"transactionId", toStd(linuxTransaction)}};
    }
    // A missing log also gives an empty text, so empty means that the helper has written nothing
    // yet.
    QString helperLog() const
    {
        QFile log(helper + QStringLiteral(".log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }
    static Json status(const char* state, const char* resultCode) { return Json{{"transactionId", toStd(linuxTransaction)}, {"state", state}, {"resultCode", resultCode}}; }

    // Declared first, because members below build their paths from it and are initialised in this
    // order. It is also destroyed last, after the members that use the folder.
    QTemporaryDir temp;
    QDir root{temp.filePath(QStringLiteral("install/varnel"))};
    QString helper = temp.filePath(QStringLiteral("helper"));
    QByteArray oldManifest = R"({"packageId":"com.varnel.linux.varnel","version":"1.0.0"})";
    QByteArray newManifest = R"({"packageId":"com.varnel.linux.varnel","version":"1.1.0"})";
    QString stage;
    QString provenanceDigest;
    varnel::testing::FakeTime time;
    InstallTransactionStore store{temp.filePath(QStringLiteral("state/varnel/update-transactions"))};
    core::MethodChannelRouter router;
    // Shared with the posted quit request, which may run after the test has ended.
    std::shared_ptr<int> quits = std::make_shared<int>(0);
};

} // namespace

TEST_F(LinuxUpdaterChannelTest, AnswersTheVersionAndUnknownTransactionsAsSettled)
{
    EXPECT_EQ(call("getCurrentVersionInfo"), (Json{{"version", "1.0.0"}, {"buildNumber", "100"}}));
    // Answers the build number and not the version 1.0.0, despite the method's name.
    EXPECT_EQ(call("getCurrentVersion"), Json("100"));
    const Json id{{"transactionId", toStd(linuxTransaction)}};
    // An id that was never recorded is no error: query and recovery both answer expired, with
    // succeeded as the result code.
    EXPECT_EQ(call("queryInstallTransaction", id), status("expired", "succeeded"));
    EXPECT_EQ(call("recoverPendingInstallTransaction", id), status("expired", "succeeded"));
    EXPECT_THROW(call("somethingElse"), core::MethodNotImplementedError);
}

TEST_F(LinuxUpdaterChannelTest, AcceptsAnInstallRecordsItAndStartsTheHelper)
{
    // The null answer means accepted and not installed: the record is still prepared at the end of
    // this test.
    EXPECT_EQ(call("installUpdate", installArguments()), Json());
    // The helper is a separate process and the quit request is posted, so both may arrive after
    // the call has returned, in either order.
    ASSERT_TRUE(pumpUntil([&] { return !helperLog().isEmpty() && *quits == 1; }));
    // Exactly two arguments, the transaction id and the store's folder, which is enough to find
    // the record.
    EXPECT_EQ(helperLog(), linuxTransaction + QLatin1Char('|') + store.folder() + QLatin1Char('|'));

    const auto record = store.read(linuxTransaction);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->state, NativeInstallTransactionState::prepared);
    EXPECT_EQ(record->resultCode, NativeInstallTransactionResultCode::accepted);
    // The record keeps the digests of the staged and of the installed manifest, the same two that
    // the settling test below puts in place in turn.
    EXPECT_EQ(record->descriptorSha256, sha256Of(newManifest));
    EXPECT_EQ(record->previousManifestSha256, sha256Of(oldManifest));
    EXPECT_EQ(record->installRoot, root.absolutePath());
    EXPECT_EQ(record->applicationPid, qint64(::getpid()));

    struct stat folder {};
    struct stat file {};
    ASSERT_EQ(::stat(QFile::encodeName(store.folder()).constData(), &folder), 0);
    ASSERT_EQ(::stat(QFile::encodeName(store.recordPath(linuxTransaction)).constData(), &file), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    EXPECT_EQ(call("queryInstallTransaction", Json{{"transactionId", toStd(linuxTransaction)}}), status("prepared", "accepted"));
}

// There are two kinds of refusal: a malformed request leaves nothing in the store, while a
// well-formed one that cannot be carried out is recorded as cancelled.
TEST_F(LinuxUpdaterChannelTest, RefusesInstallsItCannotCarryOut)
{
    Json badId = installArguments();
    badId["transactionId"] = "0F8E2C7A-1B2C-4D3E-8F90-A1B2C3D4E5F6";
    Json badDigest = installArguments();
    badDigest["stageProvenanceSha256"] = "abc";
    Json missing = installArguments();
    missing.erase("stagingPath");
    for (const Json& arguments : {badId, badDigest, missing}) {
        EXPECT_TRUE(failureOf([&] { call("installUpdate", arguments); }).startsWith(QStringLiteral("Channel error INVALID_ARGUMENTS: ")));
    }
    EXPECT_FALSE(QFileInfo::exists(store.folder())) << "malformed requests record nothing";

    // The same tree run from a build folder: no bin/ above the program.
    writeLinuxTestFile(temp.filePath(QStringLiteral("build/host/varnel")), "#!/bin/sh\n");
    registerOn(temp.filePath(QStringLiteral("build/host/varnel")));
    EXPECT_EQ(failureOf([&] { call("installUpdate", installArguments()); }),
              QStringLiteral("Channel error NOT_AN_INSTALL_TREE: The running program does not lie in an install tree's bin folder."));
    // The refusal was stored under the request's id, so a later query gets the cancelled state
    // with the same text as its detail.
    EXPECT_EQ(call("queryInstallTransaction", Json{{"transactionId", toStd(linuxTransaction)}}),
              (Json{{"transactionId", toStd(linuxTransaction)}, {"state", "cancelled"}, {"resultCode", "succeeded"},
                    {"detail", "The running program does not lie in an install tree's bin folder."}}));
    EXPECT_TRUE(helperLog().isEmpty()) << "no helper started";
    EXPECT_EQ(*quits, 0);

    const struct {
        const char* name;
        // Changes files on disk and is not undone, so the rows build on one another. The manifest
        // is removed, then written for another package; the last row restores it before it damages
        // the stage, as otherwise the manifest would still be the wrong one.
        std::function<void()> change;
        const char* code;
    } cases[] = {
        {"no manifest", [&] { QFile::remove(root.filePath(releaseManifestName)); }, "NO_RELEASE_MANIFEST"},
        {"another package", [&] { writeLinuxTestFile(root.filePath(releaseManifestName), R"({"packageId":"other"})"); }, "OTHER_PACKAGE"},
        {"stage changed",
         [&] {
             writeLinuxTestFile(root.filePath(releaseManifestName), oldManifest);
             writeLinuxTestFile(QDir(stage).filePath(stageProvenanceMarkerName), "{}");
         },
         "STAGE_NOT_VERIFIED"},
    };
    // Back into the install tree, since the build folder would be refused for its own reason and
    // hide the errors under test.
    registerOn(root.filePath(QStringLiteral("bin/varnel")));
    int next = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        Json arguments = installArguments();
        // The last digit gives each row an id of its own, ending in 5f1, 5f2 and 5f3, so a record
        // cannot be mistaken for that of an earlier refusal.
        arguments["transactionId"] = toStd(QStringLiteral("0f8e2c7a-1b2c-4d3e-8f90-a1b2c3d4e5f%1").arg(next++));
        EXPECT_TRUE(failureOf([&] { call("installUpdate", arguments); }).startsWith(QStringLiteral("Channel error %1: ").arg(QString::fromLatin1(c.code))));
        EXPECT_EQ(store.read(fromStd(arguments["transactionId"].get<std::string>()))->state, NativeInstallTransactionState::cancelled);
    }
    EXPECT_TRUE(helperLog().isEmpty());
}

TEST_F(LinuxUpdaterChannelTest, RecoversATransactionWhoseHelperIsGone)
{
    call("installUpdate", installArguments());
    InstallTransactionRecord record = *store.read(linuxTransaction);
    const Json id{{"transactionId", toStd(linuxTransaction)}};

    // A helper at work holds the lock.
    const int lock = ::open(QFile::encodeName(store.lockPath(linuxTransaction)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    // A flock belongs to the open file description, so it shuts out another open of the same file
    // even within this process. While it is held, recovery leaves the record as prepared; closing
    // the descriptor frees it.
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    EXPECT_EQ(call("recoverPendingInstallTransaction", id), status("prepared", "recoveryRequired"));
    ::close(lock);

    // Stands for a copy that a helper began before it ended.
    QDir().mkpath(record.copyPath());
    const Json cancelled = call("recoverPendingInstallTransaction", id);
    EXPECT_EQ(cancelled["state"], "cancelled");
    EXPECT_EQ(cancelled["resultCode"], "succeeded");
    EXPECT_FALSE(QFileInfo::exists(record.copyPath())) << "the copy left behind is removed";
    EXPECT_EQ(call("recoverPendingInstallTransaction", id)["state"], "cancelled") << "a final state answers as recorded";
}

// Once the commit is accepted, the state alone does not say whether the swap took place; the
// manifest found in the tree decides.
TEST_F(LinuxUpdaterChannelTest, SettlesACommittedSwapByTheManifestInPlace)
{
    call("installUpdate", installArguments());
    const InstallTransactionRecord accepted = *store.read(linuxTransaction);
    const Json id{{"transactionId", toStd(linuxTransaction)}};
    const struct {
        const char* name;
        QByteArray manifestInPlace;
        const char* state;
        const char* resultCode;
        // False where the manifest matches neither tree: the copy must stay, as it may be needed
        // to repair the install by hand.
        bool copyRemoved;
    } cases[] = {
        {"new tree in place", newManifest, "completed", "succeeded", true},
        {"previous tree in place", oldManifest, "rolledBack", "succeeded", true},
        {"neither", R"({"packageId":"com.varnel.linux.varnel","version":"9"})", "manualActionRequired", "recoveryRequired", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts again from the accepted record, because recovery has stored a final
        // state for the row before and would answer that one as recorded.
        InstallTransactionRecord record = accepted;
        record.state = NativeInstallTransactionState::commitAccepted;
        store.write(record);
        writeLinuxTestFile(root.filePath(releaseManifestName), c.manifestInPlace);
        QDir().mkpath(record.copyPath());
        const Json answer = call("recoverPendingInstallTransaction", id);
        EXPECT_EQ(answer["state"], c.state);
        EXPECT_EQ(answer["resultCode"], c.resultCode);
        EXPECT_EQ(!QFileInfo::exists(record.copyPath()), c.copyRemoved);
    }
}

namespace {

// Calls the real helper function in this process, while the script on disk still serves the
// channel's own start request and does nothing but log.
class InstallHelperTest : public LinuxUpdaterChannelTest {
protected:
    // Hands the install over for an "application" that is a child of this test.
    void handOver()
    {
        // The channel records this test's own process id, so the helper would wait for the process
        // it runs in. The record is therefore rewritten with the id of a sleeping child that can
        // be ended at will.
        call("installUpdate", installArguments());
        application.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        ASSERT_TRUE(application.waitForStarted());
        InstallTransactionRecord record = *store.read(linuxTransaction);
        record.applicationPid = application.processId();
        store.write(record);
    }
    void endApplication()
    {
        application.kill();
        // Also collects the child; until then an ended process keeps its id and looks alive to a
        // check by id.
        application.waitForFinished();
    }
    // Runs to its end within the call and returns the helper's result, so the application has to
    // be ended beforehand unless the wait is meant to run out.
    int runHelper(std::chrono::milliseconds wait = std::chrono::seconds(10))
    {
        return runInstallHelper({.transactionId = linuxTransaction, .store = store, .applicationWait = wait, .clock = &time});
    }
    // Hidden entries are taken in, so a leftover with a leading dot shows up. Sorting makes the
    // result independent of the order in which the folder is listed.
    QStringList installTree() const
    {
        QStringList names;
        for (const QFileInfo& entry : QDir(root.absolutePath()).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            names.append(entry.fileName());
        names.sort();
        return names;
    }
    QByteArray installedManifest() const
    {
        QFile file(root.filePath(releaseManifestName));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    int starts() const
    {
        QFile log(temp.filePath(QStringLiteral("starts.log")));
        return log.open(QIODevice::ReadOnly) ? int(log.readAll().count('\n')) : 0;
    }

    QProcess application;
};

} // namespace

TEST_F(InstallHelperTest, SwapsInExactlyTheVerifiedTreeAndStartsIt)
{
    handOver();
    endApplication();
    EXPECT_EQ(runHelper(), 0);
    EXPECT_EQ(installedManifest(), newManifest);
    EXPECT_EQ(installTree(), (QStringList{releaseManifestName, QStringLiteral("bin")})) << "no artifact and no provenance marker";
    // The new program runs as a process of its own, so its line may appear after the helper has
    // returned.
    ASSERT_TRUE(pumpUntil([&] { return starts() == 1; }));
    const InstallTransactionRecord record = *store.read(linuxTransaction);
    EXPECT_EQ(record.state, NativeInstallTransactionState::completed);
    EXPECT_EQ(record.resultCode, NativeInstallTransactionResultCode::succeeded);
    EXPECT_FALSE(QFileInfo::exists(record.copyPath())) << "the previous tree is removed";
    EXPECT_EQ(call("recoverPendingInstallTransaction", Json{{"transactionId", toStd(linuxTransaction)}}), status("completed", "succeeded"));
}

// In both rows the helper returns 1, records cancelled with the reason and leaves the old tree as
// it was.
TEST_F(InstallHelperTest, CancelsWithoutTouchingTheInstallTree)
{
    const struct {
        const char* name;
        // Runs between the hand-over and the helper. The stage has to change at this point: the
        // channel has already accepted it, so the refusal shows that the helper verifies it again.
        // That row comes last, as its damage to the stage stays.
        std::function<void()> before;
        // Short where the wait is meant to run out, generous where the application has already
        // ended.
        std::chrono::milliseconds wait;
        const char* detail;
    } cases[] = {
        {"application still running", [] {}, std::chrono::milliseconds(100), "The application did not end in time."},
        {"stage changed after staging",
         [&] {
             endApplication();
             QFile program(QDir(stage).filePath(QStringLiteral("bin/varnel")));
             // Appending leaves the manifest and the list of files as they were, so the content of
             // this one program is the difference that must be found.
             program.open(QIODevice::Append);
             program.write("rm -rf ~\n");
         },
         std::chrono::seconds(10), "The stage did not verify: FormatException: Staged update inventory changed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same transaction id is used again, so the record of the previous row is removed
        // first.
        QFile::remove(store.recordPath(linuxTransaction));
        handOver();
        c.before();
        EXPECT_EQ(runHelper(c.wait), 1);
        // Ends the child of the first row, which is still asleep; in the second row it has already
        // ended.
        endApplication();
        EXPECT_EQ(installedManifest(), oldManifest);
        EXPECT_EQ(installTree(), (QStringList{releaseManifestName, QStringLiteral("bin")}));
        const InstallTransactionRecord record = *store.read(linuxTransaction);
        EXPECT_EQ(record.state, NativeInstallTransactionState::cancelled);
        EXPECT_EQ(record.detail, QString::fromUtf8(c.detail));
        EXPECT_FALSE(QFileInfo::exists(record.copyPath())) << "nothing copied is left";
        // The old program writes no log, so this shows that the staged program was not started.
        EXPECT_EQ(starts(), 0);
    }
}
