/*
 * Tests the session that turns the updater controller's work into the statuses the app shows. The
 * base fixture supplies the controller, the feed server, the recovery store and the scripted
 * native side; a test makes one session, awaits its calls and compares statuses with the requests
 * the server saw. Request counts matter as much as statuses, because they show when a check was
 * shared, held back or really run.
 */
#include "update_app/session/desktop_updater_update_session.h"

#include "desktop_updater/testing/controller_fixture.h"

using namespace varnel;
using namespace varnel::desktop_updater;
using namespace varnel::desktop_updater::testing;
using namespace varnel::update_app;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

namespace {

class DesktopUpdaterUpdateSessionTest : public ControllerFixture {
protected:
    // Without a hook, the default runs the install operation at once. Calling this again destroys
    // the previous session, so references from an earlier call become invalid. The parent is null
    // because the unique_ptr is the owner.
    DesktopUpdaterUpdateSession& session(UpdateRestartFunction restart = {})
    {
        if (!restart)
            restart = [](std::function<QCoro::Task<void>()> operation) { return operation(); };
        made = std::make_unique<DesktopUpdaterUpdateSession>(nullptr, controller(), std::move(restart));
        return *made;
    }
    // Counts index fetches alone, so descriptor and artifact requests do not blur the number of
    // checks.
    int indexRequests() const
    {
        return int(std::count_if(server.requests().begin(), server.requests().end(),
                                 [](const RecordedRequest& request) { return request.path == "/app-archive.json"; }));
    }

    // As a member of the derived class it is destroyed before the base fixture's members,
    // including those the session works with.
    std::unique_ptr<DesktopUpdaterUpdateSession> made;
};

} // namespace

TEST_F(DesktopUpdaterUpdateSessionTest, TwoQuickChecksShareOneControllerCheck)
{
    DesktopUpdaterUpdateSession& updates = session();
    // Both checks start before the event loop runs again, so the second meets the first still in
    // flight.
    QCoro::Task<void> first = updates.check();
    QCoro::Task<void> second = updates.check();
    bool firstDone = false;
    bool secondDone = false;
    // The task is taken by value so that it lives in the coroutine's own frame; the flags are
    // references and must outlive it.
    auto watch = [](QCoro::Task<void> task, bool& done) -> QCoro::Task<void> {
        co_await std::move(task);
        done = true;
    };
    QCoro::Task<void> watchingFirst = watch(std::move(first), firstDone);
    QCoro::Task<void> watchingSecond = watch(std::move(second), secondDone);
    // Waits for either flag and then demands both. Waiting for both would hide a second caller
    // that finished later.
    ASSERT_TRUE(pumpUntil([&] { return firstDone || secondDone; }));
    EXPECT_TRUE(firstDone && secondDone) << "both callers complete together";
    EXPECT_EQ(indexRequests(), 1);
    EXPECT_EQ(updates.status(), VarnelUpdateStatus(VarnelUpdateAvailable{QStringLiteral("2.0.0"), 20, false}));

    runTask(updates.check());
    EXPECT_EQ(indexRequests(), 2) << "a check after the first ended runs again";
}

TEST_F(DesktopUpdaterUpdateSessionTest, DownloadsAndLeavesAReadyUpdateAlone)
{
    DesktopUpdaterUpdateSession& updates = session();
    QList<VarnelUpdateStatus> statuses;
    QObject::connect(&updates, &VarnelUpdateSession::statusChanged, &updates, [&] { statuses.append(updates.status()); });
    runTask(updates.check());
    runTask(updates.download());
    EXPECT_EQ(updates.status(), VarnelUpdateStatus(VarnelUpdateReady{false}));
    EXPECT_TRUE(std::any_of(statuses.begin(), statuses.end(),
                            [](const VarnelUpdateStatus& status) { return std::holds_alternative<VarnelUpdateDownloading>(status); }));
    // The count is taken after the download, so a single request from the next check would change
    // it.
    const auto requests = server.requests().size();
    runTask(updates.check());
    EXPECT_EQ(server.requests().size(), requests) << "a check while ready contacts nothing";
    EXPECT_EQ(updates.status(), VarnelUpdateStatus(VarnelUpdateReady{false}));

    runTask(updates.install());
    EXPECT_EQ(updates.status(), VarnelUpdateStatus(VarnelUpdateInstalling{}));
    EXPECT_EQ(native.callsOf(QStringLiteral("installUpdate")), 1);
}

