// The poll timer's cadence, its back-off and what polls repair, against the stand-in on fake time.

#include "customer_app/tests/remote/customer_remote_fixture.h"

#include "customer_app/remote/customer_remote_copy.h"

namespace varnel::customer_app::testing {
namespace {

class CustomerRemotePollingTest : public CustomerRemoteFixture {
protected:
    const QString app = QStringLiteral("r1");

    // A session that reports itself ready but carries no preview address and no wait code. Its
    // projectId repeats the value of `app`, so it answers for the app the tests open.
    Json readySessionWithoutAddress() const
    {
        return Json{{"id", "session-r1"}, {"projectId", "r1"},     {"state", "ready"},   {"waitCode", nullptr},
                    {"queuePosition", nullptr}, {"previewUrl", nullptr}, {"errorCode", nullptr}};
    }

    // An instruction turn of the open app that stays running for as long as a test polls it.
    void startLongTurn()
    {
        // Far more steps than the turn polls of any test here, so the turn cannot finish in the
        // middle of a count of waits.
        fake->setRemoteTurnSteps(100);
        ASSERT_TRUE(run(controller->send(QStringLiteral("버튼을 크게 해 주세요"))));
        // Moves no time but lets the work that is already due run, so the waits measured
        // afterwards start from a settled state.
        tick(0ms);
        ASSERT_TRUE(controller->turnActive());
    }
};

TEST_F(CustomerRemotePollingTest, AReadySessionWithoutAddressReloadsOnceThenPollsIdlyUntilTheAddressArrives)
{
    fake->putRemoteProject(userId, app, QStringLiteral("책방"), QStringLiteral("ready"), QStringLiteral("ready"));
    for (int i = 0; i < 3; ++i)
        injectReply("sessionStatus", 200, readySessionWithoutAddress());
    controller->show();
    run(controller->load());
    // Taken after load(), so that a snapshot fetched by the load itself is not mistaken for the
    // reload that opening causes. This is also why the test does not use openOnScreen().
    const int snapshots = received("snapshot");
    run(controller->open(app));
    tick(0ms);
    EXPECT_EQ(received("sessionStatus"), 1);
    EXPECT_EQ(received("snapshot"), snapshots + 1) << "one reload for the address";
    EXPECT_TRUE(controller->previewRequested());
    EXPECT_EQ(controller->previewUrl(), std::nullopt);

    EXPECT_EQ(cadence("sessionStatus", 3), (QList<int>{15, 15, 15}));
    EXPECT_EQ(received("snapshot"), snapshots + 1) << "no second reload";
    EXPECT_EQ(controller->previewUrl(), fake->baseUrl().resolved(QUrl(QStringLiteral("remote/r1/index.html"))).toString());
    EXPECT_EQ(controller->previewRevision(), 1);
    EXPECT_EQ(secondsToNext("sessionStatus"), 15) << "ready with its address";
    EXPECT_EQ(controller->previewRevision(), 1) << "a cached address is not taken again";
}

TEST_F(CustomerRemotePollingTest, ASessionQueuedForCapacityIsPolledEveryFiveSecondsAndEverySecondWhileATurnRuns)
{
    fake->putRemoteProject(userId, app, QStringLiteral("책방"), QStringLiteral("ready"), QStringLiteral("stopped"));
    // The 3 is the queue position and comes back in the message of the notice expected below.
    fake->holdRemoteSessions(app, QStringLiteral("CAPACITY_FULL"), 3);
    openOnScreen(app);
    ASSERT_TRUE(controller->session());
    EXPECT_TRUE(controller->session()->starting());
    EXPECT_EQ(CustomerRemoteCopy::session(controller->session(), controller->waking()),
              (CustomerRemoteNotice{.title = QStringLiteral("지금은 자리가 없어요"),
                                    .message = QStringLiteral("대기 순번 3번이에요. 자리가 나면 자동으로 켜져요."),
                                    .working = true}));
    EXPECT_EQ(cadence("sessionStatus", 2), (QList<int>{5, 5}));

    startLongTurn();
    // Counted only once the turn runs, so that session polls made while starting it stay out of
    // the sum. Two turn polls one second apart must then add exactly two session polls, although
    // the queue alone would wait five seconds.
    const int sessionPolls = made("sessionStatus");
    EXPECT_EQ(cadence("turnStatus", 2), (QList<int>{1, 1}));
    EXPECT_EQ(made("sessionStatus"), sessionPolls + 2) << "the queued session is asked at every poll too";
}

TEST_F(CustomerRemotePollingTest, FailedPollsBackOffUpToFiveSecondsAndTheFifthInARowDisconnects)
{
    fake->putRemoteProject(userId, app, QStringLiteral("책방"), QStringLiteral("ready"), QStringLiteral("ready"));
    openOnScreen(app);
    startLongTurn();
    // Refused at the client. The waits are measured with made(), which counts what the client
    // asks, so a refused poll ends a wait just as an answered one does.
    client.refuseNext(QStringLiteral("/customerRemote/turnStatus"), 5);
    struct Row {
        int wait;
        int failures;
        bool disconnected;
    };
    // The wait before each poll and the state after it: five refused connections, then a success.
    const Row rows[] = {{1, 1, false}, {1, 2, false}, {2, 3, false}, {3, 4, false}, {4, 5, true}, {5, 0, false}, {1, 0, false}};
    // Each wait follows from the failures the row before left behind, with one second as the
    // least. The fourth row leaves 4, so the fifth poll comes after 4 seconds; the fifth leaves 5,
    // so the sixth comes after 5, succeeds and resets the count, and the last wait is 1 again.
    for (const Row& row : rows) {
        EXPECT_EQ(secondsToNext("turnStatus"), row.wait) << row.failures;
        EXPECT_EQ(controller->failures(), row.failures);
        EXPECT_EQ(controller->disconnected(), row.disconnected) << row.failures;
        EXPECT_EQ(controller->notice(), std::nullopt) << "a connection failure of a poll shows nothing";
    }
    // Even a disconnect keeps the turn, so polling can pick it up when the connection returns.
    // Only the refusals of the next test drop it.
    EXPECT_TRUE(controller->turnActive());
}

// A refusal while polling, after two refused connections: the code, whether it backs off, and the
// wait before the queued session is asked next (the queue's factor 5 times the back-off).
struct PollRefusal {
    const char* code;
    int status;
    // The count after the refusal. It stands at 2 before, so 2 means the refusal was not counted
    // as a failure and 3 that it was.
    int failures;
    int wait;
    // Whether the refusal makes the controller fetch the history and the snapshot once more each.
    bool reloads;
};

class CustomerRemotePollRefusalTest : public CustomerRemotePollingTest, public ::testing::WithParamInterface<PollRefusal> {};

TEST_P(CustomerRemotePollRefusalTest, DropsTheTurnAndRepairsOrBacksOff)
{
    const PollRefusal refusal = GetParam();
    fake->putRemoteProject(userId, app, QStringLiteral("책방"), QStringLiteral("ready"), QStringLiteral("stopped"));
    // A held session keeps waiting, so sessionStatus is still polled at the queue's pace after the
    // turn is gone. The last wait of the test depends on it.
    fake->holdRemoteSessions(app, QStringLiteral("HOST_UNAVAILABLE"), 0);
    openOnScreen(app);
    startLongTurn();
    client.refuseNext(QStringLiteral("/customerRemote/turnStatus"), 2);
    EXPECT_EQ(cadence("turnStatus", 2), (QList<int>{1, 1}));
    ASSERT_EQ(controller->failures(), 2);

    // The service has lost the turn, so its snapshot names none.
    Json lost = snapshotReply();
    lost["activeTurn"] = nullptr;
    // Used only by the row that reloads. With a running turn in this snapshot the reload would
    // name the dropped turn again.
    injectReply("snapshot", 200, lost);
    injectRefusal("turnStatus", refusal.status, refusal.code);
    const int histories = received("history");
    const int snapshots = received("snapshot");
    EXPECT_EQ(secondsToNext("turnStatus"), 2);
    EXPECT_FALSE(controller->turn()) << refusal.code;
    EXPECT_EQ(controller->notice(), CustomerRemoteCopy::refusal(QString::fromLatin1(refusal.code)));
    EXPECT_EQ(controller->failures(), refusal.failures);
    EXPECT_EQ(received("history"), histories + (refusal.reloads ? 1 : 0));
    EXPECT_EQ(received("snapshot"), snapshots + (refusal.reloads ? 1 : 0));
    EXPECT_EQ(secondsToNext("sessionStatus"), refusal.wait);
    // One poll while the turn started, two refused connections and the refusal itself make four.
    // The wait for the session just above added none.
    EXPECT_EQ(made("turnStatus"), 4) << "no turn is polled any more";
}

// The lost turn is repaired by the reload, so the next session poll comes after the plain 5
// seconds although the count still reads 2. The unavailable host counts as a third failure and
// stretches the wait to 5 times 3, which is 15.
INSTANTIATE_TEST_SUITE_P(Codes, CustomerRemotePollRefusalTest,
                         ::testing::Values(PollRefusal{"REMOTE_TURN_NOT_FOUND", 404, 2, 5, true},
                                           PollRefusal{"HOST_UNAVAILABLE", 409, 3, 15, false}));

TEST_F(CustomerRemotePollingTest, HideStopsPollingAndForgetsTheAddressAndShowTakesItAgainAtOnce)
{
    fake->putRemoteProject(userId, app, QStringLiteral("책방"), QStringLiteral("ready"), QStringLiteral("ready"));
    openOnScreen(app);
    const QString address = controller->previewUrl().value_or(QString());
    ASSERT_FALSE(address.isEmpty());
    EXPECT_EQ(controller->previewRevision(), 1);

    controller->hide();
    EXPECT_FALSE(controller->pollScheduled());
    EXPECT_EQ(controller->previewUrl(), std::nullopt);
    const int polls = made("sessionStatus");
    // Four times the 15 seconds between idle polls, so a timer left running would show up in the
    // count.
    tick(60s);
    EXPECT_EQ(made("sessionStatus"), polls);

    controller->show();
    tick(0ms);
    EXPECT_EQ(made("sessionStatus"), polls + 1);
    EXPECT_EQ(controller->previewUrl(), address);
    // The address is the same as before, yet the revision rises, because hide() dropped it and
    // show() took it anew. A poll that finds the address still held leaves the revision alone.
    EXPECT_EQ(controller->previewRevision(), 2);
}

TEST_F(CustomerRemotePollingTest, NothingRunsOrChangesAfterDisposeNorAfterTheControllerIsGone)
{
    fake->putRemoteProject(userId, app, QStringLiteral("책방"), QStringLiteral("ready"), QStringLiteral("ready"));
    openOnScreen(app);
    startLongTurn();
    ASSERT_TRUE(controller->pollScheduled());
    // A poll waits for its answer while the controller is disposed.
    fake->injectNext(QStringLiteral("customerRemote"), QStringLiteral("turnStatus"), {.delay = 500ms});
    // The turn poll goes out at this second and its answer is due 500ms later, so dispose() falls
    // between the two.
    tick(1s);
    ASSERT_TRUE(controller->polling());
    const CustomerRemoteTurn held = *controller->turn();
    controller->dispose();
    EXPECT_FALSE(controller->pollScheduled());
    const int seen = notifications;
    const qsizetype requests = fake->requests().size();
    // Delivers the late answer; the 30 seconds after it outlast both the one-second turn polls and
    // the 15-second idle ones.
    tick(500ms);
    tick(30s);
    EXPECT_EQ(fake->requests().size(), requests);
    EXPECT_EQ(notifications, seen);
    EXPECT_EQ(*controller->turn(), held) << "the late answer was not taken";
}

// Here no request is under way: dispose() meets only a timer that has yet to fire, unlike the test
// above, where it meets a poll waiting for its answer.
TEST_F(CustomerRemotePollingTest, DisposeCancelsTheWaitingTimer)
{
    fake->putRemoteProject(userId, app, QStringLiteral("책방"), QStringLiteral("ready"), QStringLiteral("ready"));
    openOnScreen(app);
    ASSERT_TRUE(controller->pollScheduled());
    controller->dispose();
    EXPECT_FALSE(controller->pollScheduled());
    const qsizetype requests = fake->requests().size();
    tick(60s);
    EXPECT_EQ(fake->requests().size(), requests);
}

TEST_F(CustomerRemotePollingTest, AControllerDestroyedWhileItsActionAndPollWaitIsNotTouched)
{
    fake->putRemoteProject(userId, app, QStringLiteral("책방"), QStringLiteral("ready"), QStringLiteral("ready"));
    openOnScreen(app);
    // The idle poll goes out at 15 seconds and is answered at 16, the send at 20. At 15 seconds
    // both are therefore open, and the controller is destroyed with two answers still to come.
    fake->injectNext(QStringLiteral("customerRemote"), QStringLiteral("sendTurn"), {.delay = 20s});
    fake->injectNext(QStringLiteral("customerRemote"), QStringLiteral("sessionStatus"), {.delay = 1s});
    auto sending = startTask(controller->send(QStringLiteral("색을 바꿔 주세요")));
    tick(15s);
    ASSERT_TRUE(controller->polling());
    ASSERT_TRUE(controller->busy());
    controller.reset();
    tick(30s);
    EXPECT_TRUE(sending->done);
    // The send must finish with false. A missing value is read as true, so a task that ended
    // without a result fails here too.
    EXPECT_FALSE(sending->value.value_or(true));
    EXPECT_EQ(fake->unanswered(), 0);
}

} // namespace
} // namespace varnel::customer_app::testing
