// The person's actions against the stand-in: request keys and their retries, one action at a time,
// the local name check, deletion, snapshots that name the held turn, the preview and a whole create.

#include "customer_app/tests/remote/customer_remote_fixture.h"

#include "customer_app/remote/customer_remote_copy.h"

namespace varnel::customer_app::testing {
namespace {

// Gives the tests one finished app, r1, whose two states are both "ready", so they can open it and
// send to it at once.
class CustomerRemoteActionsTest : public CustomerRemoteFixture {
protected:
    const QString app = QStringLiteral("r1");

    void SetUp() override
    {
        CustomerRemoteFixture::SetUp();
        fake->putRemoteProject(userId, app, QStringLiteral("책방"), QStringLiteral("ready"), QStringLiteral("ready"));
    }

    // A member of the last request of `method` that reached the stand-in.
    QString lastSent(const char* method, const char* member) const
    {
        // Held in a local so that both reverse iterators walk the same list. Going from the end
        // finds the newest request first, which matters after a retry to the same method.
        const QList<fake_service::LoggedRequest> log = fake->requests();
        for (auto request = log.crbegin(); request != log.crend(); ++request) {
            if (request->path == QStringLiteral("/customerRemote/") + QLatin1String(method))
                return fromStd(parseJson(request->body).value(member, std::string()));
        }
        // Also what a caller sees, as an empty string, when the member is absent from the body; a
        // comparison with a real key or text then fails.
        return {};
    }