TEST_F(DesktopUpdaterUpdateSessionTest, ShowsAFailedRecoveryOnceBeforeTheNextCheckRuns)
{
    // Describes an install from 1.0.0+10 to 2.0.0 (build 20) whose staging folder was never
    // created. Marker and native answer must be in place before recovery, and the answer repeats
    // the marker's transaction id.
    const UpdateInstallRecoveryMarker marker = UpdateInstallRecoveryMarker::pendingV3(
        time.now(), QStringLiteral("1.0.0+10"), QStringLiteral("r"), controllerPackageId, QString(64, u'a'), temp.filePath(QStringLiteral("gone")),
        QStringLiteral("0f8e2c7a-1b2c-4d3e-8f90-a1b2c3d4e5f6"), 20, QStringLiteral("2.0.0"));
    runTask(store.writePendingInstall(marker));
    native.answer(QStringLiteral("queryInstallTransaction"),
                  ScriptedDesktopUpdaterHandler::status(*marker.transactionId, QStringLiteral("cancelled"), QStringLiteral("rejected")));
    DesktopUpdaterUpdateSession& updates = session();
    runTask(updates.recoverPendingInstall());
    const VarnelUpdateFailed shown{QStringLiteral("Bad state: Native helper did not confirm a completed install."), true, true};
    EXPECT_EQ(updates.status(), VarnelUpdateStatus(shown));

    runTask(updates.check());
    EXPECT_EQ(updates.status(), VarnelUpdateStatus(shown)) << "the first check leaves the failure shown";
    EXPECT_EQ(indexRequests(), 0);
    // The first check used up the held failure without contacting the feed, so this one goes
    // through and replaces it: index requests rise from 0 to 1.
    runTask(updates.check());
    EXPECT_EQ(indexRequests(), 1);
    EXPECT_TRUE(std::holds_alternative<VarnelUpdateAvailable>(updates.status()));
}

TEST_F(DesktopUpdaterUpdateSessionTest, AFailingRestartHookLeavesARetryableFailure)
{
    // The hook fails without calling the operation. The error must end as a status, since an
    // exception out of install() would fail the test at runTask.
    DesktopUpdaterUpdateSession& updates = session([](std::function<QCoro::Task<void>()>) -> QCoro::Task<void> {
        throw StateError(QStringLiteral("Sign-in could not be quieted."));
        co_return;
    });
    runTask(updates.install());
    EXPECT_EQ(updates.status(), VarnelUpdateStatus(VarnelUpdateFailed{QStringLiteral("Bad state: Sign-in could not be quieted."), false, true}));
}

TEST(VarnelUpdateStatus, GivesTheDownloadFractionOnlyForAKnownTotal)
{
    // The result is clamped to 0 through 1: 300 of 200 would be 1.5 and gives 1.0, -5 of 200 gives
    // 0.0. A total of 0 gives no fraction, which also avoids dividing by zero.
    EXPECT_EQ((VarnelUpdateDownloading{50, 200}.fraction()), 0.25);
    EXPECT_EQ((VarnelUpdateDownloading{300, 200}.fraction()), 1.0);
    EXPECT_EQ((VarnelUpdateDownloading{-5, 200}.fraction()), 0.0);
    EXPECT_EQ((VarnelUpdateDownloading{50, 0}.fraction()), std::nullopt);
}
