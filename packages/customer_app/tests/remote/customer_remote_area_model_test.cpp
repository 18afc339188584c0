// What the editor, its thread, the create page and the dialogs read of the controller: over the real
// client and the stand-in, with the app's history as the service would send it.

#include "customer_app/remote/customer_remote_area_model.h"

#include "customer_app/tests/remote/customer_remote_fixture.h"

namespace varnel::customer_app::testing {
namespace {

// Builds a turn of r1 in conversation c1 with the members shared by these tests. Members in extra
// are added last, so they can also replace a default.
Json historyTurn(const char* id, const char* kind, const char* state, Json extra = Json::object())
{
    Json turn{{"id", id},       {"projectId", "r1"}, {"conversationId", "c1"}, {"kind", kind},
              {"state", state}, {"instruction", std::string("요청 ") + id}, {"createdAt", "2026-03-07T03:00:00.000Z"}};
    for (auto& [key, value] : extra.items())
        turn[key] = value;
    return turn;
}

class CustomerRemoteAreaModelTest : public CustomerRemoteFixture {
protected:
    // r1 open on screen with this history.
    void openWith(const Json& turns, const Json& conversations = Json::array({Json{{"id", "c1"}, {"title", "첫 대화"}, {"updatedAt", "2026-03-07T03:00:00.000Z"}}}))
    {
        // Queued before the app is opened, because opening it is what loads the history.
        injectReply("history", 200, Json{{"conversations", conversations}, {"turns", turns}});
        openOnScreen(QStringLiteral("r1"));
    }

    // An index past the end gives an empty map, so a missing turn fails the comparisons instead of
    // reading out of range.
    QVariantMap turnRecord(int index) const { return model.turns().value(index).toMap(); }

