/*
 * Runs the customer service's remote-project and conversation calls against a fake server and
 * checks both sides: what was sent, from the fake's request log, and what came back, as typed
 * results or exception codes. The fixture signs one user in with an editor project and a remote
 * project, then empties the log so that positions in it start at the test's own calls. Turns and
 * sessions advance when they are polled, so the tests control progress by how often they ask for a
 * status. Request keys run through the tests as well: a repeated key must answer with the work it
 * already started.
 */
#include "customer_app/tests/data/customer_server_service_test_support.h"

#include "customer_app/tests/support/wire_post.h"


namespace varnel::customer_app::testing {
namespace {

using varnel::testing::expectFailure;
using varnel::testing::runTask;

// Gives each test a signed-in service, one editor project "app-1" for the conversation calls and
// one ready remote project "r1" for the remote calls. The service is built last, once the fake
// holds the data it will answer with.
class CustomerRemoteCallsTest : public CustomerServiceFixture {
protected:
    CustomerRemoteCallsTest()
    {
        // This is a copy of the fake's account, so the added project only takes effect through
        // putAccount below.
        Json account = *fake->account(QStringLiteral("admin@example.test"));
        account["projects"] = Json::array({Json{{"id", "app-1"}, {"name", "예시 앱"}, {"revisions", Json::array()},
                                                {"currentRevisionId", "r"}, {"previewUrl", nullptr}, {"shareUrl", nullptr},
                                                {"shareExpiresAt", nullptr}}});
        fake->putAccount(account);
        // The name holds angle brackets and an ampersand on purpose: the preview test needs them
        // to check escaping and the delete test to check exact comparison.
        fake->putRemoteProject(userId, QStringLiteral("r1"), QStringLiteral("<책방 & 카페>"), QStringLiteral("ready"),
                               QStringLiteral("suspended"));
        service = makeService();
        signIn(*service);
        // Signing in makes requests of its own. Clearing them lets a test compare the log by index
        // from zero.
        fake->clearRequests();
    }

    // Runs a call that must be refused and gives the code of its CustomerRemoteException, which is
    // what callers branch on.
    QString remoteCode(QCoro::Task<CustomerRemoteTurn> task) { return expectFailure<CustomerRemoteException>(std::move(task)).code(); }

    // Polls the turn until it ends, merging each answer as a caller does; the number of polls.
    int pollToEnd(CustomerRemoteTurn& turn)
    {
        int polls = 0;
        // The limit of 20 polls turns a turn that never ends into a failed expectation in the
        // calling test instead of a hang.
        while (turn.active() && polls < 20) {
            // Asking from lastSeq brings only events the turn does not hold yet, and merged has to
            // update lastSeq before the next poll for that to stay true.
            turn = turn.merged(runTask(service->remoteTurnStatus(turn.id, turn.lastSeq)));
            ++polls;
        }
        return polls;
    }