    // Polls the current turn until it has ended.
    void finishTurn()
    {
        // Bounded at 20 steps of one second, so a turn that never ends fails the check below
        // instead of hanging the test.
        for (int i = 0; i < 20 && controller->turnActive(); ++i)
            tick(1s);
        ASSERT_FALSE(controller->turnActive());
    }
};

// A send that may have been carried out keeps its request key, so that a repeat can be recognised
// as the same request. That covers a time-out, a lost connection, 408, 429, 5xx and a reply that
// cannot be read. A clear no (400, 403 or a named refusal) drops the key, and the next try gets a
// new one.
TEST_F(CustomerRemoteActionsTest, ARequestKeySurvivesOnlyAFailureWhoseOutcomeIsUnknown)
{
    openOnScreen(app);
    struct Row {
        const char* what;
        std::function<void()> inject;
        bool kept;
        const char* notice;
        bool timesOut = false;
    };
    const char* const connection = "서비스에 연결하지 못했어요";
    const char* const general = "요청을 처리하지 못했어요";
    // Returns a function that injects the reply later, when its row runs. Injecting while the
    // table is built would queue the failures ahead of their rows.
    const auto status = [this](int code) { return [this, code] { injectReply("sendTurn", code, Json::object()); }; };
    // Status 429 appears twice on purpose: bare, it keeps the key and asks for a pause, but with
    // the refusal code REMOTE_DAILY_LIMIT it is a definite answer and drops the key.
    const Row rows[] = {
        {"a time-out", [this] { fake->injectNext(QStringLiteral("customerRemote"), QStringLiteral("sendTurn"), {.neverAnswer = true}); },
         true, connection, true},
        {"a refused connection", [this] { client.refuseNext(QStringLiteral("/customerRemote/sendTurn"), 1); }, true, connection},
        {"HTTP 500", status(500), true, general},
        {"HTTP 503", status(503), true, general},
        {"HTTP 429", status(429), true, "요청이 많아 잠시 쉬고 있어요"},
        {"HTTP 408", status(408), true, general},
        {"a reply that is no object", [this] { injectReply("sendTurn", 200, Json::array()); }, true, general},
        {"a reply without a turn's members", [this] { injectReply("sendTurn", 200, Json{{"id", "t"}}); }, true, general},
        {"a refusal", [this] { injectRefusal("sendTurn", 429, "REMOTE_DAILY_LIMIT"); }, false, "오늘 쓸 수 있는 횟수를 다 썼어요"},
        {"HTTP 400", status(400), false, general},
        {"HTTP 403", status(403), false, "계정을 다시 확인해야 해요"},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The number makes the text differ from row to row, so no row can find a key under an
        // earlier row's operation.
        const QString text = QStringLiteral("버튼 색을 %1번으로").arg(++index);
        // The name under which the key is held, made of action, app, conversation and text.
        // Without a conversation the third part is empty, as in "send:r1::" followed by the text.
        const QString operation = QStringLiteral("send:r1:%1:%2").arg(controller->conversationId().value_or(QString()), text);
        row.inject();
        // A request that is never answered ends only when the clock moves, so the send is started,
        // left hanging and then carried past its limit by the 30 second tick.
        if (row.timesOut) {
            auto sending = startTask(controller->send(text));
            settle();
            tick(30s);
            ASSERT_TRUE(sending->done);
            // A task without a value counts as true here, so it fails the check instead of passing
            // for a refused send.
            EXPECT_FALSE(sending->value.value_or(true));
        } else {
            EXPECT_FALSE(run(controller->send(text)));
        }
        const QString first = issuedKeys.last();
        ASSERT_TRUE(controller->notice());
        EXPECT_EQ(controller->notice()->title, QString::fromUtf8(row.notice));
        // Looking up a dropped key gives an empty string, which is what the rows with kept set to
        // false expect.
        EXPECT_EQ(controller->requestKeys().value(operation), row.kept ? first : QString());
        EXPECT_FALSE(controller->busy());

        // The same text in the same conversation again, this time carried out.
        ASSERT_TRUE(run(controller->send(QStringLiteral("  ") + text)));
        // The leading spaces are trimmed before the operation is named, so this is the same
        // request as before. Kept rows must send the first key again, the others a different one.
        EXPECT_EQ(lastSent("sendTurn", "requestKey") == first, row.kept) << lastSent("sendTurn", "requestKey").toStdString();
        EXPECT_EQ(lastSent("sendTurn", "instruction"), text);
        EXPECT_TRUE(controller->requestKeys().isEmpty());
        // The turn just accepted has to end first, or the next row would meet a running turn
        // instead of its injected failure.
        finishTurn();
    }
}

// While one action is underway the others answer false at once. They use up no request key and
// leave no notice, since nothing has gone wrong for the person.
TEST_F(CustomerRemoteActionsTest, ASecondActionWhileOneRunsAnswersNoAndSendsNothing)
{
    openOnScreen(app);
    fake->injectNext(QStringLiteral("customerRemote"), QStringLiteral("sendTurn"), {.delay = 2s});
    auto sending = startTask(controller->send(QStringLiteral("하나")));
    settle();
    ASSERT_TRUE(controller->busy());
    // Counted while the first send is already waiting, so its own request and key are part of the
    // baseline and any increase comes from the rows.
    const qsizetype requests = fake->requests().size();
    const qsizetype keys = issuedKeys.size();
    struct Row {
        const char* what;
        // A function that makes the task, not the task itself, so an action is begun only when its
        // row is reached.
        std::function<QCoro::Task<bool>()> action;
    };
    const Row rows[] = {
        {"restart", [this] { return controller->restart(); }},
        {"send", [this] { return controller->send(QStringLiteral("둘")); }},
        {"revert", [this] { return controller->revert(QStringLiteral("abc")); }},
        {"closeSession", [this] { return controller->closeSession(); }},
        {"create", [this] { return controller->create(QStringLiteral("새 앱")); }},
        {"delete", [this] { return controller->deleteApp(app, QStringLiteral("책방")); }},
    };
    for (const Row& row : rows)
        EXPECT_FALSE(run(row.action())) << row.what;
    EXPECT_EQ(fake->requests().size(), requests);
    EXPECT_EQ(issuedKeys.size(), keys);
    EXPECT_EQ(controller->notice(), std::nullopt);

    // The refused actions must not disturb the first one: once its 2 second delay has passed it
    // still succeeds and frees the controller.
    tick(2s);
    ASSERT_TRUE(sending->done);
    EXPECT_TRUE(sending->value.value_or(false));
    EXPECT_FALSE(controller->busy());
}

// The length is taken after trimming. The third row holds 61 characters between its outer spaces
// and is refused; the fourth is longer than 60 as typed but trims to exactly 60 and passes.
TEST_F(CustomerRemoteActionsTest, ANameOutsideOneToSixtyCharactersIsRefusedWithoutACall)
{
    controller->show();
    run(controller->load());
    const CustomerRemoteNotice lengthNotice{.title = QStringLiteral("앱 이름을 1자 이상 60자 이하로 적어 주세요.")};
    const QString sixty(60, QChar(u'책'));
    struct Row {
        const char* what;
        QString name;
        bool calls;
    };
    // The accepted name has to stay last: the call count runs on over the rows, so it is 0 for the
    // refused names and 1 after the only accepted one.
    const Row rows[] = {
        {"blank", QStringLiteral("   "), false},
        {"61 characters", QString(61, QChar(u'책')), false},
        {"61 characters after trimming", QStringLiteral(" ") + sixty + QStringLiteral("책 "), false},
        {"60 characters after trimming", QStringLiteral("  ") + sixty + QStringLiteral("\t"), true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(run(controller->create(row.name)), row.calls) << row.what;
        EXPECT_EQ(received("createProject"), row.calls ? 1 : 0) << row.what;
        if (!row.calls) {
            EXPECT_EQ(controller->notice(), lengthNotice) << row.what;
        }
    }
    // The trimmed name is what goes out, not the text as typed.
    EXPECT_EQ(lastSent("createProject", "name"), sixty);
    EXPECT_TRUE(controller->creating());
    EXPECT_EQ(controller->createStep(), 0);
}

TEST_F(CustomerRemoteActionsTest, DeletingTheSelectedAppDropsItsSelectionAndWhatWasUnderwayForIt)
{
    openOnScreen(app);
    ASSERT_TRUE(run(controller->send(QStringLiteral("하나"))));
    finishTurn();
    // One turn is held before the deletion, so the empty history at the end shows that it was
    // dropped and not that it was never there.
    ASSERT_EQ(controller->history().turns.size(), 1);
    // The history of the open app is still on its way when the app is deleted.
    const Json history = varnel::testing::runTask(
        service->call(QStringLiteral("customerRemote"), QStringLiteral("history"), Json{{"projectId", toStd(app)}}));
    // The delayed reply carries the app's real history, so if it were still applied after the
    // deletion the turn would come back and be noticed.
    fake->injectNext(QStringLiteral("customerRemote"), QStringLiteral("history"), {.status = 200, .body = dumpJson(history), .delay = 1s});
    // Wraps the task so that it yields a bool. It is passed as a parameter and not captured,
    // because a coroutine keeps its parameters while the captures die with this temporary lambda.
    auto loading = startTask([](QCoro::Task<void> history) -> QCoro::Task<bool> {
        co_await std::move(history);
        co_return true;
    }(controller->loadHistory()));
    settle();
    ASSERT_EQ(controller->selectedId(), app);
    ASSERT_TRUE(run(controller->deleteApp(app, QStringLiteral("책방"))));
    EXPECT_EQ(controller->selectedId(), std::nullopt);
    EXPECT_EQ(controller->session(), std::nullopt);
    ASSERT_TRUE(controller->snapshot());
    EXPECT_TRUE(controller->snapshot()->projects.isEmpty());
    // The history reply arrives now, after its app is gone. The load has to finish normally and
    // leave the history empty.
    tick(1s);
    ASSERT_TRUE(loading->done);
    EXPECT_TRUE(controller->history().turns.isEmpty()) << "the late history was dropped";

    // An app still being made stays selected by a snapshot that no longer lists it, so the deletion
    // itself must let it go.
    controller->startCreate();
    ASSERT_TRUE(run(controller->create(QStringLiteral("독서 모임"))));
    const QString made = controller->selectedId().value_or(QString());
    ASSERT_TRUE(controller->creating());
    ASSERT_TRUE(run(controller->deleteApp(made, QStringLiteral("독서 모임"))));
    EXPECT_EQ(controller->selectedId(), std::nullopt);
    EXPECT_FALSE(controller->creating());
    // The id is read before the deletion because the selection that held it is cleared by then.
    EXPECT_EQ(lastSent("deleteProject", "projectId"), made);
}

// A snapshot may name the turn in progress without its events. It must not wipe the events already
// gathered by polling.
TEST_F(CustomerRemoteActionsTest, ASnapshotNamingTheHeldTurnKeepsItsEvents)
{
    openOnScreen(app);
    fake->setRemoteTurnSteps(4);
    ASSERT_TRUE(run(controller->send(QStringLiteral("하나"))));
    tick(0ms);
    tick(1s);
    // A copy, since the loads below may change the controller's own turn and the comparison needs
    // the state before them.
    const CustomerRemoteTurn held = *controller->turn();
    ASSERT_EQ(held.events.size(), 2);

    Json listed = snapshotReply();
    ASSERT_EQ(fromStd(listed["activeTurn"]["id"].get<std::string>()), held.id);
    // Same turn id, but with its events emptied; taking this turn over as it stands would lose the
    // two already held.
    listed["activeTurn"]["events"] = Json::array();
    injectReply("snapshot", 200, listed);
    run(controller->load());
    EXPECT_EQ(controller->turn()->events, held.events);

    // Another turn takes the place of the held one only once that one has ended.
    Json other = listed;
    other["activeTurn"]["id"] = "turn-other";
    injectReply("snapshot", 200, other);
    run(controller->load());
    EXPECT_EQ(controller->turn()->id, held.id);
    finishTurn();
    // The very snapshot that was passed over above is accepted now, because the held turn has
    // ended in between.
    injectReply("snapshot", 200, other);
    run(controller->load());
    EXPECT_EQ(controller->turn()->id, u"turn-other");
}

// With a live session a refresh asks for its status once more. The address may come back
// unchanged, so the revision going from 1 to 2 is what shows that the preview was taken again.
TEST_F(CustomerRemoteActionsTest, RefreshPreviewTakesTheAddressAgainOrReopensAnEndedSession)
{
    openOnScreen(app);
    const std::optional<QString> address = controller->previewUrl();
    ASSERT_TRUE(address);
    ASSERT_EQ(controller->previewRevision(), 1);
    const int polls = received("sessionStatus");
    run(controller->refreshPreview());
    EXPECT_EQ(received("sessionStatus"), polls + 1);
    EXPECT_EQ(controller->previewRevision(), 2);
    EXPECT_EQ(controller->previewUrl(), address);

    ASSERT_TRUE(run(controller->closeSession()));
    EXPECT_EQ(controller->previewUrl(), std::nullopt);
    // Counted after closing, so the one further call is the refresh opening a new session in place
    // of the ended one.
    const int opened = received("openSession");
    run(controller->refreshPreview());
    EXPECT_EQ(received("openSession"), opened + 1);
    EXPECT_TRUE(controller->session()->starting());
}

TEST_F(CustomerRemoteActionsTest, AWholeCreatePassesItsStepsUntilTheSessionIsReadyWithItsPreview)
{
    controller->show();
    run(controller->load());
    fake->setRemoteTurnSteps(2);
    QList<std::optional<int>> steps;
    // The signal can fire many times within one step, so a step is noted only when it differs from
    // the last one noted, and only while the create is underway.
    QObject::connect(controller.get(), &CustomerRemoteController::changed, [this, &steps] {
        if (controller->creating() && (steps.isEmpty() || steps.last() != controller->createStep()))
            steps << controller->createStep();
    });
    controller->startCreate();
    EXPECT_TRUE(controller->creating());
    ASSERT_TRUE(run(controller->create(QStringLiteral("독서 모임"))));
    const QString made = controller->selectedId().value_or(QString());
    ASSERT_FALSE(made.isEmpty());
    // Its first session waits for a place in the queue before it starts.
    fake->holdRemoteSessions(made, QStringLiteral("CAPACITY_FULL"), 2);
    // Two steps finish the create turn, after which the app's session is opened and held in the
    // queue. That is step 2 even though the session is still waiting.
    tick(0ms);
    tick(1s);
    EXPECT_EQ(controller->createStep(), 2);
    ASSERT_TRUE(controller->session());
    EXPECT_EQ(controller->session()->waitCode, QStringLiteral("CAPACITY_FULL"));
    EXPECT_EQ(received("openSession"), 1) << "the made app's session is opened";

    fake->holdRemoteSessions(made, QString(), 0);
    // With the hold lifted the session becomes ready within a bounded number of polls, and only
    // then does the create count as over.
    for (int i = 0; i < 30 && controller->creating(); ++i)
        tick(1s);
    EXPECT_FALSE(controller->creating());
    // The first entry comes from startCreate, before any turn exists. Step 0 follows once the
    // create is accepted, 1 and 2 as turn and session move on.
    EXPECT_EQ(steps, (QList<std::optional<int>>{std::nullopt, 0, 1, 2})) << "none before the create turn exists";
    EXPECT_TRUE(controller->previewUrl());
    EXPECT_EQ(controller->previewRevision(), 1);
    ASSERT_EQ(controller->history().turns.size(), 1);
    EXPECT_EQ(controller->history().turns[0].kind, u"create");
    EXPECT_TRUE(controller->conversations().isEmpty());
}

} // namespace
} // namespace varnel::customer_app::testing