    // Starts without a controller. The tests often hand one over after the app is open, so the
    // model has to read the state already there and not just later changes.
    CustomerRemoteAreaModel model{nullptr};
};

// Six turns go in and five come out, as the create turn t1 is left out of the thread. A turn with
// its own result text shows it trimmed (t5), one without gets a set sentence for its kind or
// state, and a revert replaces its instruction with a fixed request line.
TEST_F(CustomerRemoteAreaModelTest, EndedTurnsReadTheirRequestAndResult)
{
    fake->putRemoteProject(userId, QStringLiteral("r1"), QStringLiteral("책방"), QStringLiteral("ready"), QStringLiteral("ready"));
    openWith(Json::array({historyTurn("t1", "create", "succeeded", {{"resultCommit", "a1"}}),
                          historyTurn("t2", "chat", "succeeded", {{"resultCommit", "a2"}}),
                          historyTurn("t3", "revert", "succeeded", {{"resultCommit", "a3"}}),
                          historyTurn("t4", "chat", "cancelled"),
                          historyTurn("t5", "chat", "succeeded", {{"resultText", "  카드를 넣었어요 "}, {"resultCommit", "a5"}}),
                          historyTurn("t6", "chat", "failed", {{"errorCode", "AGENT_FAILED"}})}));
    model.setController(controller.get());
    const struct Row {
        const char* id;
        QString request;
        QString result;
        const char* tone;
    } rows[] = {
        {"t2", QStringLiteral("요청 t2"), QStringLiteral("요청한 내용을 반영했어요. 미리보기에서 확인해 주세요."), ""},
        {"t3", QStringLiteral("이 시점으로 되돌리기"), QStringLiteral("이 시점으로 되돌렸어요."), ""},
        {"t4", QStringLiteral("요청 t4"), QStringLiteral("요청을 멈췄어요."), "muted"},
        {"t5", QStringLiteral("요청 t5"), QStringLiteral("카드를 넣었어요"), ""},
        {"t6", QStringLiteral("요청 t6"), QString(), "warning"},
    };
    // Must hold before the loop, which pairs the turns with the rows by index.
    ASSERT_EQ(model.turns().size(), std::size(rows)) << "the create turn is not in the thread";
    for (int i = 0; i < int(std::size(rows)); ++i) {
        SCOPED_TRACE(rows[i].id);
        const QVariantMap turn = turnRecord(i);
        EXPECT_EQ(turn.value(QStringLiteral("id")).toString(), QLatin1String(rows[i].id));
        EXPECT_EQ(turn.value(QStringLiteral("request")).toString(), rows[i].request);
        EXPECT_FALSE(turn.value(QStringLiteral("active")).toBool());
        // The failed turn t6 has no wording in the table; that its result is not empty is checked
        // after the loop.
        if (!rows[i].result.isEmpty()) {
            EXPECT_EQ(turn.value(QStringLiteral("result")).toString(), rows[i].result);
        }
        EXPECT_EQ(turn.value(QStringLiteral("tone")).toString(), QLatin1String(rows[i].tone));
    }
    EXPECT_FALSE(turnRecord(4).value(QStringLiteral("result")).toString().isEmpty()) << "a failure says why";

    controller->newConversation();
    EXPECT_TRUE(model.turns().isEmpty()) << "a new conversation shows only the hint";
}

// The create turn is hidden from the thread but still counts as a saved point, because it has a
// result commit.
TEST_F(CustomerRemoteAreaModelTest, TheSavedPointsMarkTheHeadAndAnActiveTurnStopsEveryRevert)
{
    fake->putRemoteProject(userId, QStringLiteral("r1"), QStringLiteral("책방"), QStringLiteral("ready"), QStringLiteral("ready"));
    openWith(Json::array({historyTurn("t1", "create", "succeeded", {{"resultCommit", "a1"}})}), Json::array());
    model.setController(controller.get());
    const QVariantList points = model.savedPoints();
    ASSERT_EQ(points.size(), 1);
    const QVariantMap only = points.first().toMap();
    EXPECT_EQ(only.value(QStringLiteral("label")).toString(), QStringLiteral("처음 만든 앱"));
    EXPECT_EQ(only.value(QStringLiteral("head")).toBool(), controller->project()->headCommit == QStringLiteral("a1"));
    EXPECT_TRUE(model.conversations().isEmpty()) << "the create turn's history holds no conversation";

    // Enough steps to keep the turn running to the end of the test; no clock tick follows, so it
    // cannot finish by itself.
    fake->setRemoteTurnSteps(100);
    ASSERT_TRUE(run(controller->send(QStringLiteral("버튼을 크게 해 주세요"))));
    EXPECT_TRUE(model.turnActive()) << "the history dialog's reverts read this";
    EXPECT_EQ(model.composerHint(), CustomerRemoteAreaModel::sendingHint);
    EXPECT_FALSE(model.composerEnabled());
    // The turn just sent stands last in the thread, and unlike the ended ones it is active and
    // offers to be stopped.
    const QVariantMap running = model.turns().last().toMap();
    EXPECT_TRUE(running.value(QStringLiteral("active")).toBool());
    EXPECT_TRUE(running.value(QStringLiteral("cancel")).toBool());
    EXPECT_TRUE(model.editingHere());
}

// A running turn blocks sending for the person as a whole, whichever app it belongs to. The stop
// button and the badge belong to the app being edited, so here they stay away.
TEST_F(CustomerRemoteAreaModelTest, AnotherAppsRunningTurnDisablesTheComposerWithoutAStopOrBadgeHere)
{
    fake->putRemoteProject(userId, QStringLiteral("r1"), QStringLiteral("책방"), QStringLiteral("ready"), QStringLiteral("ready"));
    fake->putRemoteProject(userId, QStringLiteral("r2"), QStringLiteral("카페"), QStringLiteral("ready"), QStringLiteral("ready"));
    fake->setRemoteTurnSteps(100);
    openOnScreen(QStringLiteral("r2"));
    ASSERT_TRUE(run(controller->send(QStringLiteral("색을 바꿔 주세요"))));
    // Switches to r1 while the turn of r2 is still running; the controller goes on holding that
    // turn, but the model must not show it in r1's thread.
    run(controller->open(QStringLiteral("r1")));
    model.setController(controller.get());
    ASSERT_TRUE(controller->turnActive());
    EXPECT_FALSE(model.editingHere()) << "no stop button, no badge";
    EXPECT_FALSE(model.cancellable());
    EXPECT_EQ(model.composerHint(), CustomerRemoteAreaModel::sendingHint);
    EXPECT_FALSE(model.composerEnabled());
    EXPECT_TRUE(model.turns().isEmpty());
}

// What is left is the limit less the requests used: 20 - 3 gives the line with 17, and 20 - 20
// gives 0, which swaps the count for the warning.
TEST_F(CustomerRemoteAreaModelTest, TheHeaderCountsTheDaysRequestsAndWarnsAtNone)
{
    fake->putRemoteProject(userId, QStringLiteral("r1"), QStringLiteral("책방"), QStringLiteral("ready"), QStringLiteral("ready"));
    const struct Case {
        int used;
        QString line;
        bool warning;
    } cases[] = {{3, QStringLiteral("오늘 17번 더 요청할 수 있어요"), false}, {20, QStringLiteral("오늘 쓸 수 있는 횟수를 다 썼어요"), true}};
    for (const Case& c : cases) {
        Json reply = snapshotReply();
        reply["dailyTurnLimit"] = 20;
        reply["dailyTurnsUsed"] = c.used;
        injectReply("snapshot", 200, reply);
        run(controller->load());
        model.setController(controller.get());
        EXPECT_EQ(model.turnsLeft(), c.line);
        EXPECT_EQ(model.turnsLeftWarning(), c.warning);
    }
}

TEST_F(CustomerRemoteAreaModelTest, NamesAndTheDeleteConfirmationFollowTheirRules)
{
    model.setController(controller.get());
    // Names are measured after trimming: 60 characters with a space on either side pass, 61 fail,
    // and blanks alone count as empty.
    const struct Name {
        QString text;
        bool valid;
    } names[] = {{QString(60, u'가'), true}, {QStringLiteral(" ") + QString(60, u'가') + QStringLiteral(" "), true},
                 {QString(61, u'가'), false}, {QStringLiteral("    "), false}, {QString(), false}};
    for (const Name& name : names)
        EXPECT_EQ(CustomerRemoteAreaModel::validName(name.text), name.valid) << name.text.size();

    // Spaces at the end of the typed name are forgiven, but those inside must match: leaving out
    // the space or doubling it keeps the deletion locked.
    const struct Typed {
        QString text;
        bool allowed;
    } typed[] = {{QStringLiteral("동네 책방 "), true}, {QStringLiteral("동네 책방"), true}, {QStringLiteral("동네책방"), false},
                 {QStringLiteral("동네  책방"), false}};
    for (const Typed& t : typed)
        EXPECT_EQ(model.deleteAllowed(t.text, QStringLiteral("동네 책방")), t.allowed) << t.text.toStdString();
}

// The confirmation is not trimmed on its way out: the space typed after the name is still in the
// request, and the deletion goes through with it.
TEST_F(CustomerRemoteAreaModelTest, TheDeleteRequestCarriesTheTextAsTyped)
{
    fake->putRemoteProject(userId, QStringLiteral("r1"), QStringLiteral("책방"), QStringLiteral("ready"));
    // Loads the list without opening the app, so this also covers deleting an app that is not
    // selected.
    run(controller->load());
    ASSERT_TRUE(run(controller->deleteApp(QStringLiteral("r1"), QStringLiteral("책방 "))));
    const Json sent = lastBodyTo("deleteProject");
    ASSERT_TRUE(sent.is_object());
    EXPECT_EQ(sent.value("confirmationName", std::string()), "책방 ");
    EXPECT_TRUE(controller->snapshot()->projects.isEmpty());
}

} // namespace
} // namespace varnel::customer_app::testing