    std::unique_ptr<CustomerServerService> service;
};

// Makes the calls first and compares the log afterwards. The first fourteen requests have a fixed
// order and are compared by index; the later ones are mixed with polls and are looked up by path.
TEST_F(CustomerRemoteCallsTest, EveryOperationSendsExactlyItsMembersInOrder)
{
    const QString app = QStringLiteral("app-1");
    const QString c1 = QStringLiteral("c-1");
    EXPECT_TRUE(runTask(service->conversations(app)).isEmpty());
    EXPECT_EQ(runTask(service->createConversation(app, c1)).id, c1);
    EXPECT_EQ(runTask(service->conversation(app, c1)).title, u"새 대화");
    runTask(service->pinConversation(app, c1, true));
    runTask(service->renameConversation(app, c1, QStringLiteral("첫 대화")));
    const QList<CustomerConversation> listed = runTask(service->conversations(app));
    ASSERT_EQ(listed.size(), 1);
    EXPECT_TRUE(listed[0].pinned);
    EXPECT_EQ(listed[0].title, u"첫 대화");
    runTask(service->deleteConversation(app, c1));

    const QString r1 = QStringLiteral("r1");
    // With three steps, the single status poll after the send leaves the turn running, so the
    // cancel that follows still has something to stop.
    fake->setRemoteTurnSteps(3);
    EXPECT_EQ(runTask(service->remoteSnapshot()).projects.size(), 1);
    const CustomerRemoteSession session = runTask(service->openRemoteSession(r1, QStringLiteral("k-open")));
    runTask(service->remoteSessionStatus(session.id));
    const CustomerRemoteTurn sent = runTask(service->sendRemoteTurn(r1, QStringLiteral("색을 바꿔 주세요"), QStringLiteral("k-1"), std::nullopt));
    runTask(service->remoteTurnStatus(sent.id, 0));
    runTask(service->cancelRemoteTurn(sent.id));
    // The cancel shows as the turn's end only on this next poll. It asks from sequence 1, which
    // also puts a nonzero afterSeq into the log.
    EXPECT_TRUE(runTask(service->remoteTurnStatus(sent.id, 1)).cancelled());
    // Passing the first turn's conversation continues it. With no conversation, as in the first
    // send, the member is left out of the body rather than sent as null.
    const CustomerRemoteTurn first = runTask(service->sendRemoteTurn(r1, QStringLiteral("다시"), QStringLiteral("k-2"), sent.conversationId));
    CustomerRemoteTurn finished = first;
    pollToEnd(finished);
    // Read before the revert, so the history holds exactly the cancelled turn and the finished
    // one.
    const CustomerRemoteHistory history = runTask(service->remoteHistory(r1));
    // The commit exists only because finished was polled to its end; a turn that has not produced
    // a result has none to dereference.
    CustomerRemoteTurn reverted = runTask(service->revertRemoteProject(r1, *finished.resultCommit, QStringLiteral("k-3")));
    pollToEnd(reverted);
    runTask(service->closeRemoteSession(session.id));
    const CustomerRemoteTurn created = runTask(service->createRemoteProject(QStringLiteral("새 앱"), QStringLiteral("k-4")));
    // Deleting requires the project's name again as confirmation, which is sent as
    // confirmationName.
    runTask(service->deleteRemoteProject(created.projectId, QStringLiteral("새 앱")));

    const std::string conversation = toStd(*sent.conversationId);
    const QList<std::pair<QString, Json>> expected = {
        {QStringLiteral("customerConversation/list"), Json{{"projectId", "app-1"}}},
        {QStringLiteral("customerConversation/create"), Json{{"projectId", "app-1"}, {"id", "c-1"}}},
        {QStringLiteral("customerConversation/read"), Json{{"projectId", "app-1"}, {"id", "c-1"}}},
        {QStringLiteral("customerConversation/pin"), Json{{"projectId", "app-1"}, {"id", "c-1"}, {"pinned", true}}},
        {QStringLiteral("customerConversation/rename"), Json{{"projectId", "app-1"}, {"id", "c-1"}, {"title", "첫 대화"}}},
        {QStringLiteral("customerConversation/list"), Json{{"projectId", "app-1"}}},
        {QStringLiteral("customerConversation/delete"), Json{{"projectId", "app-1"}, {"id", "c-1"}}},
        {QStringLiteral("customerRemote/snapshot"), Json::object()},
        {QStringLiteral("customerRemote/openSession"), Json{{"projectId", "r1"}, {"requestKey", "k-open"}}},
        {QStringLiteral("customerRemote/sessionStatus"), Json{{"sessionId", toStd(session.id)}}},
        {QStringLiteral("customerRemote/sendTurn"), Json{{"projectId", "r1"}, {"instruction", "색을 바꿔 주세요"}, {"requestKey", "k-1"}}},
        {QStringLiteral("customerRemote/turnStatus"), Json{{"turnId", toStd(sent.id)}, {"afterSeq", 0}}},
        {QStringLiteral("customerRemote/cancelTurn"), Json{{"turnId", toStd(sent.id)}}},
        {QStringLiteral("customerRemote/turnStatus"), Json{{"turnId", toStd(sent.id)}, {"afterSeq", 1}}},
    };
    const QList<fake_service::LoggedRequest> log = fake->requests();
    ASSERT_GE(log.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(log[i].path, u'/' + expected[i].first) << i;
        // Bodies are compared as serialized text, so an extra member, a missing one or a changed
        // order fails. Converting to QString keeps Korean text readable in the failure message.
        EXPECT_EQ(QString::fromUtf8(log[i].body), QString::fromUtf8(dumpJson(expected[i].second))) << i;
    }
    // The second turn names the conversation the first one started.
    EXPECT_EQ(log[expected.size()].path, u"/customerRemote/sendTurn");
    EXPECT_EQ(log[expected.size()].body,
              dumpJson(Json{{"projectId", "r1"}, {"instruction", "다시"}, {"requestKey", "k-2"}, {"conversationId", conversation}}));
    // Returns the body of the first request to the path, or an empty array when there was none,
    // which cannot equal the JSON expected below.
    const auto find = [&log](const char* path) {
        for (const fake_service::LoggedRequest& entry : log)
            if (entry.path == QLatin1String(path))
                return entry.body;
        return QByteArray();
    };
    EXPECT_EQ(find("/customerRemote/history"), dumpJson(Json{{"projectId", "r1"}}));
    EXPECT_EQ(find("/customerRemote/revert"), dumpJson(Json{{"projectId", "r1"}, {"commit", toStd(*finished.resultCommit)}, {"requestKey", "k-3"}}));
    EXPECT_EQ(find("/customerRemote/closeSession"), dumpJson(Json{{"sessionId", toStd(session.id)}}));
    EXPECT_EQ(find("/customerRemote/createProject"), dumpJson(Json{{"name", "새 앱"}, {"requestKey", "k-4"}}));
    EXPECT_EQ(find("/customerRemote/deleteProject"), dumpJson(Json{{"projectId", toStd(created.projectId)}, {"confirmationName", "새 앱"}}));
    // Turns come oldest first, so index 0 is the cancelled one. Both belong to one conversation
    // because the second send named it.
    ASSERT_EQ(history.turns.size(), 2);
    EXPECT_TRUE(history.turns[0].cancelRequested);
    EXPECT_EQ(history.conversations.size(), 1);
}

// Covers refusals given by the fake itself, injected replies, and the snapshot's two ways of
// saying that the remote side is unavailable.
TEST_F(CustomerRemoteCallsTest, RemoteErrorsArriveAsTheServicesCodes)
{
    const CustomerRemoteTurn running = runTask(service->sendRemoteTurn(QStringLiteral("r1"), QStringLiteral("하나"), QStringLiteral("k-1"), std::nullopt));
    // The first turn has not been polled to its end, so a new key on the same project is refused.
    EXPECT_EQ(remoteCode(service->sendRemoteTurn(QStringLiteral("r1"), QStringLiteral("둘"), QStringLiteral("k-2"), std::nullopt)),
              u"TURN_IN_PROGRESS");
    // The same request key answers the turn it started, not a refusal.
    EXPECT_EQ(runTask(service->sendRemoteTurn(QStringLiteral("r1"), QStringLiteral("하나"), QStringLiteral("k-1"), std::nullopt)).id,
              running.id);

    // The injected reply stands in for the fake's own answer to the next sendTurn. That is why the
    // call reports ai_credit_limit although the first turn is still running and would otherwise
    // cause TURN_IN_PROGRESS.
    fake->injectNext(QStringLiteral("customerRemote"), QStringLiteral("sendTurn"),
                     {.status = 402, .body = dumpJson(Json{{"className", "customer.CustomerWorkspaceException"},
                                                            {"data", {{"code", "ai_credit_limit"}}}})});
    EXPECT_EQ(remoteCode(service->sendRemoteTurn(QStringLiteral("r1"), QStringLiteral("셋"), QStringLiteral("k-3"), std::nullopt)),
              u"ai_credit_limit");
    // The limit is reported through the fixture's counter as well as by the exception. One count
    // here also shows that the earlier TURN_IN_PROGRESS refusal did not touch it.
    EXPECT_EQ(aiLimits, 1);

    fake->setRemoteUnavailable(userId, QStringLiteral("HOST_UNAVAILABLE"));
    // Here the snapshot call itself succeeds and carries the reason as data, so a caller has to
    // look at unavailableCode and cannot rely on an exception alone.
    EXPECT_EQ(runTask(service->remoteSnapshot()).unavailableCode, QStringLiteral("HOST_UNAVAILABLE"));
    // A bare 404 has no code in its body, so the client supplies REMOTE_UNAVAILABLE. This differs
    // from a 404 on customerWorkspace, which stays a plain API failure.
    fake->injectNext(QStringLiteral("customerRemote"), QStringLiteral("snapshot"), {.status = 404});
    EXPECT_EQ(expectFailure<CustomerRemoteException>(service->remoteSnapshot()).code(), u"REMOTE_UNAVAILABLE");
    EXPECT_EQ(expectFailure<CustomerRemoteException>(service->remoteSessionStatus(QStringLiteral("gone"))).code(),
              u"REMOTE_SESSION_NOT_FOUND");
    EXPECT_EQ(aiLimits, 1);
}

// Creates one app that ends after a single poll and one that needs three, and checks that the
// polls deliver each event exactly once, whichever way the events are spread.
TEST_F(CustomerRemoteCallsTest, ACreateTurnEndsAfterTheSetPollsWithEachEventOnce)
{
    for (const int steps : {1, 3}) {
        fake->setRemoteTurnSteps(steps);
        const QString name = QStringLiteral("앱 %1").arg(steps);
        CustomerRemoteTurn turn = runTask(service->createRemoteProject(name, QStringLiteral("create-%1").arg(steps)));
        EXPECT_EQ(turn.kind, u"create");
        // New projects are appended, so the last one is the app just created. It is already listed
        // while its turn runs.
        EXPECT_TRUE(runTask(service->remoteSnapshot()).projects.last().creating());
        QList<qint64> arrived;
        int polls = 0;
        while (turn.active() && polls < 10) {
            const CustomerRemoteTurn polled = runTask(service->remoteTurnStatus(turn.id, turn.lastSeq));
            // Collects from the raw answer, before merging, because merging could hide an event
            // that was sent twice.
            for (const CustomerRemoteTurnEvent& event : polled.events)
                arrived << event.seq;
            turn = turn.merged(polled);
            ++polls;
        }
        EXPECT_EQ(polls, steps);
        EXPECT_TRUE(turn.succeeded());
        // One step yields events 1 and 2, three steps yield 1, 2 and 3. A repeated event would
        // show as a duplicate number, a lost one as a gap.
        EXPECT_EQ(arrived, (QList<qint64>{1, 2, 3}).first(steps == 1 ? 2 : 3)) << steps;
        EXPECT_EQ(turn.answer(), QStringLiteral("「%1」 앱을 만들었어요.").arg(name));
        if (steps == 3) {
            EXPECT_EQ(turn.progress(), (QStringList{QStringLiteral("요청을 읽고 있어요"), QStringLiteral("화면을 고치고 있어요")}));
        }
        const CustomerRemoteProject made = runTask(service->remoteSnapshot()).projects.last();
        EXPECT_EQ(made.state, u"ready");
        // The project's head must move to the commit the turn produced, which ties the snapshot to
        // the turn's result.
        EXPECT_EQ(made.headCommit, turn.resultCommit);
        ASSERT_TRUE(made.session);
        EXPECT_TRUE(made.session->ready());
        // A finished turn polled again sends nothing it sent already.
        EXPECT_TRUE(runTask(service->remoteTurnStatus(turn.id, turn.lastSeq)).events.isEmpty());
    }
    EXPECT_EQ(fake->remoteWorld(userId)["turns"].size(), 2u);
    // Repeating the key "create-1" gives the project it made the first time. Index 1 is that app:
    // r1 from the fixture is at 0 and the three-step app at 2. The turn count below stays at two.
    EXPECT_EQ(runTask(service->createRemoteProject(QStringLiteral("앱 1"), QStringLiteral("create-1"))).projectId,
              runTask(service->remoteSnapshot()).projects[1].id);
    EXPECT_EQ(fake->remoteWorld(userId)["turns"].size(), 2u);
}

// Takes one project through the ways a turn can end, in an order that matters: the successful turn
// supplies the commit for the revert, and the daily limit comes last because it blocks further
// sends.
TEST_F(CustomerRemoteCallsTest, CancelledFailedAndLimitedTurns)
{
    const QString r1 = QStringLiteral("r1");
    CustomerRemoteTurn turn = runTask(service->sendRemoteTurn(r1, QStringLiteral("하나"), QStringLiteral("k-1"), std::nullopt));
    // The cancel's answer only confirms the request. The turn ends as cancelled when polling
    // reaches its end.
    EXPECT_TRUE(runTask(service->cancelRemoteTurn(turn.id)).cancelRequested);
    pollToEnd(turn);
    EXPECT_TRUE(turn.cancelled());

    // The prepared failure is used up by one turn, which is why the next send on the same project
    // succeeds.
    fake->failNextRemoteTurn(r1, QStringLiteral("GENERATION_TIMEOUT"));
    turn = runTask(service->sendRemoteTurn(r1, QStringLiteral("둘"), QStringLiteral("k-2"), std::nullopt));
    pollToEnd(turn);
    EXPECT_TRUE(turn.failed());
    EXPECT_EQ(turn.errorCode, QStringLiteral("GENERATION_TIMEOUT"));

    turn = runTask(service->sendRemoteTurn(r1, QStringLiteral("셋"), QStringLiteral("k-3"), std::nullopt));
    pollToEnd(turn);
    EXPECT_TRUE(turn.succeeded());
    // An unknown commit is refused at once and starts no turn, so the valid revert after it is not
    // blocked by a running one.
    EXPECT_EQ(expectFailure<CustomerRemoteException>(service->revertRemoteProject(r1, QStringLiteral("feed"), QStringLiteral("k-4"))).code(),
              u"REMOTE_COMMIT_NOT_FOUND");
    // A revert is a turn of its own kind and must be polled to its end like any other.
    CustomerRemoteTurn revert = runTask(service->revertRemoteProject(r1, *turn.resultCommit, QStringLiteral("k-5")));
    EXPECT_EQ(revert.kind, u"revert");
    pollToEnd(revert);
    EXPECT_TRUE(revert.succeeded());

    Json account = *fake->account(QStringLiteral("admin@example.test"));
    // One turn allowed and one used leaves 1 - 1 = 0, so the next send is refused before a turn
    // starts.
    account["remote"] = Json{{"dailyTurnLimit", 1}, {"dailyTurnsUsed", 1}};
    fake->putAccount(account);
    EXPECT_EQ(runTask(service->remoteSnapshot()).dailyTurnsLeft(), 0);
    EXPECT_EQ(remoteCode(service->sendRemoteTurn(r1, QStringLiteral("넷"), QStringLiteral("k-6"), std::nullopt)), u"REMOTE_DAILY_LIMIT");
}

// The row that deletes must stay last, since the rows before it need r1 to exist.
TEST_F(CustomerRemoteCallsTest, DeletingNeedsTheNameExactly)
{
    const struct {
        const char* typed;
        bool deleted;
    } cases[] = {{"<책방&카페>", false}, {"<책방 & 카페>?", false}, {"<책방 & 카페>", true}};
    for (const auto& c : cases) {
        if (!c.deleted) {
            const auto refused = expectFailure<CustomerRemoteException>(service->deleteRemoteProject(QStringLiteral("r1"), QString::fromUtf8(c.typed)));
            EXPECT_EQ(refused.code(), u"PROJECT_NAME_MISMATCH") << c.typed;
            continue;
        }
        // Two spaces in front and a tab behind are accepted, so whitespace around the name does
        // not count, while the first row shows that spaces inside it do. The answer is the new
        // snapshot, empty because r1 was the only remote project.
        EXPECT_TRUE(runTask(service->deleteRemoteProject(QStringLiteral("r1"), QStringLiteral("  <책방 & 카페>\t"))).projects.isEmpty());
    }
    fake->putRemoteProject(userId, QStringLiteral("r2"), QStringLiteral("Book Cafe"), QStringLiteral("ready"));
    // Letter case counts too.
    EXPECT_EQ(expectFailure<CustomerRemoteException>(service->deleteRemoteProject(QStringLiteral("r2"), QStringLiteral("book cafe"))).code(),
              u"PROJECT_NAME_MISMATCH");
}

// Follows one session from waiting in a queue to ready and closed, with a second project trying to
// open its own before and after.
TEST_F(CustomerRemoteCallsTest, SessionsStartByPollsWaitWhenHeldAndOneAppHoldsTheHost)
{
    const QString r1 = QStringLiteral("r1");
    fake->putRemoteProject(userId, QStringLiteral("r2"), QStringLiteral("둘째"), QStringLiteral("ready"));
    // While held, sessions of r1 stay in the requested state and report this wait code and queue
    // position, however often they are polled.
    fake->holdRemoteSessions(r1, QStringLiteral("CAPACITY_FULL"), 4);
    CustomerRemoteSession session = runTask(service->openRemoteSession(r1, QStringLiteral("open-1")));
    EXPECT_TRUE(session.starting());
    EXPECT_EQ(session.waitCode, QStringLiteral("CAPACITY_FULL"));
    EXPECT_EQ(session.queuePosition, 4);
    EXPECT_EQ(runTask(service->remoteSessionStatus(session.id)).state, u"requested");
    // The same key finds the waiting session again instead of queueing a second one.
    EXPECT_EQ(runTask(service->openRemoteSession(r1, QStringLiteral("open-1"))).id, session.id);
    EXPECT_EQ(expectFailure<CustomerRemoteException>(service->openRemoteSession(QStringLiteral("r2"), QStringLiteral("open-2"))).code(),
              u"REMOTE_SESSION_LIMIT");

    // An empty code lifts the hold. From here each poll moves the session one state on: first
    // provisioning, with the wait code gone, then ready.
    fake->holdRemoteSessions(r1, QString(), 0);
    session = runTask(service->remoteSessionStatus(session.id));
    EXPECT_EQ(session.state, u"provisioning");
    EXPECT_EQ(session.waitCode, std::nullopt);
    session = runTask(service->remoteSessionStatus(session.id));
    EXPECT_TRUE(session.ready());
    // The preview address is dereferenced below, so the test has to stop here if a ready session
    // came without one.
    ASSERT_TRUE(session.previewUrl);

    // The preview is a page of the fake's own, the app's name as text.
    QNetworkAccessManager browser;
    const WireReply page = runTask(getUrl(browser, QUrl(*session.previewUrl)));
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
    // The project's name contains markup characters, so it must show up as entities inside the
    // heading.
    EXPECT_TRUE(page.body.contains("<h1>&lt;책방 &amp; 카페&gt;</h1>")) << page.body.toStdString();
    EXPECT_EQ(runTask(getUrl(browser, fake->baseUrl().resolved(QUrl(QStringLiteral("remote/none/index.html"))))).status, 404);

    EXPECT_TRUE(runTask(service->closeRemoteSession(session.id)).ended());
    // Closing the first session frees the host. The key "open-2" works now although it was refused
    // before, so a refusal is not remembered as that key's answer.
    EXPECT_TRUE(runTask(service->openRemoteSession(QStringLiteral("r2"), QStringLiteral("open-2"))).starting());
}

// Editor conversations are named by the caller, unlike the remote ones, whose ids come back with
// the turn.
TEST_F(CustomerRemoteCallsTest, EditorConversationsTakeTheCallersIds)
{
    const QString app = QStringLiteral("app-1");
    runTask(service->createConversation(app, QStringLiteral("c-1")));
    runTask(service->renameConversation(app, QStringLiteral("c-1"), QStringLiteral("이름")));
    // Creating an existing id returns the conversation as it is. The renamed title shows that it
    // was not replaced by a fresh one.
    EXPECT_EQ(runTask(service->createConversation(app, QStringLiteral("c-1"))).title, u"이름");
    EXPECT_EQ(runTask(service->conversations(app)).size(), 1);
    // A missing conversation is a plain API failure with its status, not a
    // CustomerRemoteException, because this endpoint has no remote codes.
    EXPECT_EQ(expectFailure<CustomerApiException>(service->conversation(app, QStringLiteral("c-2"))).statusCode(), 404);
}

// Fixes the contents of the development data, whose parts must agree with each other: the turns
// refer to the listed conversation and the project's head is the last turn's result.
TEST_F(CustomerRemoteCallsTest, TheDevelopmentSeedGivesTheCustomerABookshop)
{
    const auto seeded = developmentService();
    const auto customer = serviceSignedInAt(*seeded, QStringLiteral("customer@example.test"));
    const CustomerRemoteSnapshot snapshot = runTask(customer->remoteSnapshot());
    ASSERT_EQ(snapshot.projects.size(), 1);
    EXPECT_EQ(snapshot.projects[0].name, u"동네 책방");
    EXPECT_EQ(snapshot.projects[0].state, u"ready");
    ASSERT_TRUE(snapshot.projects[0].session);
    EXPECT_TRUE(snapshot.projects[0].session->suspended());
    EXPECT_EQ(snapshot.dailyTurnLimit, 20);
    EXPECT_EQ(snapshot.dailyTurnsUsed, 3);
    const CustomerRemoteHistory history = runTask(customer->remoteHistory(snapshot.projects[0].id));
    ASSERT_EQ(history.conversations.size(), 1);
    EXPECT_EQ(history.conversations[0].title, u"첫 화면 다듬기");
    ASSERT_EQ(history.turns.size(), 3);
    // The create turn comes first and the two edits after it share the one conversation.
    EXPECT_EQ(history.turns[0].kind, u"create");
    EXPECT_EQ(history.turns[1].conversationId, history.conversations[0].id);
    EXPECT_EQ(history.turns[2].conversationId, history.conversations[0].id);
    EXPECT_TRUE(history.turns[2].succeeded());
    EXPECT_EQ(snapshot.projects[0].headCommit, history.turns[2].resultCommit);
    EXPECT_TRUE(runTask(customer->conversations(QStringLiteral("project-1"))).isEmpty());
}

} // namespace
} // namespace varnel::customer_app::testing
