/*
 * Checks the gate that holds a restarted app back while an update helper still has its transaction
 * locked, and the store that reports which transactions are locked. Locks are real files under a
 * temporary folder, taken with flock either in this process or by a child process. The timeout
 * case runs on a fake clock that the gate's own pauses move forward, while the last test uses real
 * time and a real second process.
 */
#include "desktop_updater/linux/restart_gate.h"

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

using namespace varnel;
using namespace varnel::desktop_updater;
using namespace std::chrono_literals;
using varnel::testing::pumpUntil;

namespace {

// Holds the transaction's lock as a helper at work does, until it goes out of scope.
class HeldLock {
public:
    HeldLock(const InstallTransactionStore& store, const QString& id)
    {
        // O_CREAT makes the file but not its parent folder, so the folder has to come first.
        QDir().mkpath(store.folder());
        // A flock belongs to this one open, so another open of the same file finds it taken even
        // inside this process. O_CLOEXEC keeps a child process from inheriting the descriptor and
        // with it the lock.
        fd_ = ::open(QFile::encodeName(store.lockPath(id)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // LOCK_NB makes a lock that is already taken fail at once instead of hanging the test;
        // held() then reports false.
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~HeldLock()
    {
        // Closing the descriptor drops the lock but leaves the file on disk, which the "finished"
        // cases below depend on.
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

class RestartGateTest : public ::testing::Test {
protected:
    RestartGateOptions fakeTimed()
    {
        // Each pause advances the fake clock instead of sleeping, so the 60 s wait costs no real
        // time. The lambda captures the fixture, so the options must not outlive it.
        return {.store = store, .wait = 60s, .pollInterval = 100ms, .clock = &time, .pause = [this](std::chrono::milliseconds by) {
                    ++pauses;
                    time.advance(by);
                }};
    }

    // Must stay declared before the store, whose initializer reads this folder's path.
    QTemporaryDir temp;
    InstallTransactionStore store{QDir(temp.path()).filePath(QStringLiteral("update-transactions"))};
    varnel::testing::FakeTime time;
    int pauses = 0;
};

TEST_F(RestartGateTest, ListsOnlyTheTransactionsWhoseLockIsHeld)
{
    EXPECT_TRUE(store.lockedTransactionIds().isEmpty()) << "no folder yet";
    HeldLock working(store, QStringLiteral("b-working"));
    ASSERT_TRUE(working.held());
    { HeldLock finished(store, QStringLiteral("a-finished")); }
    // Three ids are now present: one locked, one with a lock file nobody holds, and one with a
    // record but no lock.
    QFile record(store.recordPath(QStringLiteral("c-record-only")));
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    EXPECT_EQ(store.lockedTransactionIds(), QStringList{QStringLiteral("b-working")});
}

TEST_F(RestartGateTest, GoesOnAtOnceWhenNoHelperHoldsALock)
{
    EXPECT_TRUE(awaitRestartParentExitIfRequested(fakeTimed())) << "no transaction folder";
    { HeldLock finished(store, QStringLiteral("finished")); }
    EXPECT_TRUE(awaitRestartParentExitIfRequested(fakeTimed())) << "a lock file nobody holds";
    // Zero after both calls shows that the gate looks at the locks before it first pauses.
    EXPECT_EQ(pauses, 0);
}

TEST_F(RestartGateTest, GivesUpWhenAHelperStillHoldsItsLockAfterTheWait)
{
    HeldLock working(store, QStringLiteral("stuck"));
    ASSERT_TRUE(working.held());
    const Timestamp started = time.now();
    EXPECT_FALSE(awaitRestartParentExitIfRequested(fakeTimed()));
    // At 100 ms a poll, 60 s is 600 pauses; the upper bound leaves room for one more.
    EXPECT_GE(time.now() - started, 60s);
    EXPECT_LE(time.now() - started, 60s + 100ms) << "it stops looking once the wait is over";
}

// A real helper stand-in in another process: util-linux's flock holds the lock while its command runs.
TEST_F(RestartGateTest, WaitsForAHelperInAnotherProcessToLetGo)
{
    QDir().mkpath(store.folder());
    const QString id = QStringLiteral("0f8e2c7a-1b2c-4d3e-8f90-a1b2c3d4e5f6");
    QProcess helper;
    helper.start(QStringLiteral("flock"), {QStringLiteral("--exclusive"), store.lockPath(id), QStringLiteral("sleep"), QStringLiteral("1")});
    ASSERT_TRUE(helper.waitForStarted());
    // A started process may not have taken the lock yet, so poll for it. The second condition ends
    // the polling early if flock itself fails.
    ASSERT_TRUE(pumpUntil([&] { return store.isLocked(id) || helper.state() == QProcess::NotRunning; }));
    ASSERT_TRUE(store.isLocked(id)) << helper.readAllStandardError().toStdString();

    // No clock or pause is given, so the gate waits in real time for the one-second sleep to end.
    EXPECT_TRUE(awaitRestartParentExitIfRequested({.store = store}));
    EXPECT_FALSE(store.isLocked(id));
    ASSERT_TRUE(helper.waitForFinished());
    // flock passes on its command's exit code, so 0 means that sleep ran to its end.
    EXPECT_EQ(helper.exitCode(), 0);
}

} // namespace
