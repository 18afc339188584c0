/*
 * Drives the editor's state object as the screen would and checks what it shows, what it asks and
 * what it posts. Each test sets up an account in the fake service, lets the state load through the
 * real controller, then acts and settles. Answers to questions come from a queue, time moves by
 * hand, and builds run in a few steps, so a test can stop between a request and its result. The
 * state uses a controller it does not own, so it has to go first when the two are taken down.
 */
#include "customer_app/editor/customer_editor_state.h"

#include "customer_app/conversations/customer_conversations_controller.h"
#include "customer_app/tests/controller/customer_controller_test_support.h"
#include "customer_app/tests/support/customer_test_apps.h"

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;

// A finished edit by default, without an error code or a revision, so a card made from it has no
// version to name.
Json stateMessage(const char* id, const char* instruction, const char* state = "succeeded")
{
    return Json{{"id", id}, {"instruction", instruction}, {"kind", "edit"}, {"state", state},
                {"createdAt", "2026-03-01T09:00:00.000Z"}, {"updatedAt", "2026-03-01T09:00:00.000Z"},
                {"errorCode", nullptr}, {"revisionId", nullptr}};
}

Json stateConversation(const char* id, int minute, Json messages = Json::array())
{
    const QString at = QStringLiteral("2026-03-02T09:%1:00.000Z").arg(minute, 2, 10, QLatin1Char('0'));
    return Json{{"id", id}, {"title", id}, {"createdAt", toStd(at)}, {"updatedAt", toStd(at)},
                {"pinned", false}, {"active", false}, {"messages", std::move(messages)}};
}

// Credit status with single fields changed: a value given as null removes the field, another value
// replaces or adds it. An empty object leaves the defaults, whose balance of 5 just covers the
// price of 5.
Json stateCredit(Json fields)
{
    Json status{{"balance", "5"}, {"executionAvailable", "true"}, {"executionCredits", "5"}, {"billingBasis", "metered"},
                {"id", "offer-extra-1"}};
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it->is_null())
            status.erase(it.key());
        else
            status[it.key()] = *it;
    }
    return status;
}

// The editor's state over the real controller, conversations and hosted-service client, against the
// stand-in; dialogs are answered from `answers`, or held open in `held` when it runs out.
class CustomerEditorStateTest : public CustomerControllerFixture {
protected:
    void SetUp() override
    {
        CustomerControllerFixture::SetUp();
        // Builds take three steps, and the tests pass four seconds to be past the end of one.
        fake->setBuildSteps(3);
        seed(stateCredit(Json::object()));
        signInAs(userId);
        // The app is opened before the state is made, so the state finds it as soon as it gets the
        // controller.
        controller->openProject(QStringLiteral("app-1"));
        makeState();
    }

    void TearDown() override
    {
        // The state goes before the controller it points to. Settling afterwards lets work that is
        // still under way run out while the controller and the service exist.
        state.reset();
        settle();
        CustomerControllerFixture::TearDown();
    }

    // "b" is newer, so it is the one shown first; it holds one finished request.
    void seed(const Json& creditStatus)
    {
        fake->putAccount(Json{{"email", kAdminEmail}, {"plan", "admin"}, {"creditStatus", creditStatus},
                              {"projects", Json::array({customerTestApp("app-1", "카페", {"기본 앱", "메뉴 바꾸기"}),
                                                        customerTestApp("app-2", "책방", {"기본 앱", "색 바꾸기"})})},
                              {"conversations", Json{{"app-1", Json::array({stateConversation("a", 1),
                                                                             stateConversation("b", 2, Json::array({stateMessage("m-1", "메뉴를 크게")}))})},
                                                     {"app-2", Json::array()}}}});
    }

    // The clock and the asker are set before the controller, because receiving the controller
    // starts the loading. The final settle handles what can be done without moving time, so a
    // delayed reply is still open on return.
    void makeState()
    {
        state = std::make_unique<CustomerEditorState>();
        state->setClock(&time);
        state->setAsker([this](CustomerEditorQuestion question) -> QCoro::Task<bool> {
            // Questions are recorded before they are answered, so a test can count and read them
            // even while one is still open.
            asked << question;
            if (!answers.isEmpty()) {
                const bool answer = answers.takeFirst();
                co_return answer;
            }
            // With no prepared answer the coroutine waits here until the test completes the entry,
            // which is how a dialog that stays open is played.
            held.emplace_back();
            const bool answer = co_await held.back().future();
            co_return answer;
        });
        state->setController(controller.get());
        settle();
    }

    void type(const QString& text) { state->composer()->setText(text); }
    QString composer() const { return state->composer()->text(); }
    void select(const char* id)
    {
        state->selectConversation(QString::fromLatin1(id));
        settle();
    }

    // Collects the bodies posted to one method of customerWorkspace, in the order of the log.
    // Calls to the conversation and billing services have other paths and are not counted.
    QList<Json> bodiesOf(const char* method) const
    {
        QList<Json> bodies;
        for (const fake_service::LoggedRequest& request : fake->requests())
            if (request.path == QStringLiteral("/customerWorkspace/") + QLatin1String(method))
                bodies << parseJson(request.body);
        return bodies;
    }

    // Comparing the full sorted list of field names catches a field that should not be sent as
    // well as one that is missing.
    static QStringList keysOf(const Json& body)
    {
        QStringList keys;
        for (auto it = body.begin(); it != body.end(); ++it)
            keys << QString::fromStdString(it.key());
        keys.sort();
        return keys;
    }

    // Hands the text straight to edit() and returns with the request posted but the build
    // unfinished, so a test can look at the state in between. The returned task tells when the
    // whole edit is over.
    std::shared_ptr<StartedTask<bool>> send(const QString& text)
    {
        auto sending = startVoidTask(state->edit(text));
        settle();
        return sending;
    }

    std::unique_ptr<CustomerEditorState> state;
    QList<CustomerEditorQuestion> asked;
    QList<bool> answers;
    std::vector<Completer<bool>> held;
};

TEST_F(CustomerEditorStateTest, TextTypedWhileTheListLoadsBecomesTheFirstShownConversationsDraft)
{
    // The fixture's state has already loaded its list, so a new one is made with the next list
    // request held back for 100 ms.
    state.reset();
    fake->injectNext(QStringLiteral("customerConversation"), QStringLiteral("list"), {.delay = 100ms});
    makeState();
    EXPECT_TRUE(state->loadingShown());
    EXPECT_FALSE(state->composerEnabled()) << "nothing is sent while the list loads";
    type(QStringLiteral("로딩 중에 쓴 글"));
    tick(100ms);
    // On arrival the newest conversation is shown, and the text typed meanwhile becomes its draft
    // instead of being cleared.
    EXPECT_EQ(state->draftConversationId(), u"b");
    EXPECT_EQ(composer(), u"로딩 중에 쓴 글");
    EXPECT_EQ(state->conversations()->drafts().value(QStringLiteral("b")), u"로딩 중에 쓴 글");
}

TEST_F(CustomerEditorStateTest, EachConversationKeepsItsTextAndADeletedOneTakesItsDraftAlong)
{
    select("a");
    type(QStringLiteral("a의 글"));
    select("b");
    EXPECT_EQ(composer(), QString());
    type(QStringLiteral("b의 글"));
    select("a");
    EXPECT_EQ(composer(), u"a의 글");
    // Counts the three selections made here, a, b and a again; the one made on loading is not
    // among them.
    EXPECT_EQ(state->selectionGeneration(), 3u);

    answers << true;
    auto deleting = startVoidTask(state->deleteConversation(QStringLiteral("a")));
    settle();
    ASSERT_TRUE(deleting->done);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], (CustomerEditorQuestion{CustomerEditorState::deleteTitle,
                                                QStringLiteral("대화 목록에서 사라져요. 만들어진 앱과 버전은 그대로 남아요."),
                                                QStringLiteral("취소"), QStringLiteral("삭제"), false}));
    // Deleting the shown conversation moves on to b and brings back its draft, and the draft of a
    // is dropped rather than passed on.
    EXPECT_EQ(state->conversations()->selectedId(), u"b");
    EXPECT_EQ(composer(), u"b의 글");
    EXPECT_FALSE(state->conversations()->drafts().contains(QStringLiteral("a")));
}

// The question comes before the request, so after a refusal the service has seen no delete and
// both conversations are still listed.
TEST_F(CustomerEditorStateTest, ARefusedDeleteKeepsTheConversation)
{
    answers << false;
    auto deleting = startVoidTask(state->deleteConversation(QStringLiteral("a")));
    settle();
    ASSERT_TRUE(deleting->done);
    EXPECT_EQ(fake->countRequests(QStringLiteral("customerConversation"), QStringLiteral("delete")), 0);
    EXPECT_EQ(state->conversations()->conversations().size(), 2);
}

TEST_F(CustomerEditorStateTest, AnotherServiceClearsTheComposerAndLoadsAgain)
{
    type(QStringLiteral("보내지 않은 글"));
    const CustomerConversationsController* before = state->conversations();
    const int lists = fake->countRequests(QStringLiteral("customerConversation"), QStringLiteral("list"));
    std::unique_ptr<CustomerServerService> otherService = makeService();
    auto other = std::make_unique<CustomerController>(*otherService, &time, &time);
    auto restoring = started(other->restoreSession());
    settle();
    other->openProject(QStringLiteral("app-1"));
    state->setController(other.get());
    // Read before settling: the composer is emptied and the conversations are replaced at once,
    // while the new list is still to come.
    EXPECT_EQ(composer(), QString());
    EXPECT_NE(state->conversations(), before);
    settle();
    // Exactly one more list request shows that the new conversations are loaded, and loaded once.
    EXPECT_EQ(fake->countRequests(QStringLiteral("customerConversation"), QStringLiteral("list")), lists + 1);
    EXPECT_EQ(state->conversations()->selectedId(), u"b");
    // The other controller and its service are locals, gone before TearDown runs, so the state
    // that points to them has to be dropped here.
    state.reset();
    settle();
}

TEST_F(CustomerEditorStateTest, SwitchingAppsAsksOnlyWithTextAndCancelKeepsAppAndText)
{
    struct Case {
        const char* name;
        QString text;
        QList<bool> answers;
        int questions;
        const char* shownAfter;
    };
    // Whitespace alone counts as nothing to lose, so no question is asked and the switch goes
    // through. With a real text the answer decides, and a cancel keeps both the app and the words.
    const QList<Case> cases{{"empty", QString(), {}, 0, "app-2"},
                            {"whitespace only", QStringLiteral("  \n "), {}, 0, "app-2"},
                            {"text, cancelled", QStringLiteral("쓰던 글"), {false}, 1, "app-1"},
                            {"text, confirmed", QStringLiteral("쓰던 글"), {true}, 1, "app-2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases that switched leave app-2 open, so each one starts by going back to app-1 and
        // building a new state for it.
        controller->openProject(QStringLiteral("app-1"));
        state.reset();
        makeState();
        asked.clear();
        answers = c.answers;
        type(c.text);
        auto switching = startVoidTask(state->switchProject(QStringLiteral("app-2")));
        settle();
        ASSERT_TRUE(switching->done);
        EXPECT_EQ(asked.size(), c.questions);
        if (!asked.isEmpty())
            EXPECT_EQ(asked[0], (CustomerEditorQuestion{CustomerEditorState::switchTitle,
                                                        QStringLiteral("아직 보내지 않은 내용이 있어요. 이동하면 이 입력 내용은 지워져요."),
                                                        QStringLiteral("취소"), QStringLiteral("이동"), true}));
        EXPECT_EQ(controller->project()->id, QLatin1String(c.shownAfter));
        EXPECT_FALSE(state->switchingProject());
        if (QLatin1String(c.shownAfter) == u"app-1")
            EXPECT_EQ(composer(), c.text);
    }
}

TEST_F(CustomerEditorStateTest, SwitchesToTheSameAnUnknownAppOrDuringASwitchDoNothing)
{
    // The text is there so that a question would be asked if one of these switches got past the
    // first checks.
    type(QStringLiteral("쓰던 글"));
    for (const char* id : {"app-1", "no-such-app"}) {
        auto ignored = startVoidTask(state->switchProject(QString::fromLatin1(id)));
        settle();
        EXPECT_TRUE(ignored->done);
        EXPECT_FALSE(state->switchingProject()) << id;
    }
    EXPECT_TRUE(asked.isEmpty());

    auto first = startVoidTask(state->switchProject(QStringLiteral("app-2")));
    settle();
    ASSERT_EQ(held.size(), 1u) << "the question waits";
    EXPECT_TRUE(state->switchingProject());
    // No answer is queued, so the first switch is still waiting at its question. The second one
    // ends at once without asking, and completing the first still carries out the switch.
    auto second = startVoidTask(state->switchProject(QStringLiteral("app-2")));
    settle();
    EXPECT_TRUE(second->done);
    EXPECT_EQ(asked.size(), 1);
    held[0].complete(true);
    settle();
    ASSERT_TRUE(first->done);
    EXPECT_EQ(controller->project()->id, u"app-2");
}

// Without an app there are no conversations either, and the preview address is an invalid variant,
// which QML sees as undefined.
TEST_F(CustomerEditorStateTest, WithoutAnyAppThereIsNothingToEdit)
{
    fake->putAccount(Json{{"email", kAdminEmail}, {"plan", "admin"}, {"projects", Json::array()}});
    controller.reset();
    state.reset();
    service = makeService();
    controller = std::make_unique<CustomerController>(*service, &time, &time);
    signInAs(userId);
    makeState();
    EXPECT_FALSE(state->hasProject());
    EXPECT_FALSE(state->hasConversations());
    EXPECT_EQ(state->previewUrl(), QVariant());
}

TEST(CustomerEditorLineRequest, AppendsOneRequestLineAfterTheTrimmedText)
{
    struct Case {
        QString composer;
        QString expected;
    };
    // Trailing spaces go and a blank line separates the request from the text, so "abc  " becomes
    // "abc", an empty line and the request. An empty or blank text adds no leading lines. The
    // closing line break leaves the cursor's next words on a line of their own.
    const QList<Case> cases{{QString(), QStringLiteral("lib/main.dart의 3–7번째 줄을 고쳐 주세요.\n")},
                            {QStringLiteral("abc  "), QStringLiteral("abc\n\nlib/main.dart의 3–7번째 줄을 고쳐 주세요.\n")},
                            {QStringLiteral("  \n"), QStringLiteral("lib/main.dart의 3–7번째 줄을 고쳐 주세요.\n")}};
    for (const Case& c : cases)
        EXPECT_EQ(customerLineRequestText(c.composer, QStringLiteral("lib/main.dart"), 3, 7), c.expected) << c.composer.toStdString();
}

TEST_F(CustomerEditorStateTest, ALineRequestEndsCodeAndPreviewMode)
{
    state->openCode();
    state->setMode(true);
    // The code is opened again after the change of mode, so that the line request has an open code
    // view to close.
    state->openCode();
    EXPECT_TRUE(state->codeOpen());
    EXPECT_TRUE(state->sourceOpened());
    state->lineRequest(QStringLiteral("a.dart"), 1, 2);
    EXPECT_FALSE(state->codeOpen());
    EXPECT_FALSE(state->previewOnly());
    EXPECT_TRUE(state->sourceOpened()) << "the source view stays built";
    EXPECT_EQ(composer(), u"a.dart의 1–2번째 줄을 고쳐 주세요.\n");
}

TEST_F(CustomerEditorStateTest, TheSourceViewsLineGoesAfterTheComposersText)
{
    type(QStringLiteral("abc  "));
    state->openCode();
    // The line arrives ready-made from the source view and is joined by the same rule as above.
    // The code view closes, yet stays on offer.
    state->appendRequestLine(QStringLiteral("README.md의 1–1번째 줄을 고쳐 주세요.\n"));
    EXPECT_EQ(composer(), u"abc\n\nREADME.md의 1–1번째 줄을 고쳐 주세요.\n");
    EXPECT_FALSE(state->codeOpen());
    EXPECT_TRUE(state->codeOffered());
}

TEST_F(CustomerEditorStateTest, APlainSendPostsTheEditIntoTheShownConversationAndShowsItApplied)
{
    // The spaces around the text are there to be trimmed: both the shown request and the posted
    // instruction come without them.
    type(QStringLiteral("  메뉴에 디저트 넣어 주세요 "));
    auto sending = send(composer());
    EXPECT_EQ(composer(), QString());
    EXPECT_EQ(state->pendingRequest().toString(), u"메뉴에 디저트 넣어 주세요");
    EXPECT_TRUE(state->editingHere());
    EXPECT_EQ(state->statusLabel().toString(), u"고치는 중…");
    EXPECT_EQ(state->composerHint(), u"고치는 동안은 기다려 주세요 · 다른 화면으로 가도 돼요");
    EXPECT_FALSE(state->composerEnabled());
    const QList<Json> bodies = bodiesOf("edit");
    ASSERT_EQ(bodies.size(), 1);
    // A plain edit carries no offer and no credit limit, which sets it apart from an extra run.
    EXPECT_EQ(keysOf(bodies[0]), (QStringList{"conversationId", "instruction", "projectId", "requestKey"}));
    EXPECT_EQ(bodies[0]["conversationId"], "b");
    EXPECT_EQ(bodies[0]["instruction"], "메뉴에 디저트 넣어 주세요");
    passSeconds(4);
    ASSERT_TRUE(sending->done);
    EXPECT_FALSE(state->editingHere());
    EXPECT_EQ(state->lastRequest(), std::nullopt) << "the saved request shows it now";
    EXPECT_EQ(state->pendingRequest(), QVariant());
    EXPECT_EQ(state->statusLabel().toString(), u"방금 반영됐어요");
    EXPECT_EQ(state->justAppliedRevisionId(), controller->project()->currentRevisionId);
    // One request was seeded in b and this one joined it, so the edit was saved into the shown
    // conversation.
    EXPECT_EQ(state->savedRequests().size(), 2);
}

// Tries both ways in, edit() with a blank text and send() with an empty composer. Neither posts
// anything or starts a build.
TEST_F(CustomerEditorStateTest, WhitespaceIsNeverSent)
{
    auto sending = send(QStringLiteral(" \n\t "));
    EXPECT_TRUE(sending->done);
    state->send();
    settle();
    EXPECT_TRUE(bodiesOf("edit").isEmpty());
    EXPECT_FALSE(controller->building());
}

TEST_F(CustomerEditorStateTest, SendingWithNoneSelectedCreatesOneAndSendsIntoIt)
{
    // Replaces the account by one whose app has no conversations, so the new state loads an empty
    // list and selects none.
    fake->putAccount(Json{{"email", kAdminEmail}, {"plan", "admin"},
                          {"projects", Json::array({customerTestApp("app-1", "카페", {"기본 앱", "메뉴 바꾸기"})})},
                          {"conversations", Json{{"app-1", Json::array()}}}});
    state.reset();
    makeState();
    ASSERT_EQ(state->conversations()->selectedId(), std::nullopt);
    auto sending = send(QStringLiteral("색을 바꿔 줘"));
    ASSERT_EQ(fake->countRequests(QStringLiteral("customerConversation"), QStringLiteral("create")), 1);
    const QList<Json> bodies = bodiesOf("edit");
    ASSERT_EQ(bodies.size(), 1);
    // The id is made up by the service, so it is compared with the selected one rather than with a
    // fixed value. Equality shows that the edit waited for the new conversation.
    EXPECT_EQ(QString::fromStdString(bodies[0]["conversationId"].get<std::string>()), *state->conversations()->selectedId());
    passSeconds(4);
    ASSERT_TRUE(sending->done);

}

TEST_F(CustomerEditorStateTest, ChoosingAConversationWhileTheFirstIsMadeSendsNothingAndKeepsTheText)
{
    fake->putAccount(Json{{"email", kAdminEmail}, {"plan", "admin"},
                          {"projects", Json::array({customerTestApp("app-1", "카페", {"기본 앱", "메뉴 바꾸기"})})},
                          {"conversations", Json{{"app-1", Json::array()}}}});
    state.reset();
    makeState();
    type(QStringLiteral("색을 바꿔 줘"));
    // Holding back the create call leaves a gap in which the customer can pick another
    // conversation.
    fake->injectNext(QStringLiteral("customerConversation"), QStringLiteral("create"), {.delay = 100ms});
    auto sending = startVoidTask(state->edit(composer()));
    settle();
    EXPECT_FALSE(sending->done);
    // The list the customer chooses from by then holds a conversation made elsewhere.
    fake->putAccount(Json{{"email", kAdminEmail}, {"plan", "admin"},
                          {"projects", Json::array({customerTestApp("app-1", "카페", {"기본 앱", "메뉴 바꾸기"})})},
                          {"conversations", Json{{"app-1", Json::array({stateConversation("x", 1)})}}}});
    select("x");
    tick(100ms);
    ASSERT_TRUE(sending->done);
    // The choice made in the gap wins: when the new conversation arrives, the edit is given up
    // instead of being posted to either one. The words stay in the composer and become the draft
    // of x.
    EXPECT_TRUE(bodiesOf("edit").isEmpty());
    EXPECT_FALSE(controller->building());
    EXPECT_EQ(state->conversations()->selectedId(), u"x");
    EXPECT_EQ(composer(), u"색을 바꿔 줘");
    EXPECT_EQ(state->conversations()->drafts().value(QStringLiteral("x")), u"색을 바꿔 줘");
}

TEST_F(CustomerEditorStateTest, ARequestWithTheWordsOfAnEarlierFinishedOneShowsItsBubbleWhileItRuns)
{
    // The seeded request m-1 has the same words and is finished. Matching by words alone would
    // take it for this one and hide the bubble while the build runs.
    auto sending = send(QStringLiteral("메뉴를 크게"));
    EXPECT_EQ(state->pendingRequest().toString(), u"메뉴를 크게");
    passSeconds(4);
    ASSERT_TRUE(sending->done);
    EXPECT_EQ(state->pendingRequest(), QVariant()) << "the saved request has the words now";
}

TEST(CustomerEditorExtraRun, TheQuestionFollowsThePriceAndTheBalance)
{
    struct Case {
        const char* name;
        QMap<QString, QString> status;
        QString action;
        QString textStart;
    };
    // The status holds its numbers and flags as text, and each variant below changes or removes a
    // single field of this one.
    const QMap<QString, QString> metered{{"executionAvailable", "true"}, {"executionCredits", "5"}, {"billingBasis", "metered"},
                                         {"balance", "5"}, {"id", "offer-extra-1"}};
    QMap<QString, QString> flat = metered;
    flat["billingBasis"] = "fixed";
    QMap<QString, QString> noCredits = metered;
    noCredits.remove("executionCredits");
    QMap<QString, QString> noBalance = metered;
    noBalance.remove("balance");
    QMap<QString, QString> unsold = metered;
    unsold["executionAvailable"] = "false";
    // A balance equal to the price is enough. A metered price is an upper bound, so its button
    // says "at most", while a fixed one names the sum. An empty action label means that the run
    // cannot be started, only left.
    const QList<Case> cases{
        {"metered, balance equal", metered, "최대 5크레딧으로 실행", "이번 추가 실행은 최대 5크레딧을 예약하고"},
        {"flat", flat, "5크레딧으로 실행", "이번 추가 실행에 5크레딧을 사용해요. 현재 잔액은 5크레딧이에요."},
        {"no credits", noCredits, "", "크레딧 잔액이 부족해요. example.test의 주문서에서"},
        {"no balance", noBalance, "", "크레딧 잔액이 부족해요."},
        {"not sold", unsold, "", "추가 AI 크레딧 상품을 준비하고 있어요."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CustomerEditorQuestion question = customerExtraRunQuestion(customerExtraRunOffer(c.status), QUrl("https://example.test"));
        EXPECT_EQ(question.title, u"크레딧 추가 AI 실행");
        EXPECT_EQ(question.cancelLabel, u"돌아가기");
        EXPECT_EQ(question.actionLabel, c.action);
        EXPECT_TRUE(question.text.startsWith(c.textStart)) << question.text.toStdString();
    }
    // Without an address for the order page the sentence leaves the host out instead of showing a
    // gap.
    EXPECT_EQ(customerExtraRunQuestion(customerExtraRunOffer(noBalance), std::nullopt).text,
              u"크레딧 잔액이 부족해요. 주문서에서 크레딧을 구매할 수 있어요.");
}

TEST_F(CustomerEditorStateTest, AConfirmedExtraRunPostsTheOfferAndACancelledOneNothing)
{
    type(QStringLiteral("디저트 넣어 주세요"));
    // The refused run comes first to show that it leaves no trace: nothing is posted, the text
    // stays and nothing is pending, so the second call starts from the same position.
    answers << false;
    auto refused = startVoidTask(state->extraEdit());
    settle();
    ASSERT_TRUE(refused->done);
    EXPECT_TRUE(bodiesOf("extraEdit").isEmpty());
    EXPECT_EQ(composer(), u"디저트 넣어 주세요");
    EXPECT_FALSE(state->extraRunPending());

    answers << true;
    auto running = startVoidTask(state->extraEdit());
    settle();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1].actionLabel, u"최대 5크레딧으로 실행");
    const QList<Json> bodies = bodiesOf("extraEdit");
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_EQ(keysOf(bodies[0]), (QStringList{"conversationId", "instruction", "maxCredits", "offerId", "projectId", "requestKey"}));
    EXPECT_EQ(bodies[0]["offerId"], "offer-extra-1");
    // The limit is sent as a number, although the status gives it as text. Together with the offer
    // id it ties the run to the price that was confirmed.
    EXPECT_EQ(bodies[0]["maxCredits"], 5);
    // Pending covers the build as well as the question, and ends when the build does.
    EXPECT_TRUE(state->extraRunPending());
    passSeconds(4);
    ASSERT_TRUE(running->done);
    EXPECT_FALSE(state->extraRunPending());
}

TEST_F(CustomerEditorStateTest, AStatusThatCannotBeReadShowsThePriceFailure)
{
    type(QStringLiteral("디저트 넣어 주세요"));
    answers << true;
    // The status is read when the extra run is requested, so a failing reply at this point means
    // that no price can be shown.
    fake->injectNext(QStringLiteral("customerBilling"), QStringLiteral("creditStatus"), {.status = 500});
    auto running = startVoidTask(state->extraEdit());
    settle();
    ASSERT_TRUE(running->done);
    ASSERT_EQ(asked.size(), 1);
    // The failure takes the place of the price question and has no action label. Even though the
    // queued answer is true, nothing is posted.
    EXPECT_EQ(asked[0], (CustomerEditorQuestion{CustomerEditorState::priceFailedText, QString(), QStringLiteral("확인"), QString(), false}));
    EXPECT_TRUE(bodiesOf("extraEdit").isEmpty());
    EXPECT_FALSE(state->extraRunPending());
}

TEST_F(CustomerEditorStateTest, AFailedBuildShowsTheNoticeAndRetryResendsAPlainEdit)
{
    fake->failNextBuild(userId, QStringLiteral("GENERATION_INVALID"));
    type(QStringLiteral("디저트 넣어 주세요"));
    // A single answer is queued, for the price question; the retry further down has to manage
    // without asking.
    answers << true;
    auto running = startVoidTask(state->extraEdit());
    settle();
    passSeconds(4);
    ASSERT_TRUE(running->done);
    ASSERT_TRUE(controller->errorText());
    EXPECT_EQ(state->failureMessage(), *controller->errorText() + QStringLiteral("\n미리보기는 그대로예요."));
    EXPECT_EQ(state->statusLabel().toString(), u"바뀐 것 없음 · 이전 화면 그대로");
    const QList<QObject*> saved = state->savedRequests();
    ASSERT_FALSE(saved.isEmpty());
    // The failed request is last in the list and leaves its status to the notice, so the failure
    // is not told twice. The earlier request keeps its own.
    EXPECT_FALSE(qobject_cast<CustomerSavedRequestModel*>(saved.last())->showStatus()) << "the notice stands for it";
    EXPECT_TRUE(qobject_cast<CustomerSavedRequestModel*>(saved.first())->showStatus());
    EXPECT_TRUE(state->retryEnabled());

    state->retry();
    settle();
    // The count of extra runs stays at one, so a retry does not book credits a second time.
    ASSERT_EQ(bodiesOf("edit").size(), 1) << "sent again as a plain edit";
    EXPECT_EQ(bodiesOf("extraEdit").size(), 1);
    // Lets the repeated build finish before the fixture is taken down.
    passSeconds(4);
}

TEST_F(CustomerEditorStateTest, RephrasingPutsThePendingWordsBackAndClearsTheError)
{
    fake->failNextBuild(userId, QStringLiteral("GENERATION_INVALID"));
    auto sending = send(QStringLiteral("디저트 넣어 주세요"));
    passSeconds(4);
    ASSERT_TRUE(sending->done);
    ASSERT_TRUE(state->failed());
    // The failed words are no longer in the composer, as sending emptied it, so they come back
    // from the pending request. The error goes with them, and with it the failure notice and its
    // status.
    state->rephrase();
    EXPECT_EQ(composer(), u"디저트 넣어 주세요");
    EXPECT_EQ(state->composer()->selectionBase(), composer().size()) << "the cursor at the end";
    EXPECT_FALSE(controller->errorText());
    EXPECT_EQ(state->failureMessage(), QVariant());
    EXPECT_NE(state->statusLabel().toString(), u"바뀐 것 없음 · 이전 화면 그대로");
}

TEST_F(CustomerEditorStateTest, ABuildOfAnotherAppShowsOnlyTheWaitingHint)
{
    // The edit is started on the controller and not through the state, so the state made later
    // meets a build it knows nothing of.
    auto other = startTask(controller->edit(QStringLiteral("책방 색 바꿔"), std::nullopt));
    settle();
    // The edit above went to the current app; the editor is of the other one.
    ASSERT_TRUE(controller->building());
    controller->openProject(QStringLiteral("app-2"));
    state.reset();
    makeState();
    // The build blocks this composer as well, but no request or status is shown, since neither
    // belongs to this app.
    EXPECT_EQ(state->composerHint(), u"다른 앱 작업이 끝나면 고칠 수 있어요");
    EXPECT_FALSE(state->editingHere());
    EXPECT_EQ(state->pendingRequest(), QVariant());
    EXPECT_EQ(state->statusLabel(), QVariant());
    EXPECT_FALSE(state->composerEnabled());
    passSeconds(4);
    ASSERT_TRUE(other->done);
}

TEST_F(CustomerEditorStateTest, RestoringShowsTheNoticeAndReapplyingBringsTheEarlierRevisionBack)
{
    // The rows are newest first, so the first one is the current app-1-rev-2, and the second,
    // app-1-rev-1, can be restored.
    const QVariantList rows = state->history()->rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_FALSE(rows[0].toMap().value("restorable").toBool()) << "the current revision";
    EXPECT_TRUE(rows[1].toMap().value("restorable").toBool());

    run(state->restore(QStringLiteral("app-1-rev-1")));
    EXPECT_EQ(controller->project()->currentRevisionId, u"app-1-rev-1");
    EXPECT_TRUE(state->restoreNoticeShown());
    // The title names the version that was current before the restore, not the one that came back.
    EXPECT_EQ(state->restoreNoticeTitle(), u"‘메뉴 바꾸기’ 이전으로 되돌렸어요");
    EXPECT_EQ(state->restoreNoticeMessage(), u"미리보기도 함께 돌아갔어요.");
    EXPECT_EQ(state->hint(), QVariant()) << "no empty-conversation hint under a mark";
    EXPECT_TRUE(state->reapplyEnabled());

    // Reapplying returns to the version that the restore left, and clears the remembered restore,
    // so the notice cannot appear a second time for it.
    run(state->reapplyRestored());
    EXPECT_EQ(controller->project()->currentRevisionId, u"app-1-rev-2");
    EXPECT_EQ(state->statusLabel().toString(), u"방금 반영됐어요");
    EXPECT_FALSE(state->restoreNoticeShown());
    EXPECT_EQ(state->restoredRevisionId(), std::nullopt);
}

TEST_F(CustomerEditorStateTest, AnotherConversationRemovesTheNoticeForGood)
{
    run(state->restore(QStringLiteral("app-1-rev-1")));
    ASSERT_TRUE(state->restoreNoticeShown());
    // Going to another conversation clears the restore mark itself and does not just hide the
    // notice, so coming back to b shows nothing and there is nothing to reapply.
    select("a");
    EXPECT_FALSE(state->restoreNoticeShown());
    select("b");
    EXPECT_FALSE(state->restoreNoticeShown());
    EXPECT_FALSE(state->reapplyEnabled());
}

TEST_F(CustomerEditorStateTest, TheNoticeHidesWhileAnotherAppBuildsAndComesBackAfter)
{
    run(state->restore(QStringLiteral("app-1-rev-1")));
    auto other = startTask(controller->edit(QStringLiteral("책방 색 바꿔"), std::nullopt));
    settle();
    ASSERT_TRUE(controller->building());
    // A running build hides the notice and blocks reapplying without touching the mark behind it,
    // unlike a change of conversation. Once the build is over the notice is shown again.
    EXPECT_FALSE(state->restoreNoticeShown());
    EXPECT_FALSE(state->reapplyEnabled());
    passSeconds(4);
    ASSERT_TRUE(other->done);
    EXPECT_TRUE(state->restoreNoticeShown()) << "the mark was not cleared meanwhile";
}

TEST_F(CustomerEditorStateTest, TheNoticeNamesWhatWasCurrentAndWhetherTheLinkStillShares)
{
    struct Case {
        const char* name;
        const char* current;
        std::optional<std::chrono::hours> shareLeft;
        QString title;
        QString message;
    };
    // In the first case "gone" matches no revision, so the title falls back to a general wording,
    // and a link that ran out an hour ago is not mentioned. In the second the label is known and
    // the link has 24 hours left, so the message includes the shared page.
    const QList<Case> cases{
        {"unknown label, expired link", "gone", -std::chrono::hours(1), QStringLiteral("이전 버전으로 되돌렸어요"),
         QStringLiteral("미리보기도 함께 돌아갔어요.")},
        {"shared link", "app-1-rev-2", std::chrono::hours(24), QStringLiteral("‘메뉴 바꾸기’ 이전으로 되돌렸어요"),
         QStringLiteral("미리보기와 공유 중인 화면이 함께 돌아갔어요.")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json app = customerTestApp("app-1", "카페", {"기본 앱", "메뉴 바꾸기"});
        app["currentRevisionId"] = c.current;
        app["shareUrl"] = "https://web.example.test/share/abc";
        // The expiry is counted from the test's clock, the one the state was given, so the cases
        // do not depend on the real date.
        app["shareExpiresAt"] = toStd(formatIsoUtc(time.now() + *c.shareLeft));
        fake->putAccount(Json{{"email", kAdminEmail}, {"plan", "admin"}, {"projects", Json::array({app})},
                              {"conversations", Json{{"app-1", Json::array({stateConversation("a", 1)})}}}});
        // The old state is dropped before signing in again, and the new one is made afterwards, so
        // it starts from the replaced account.
        state.reset();
        signInAs(userId);
        makeState();
        run(state->restore(QStringLiteral("app-1-rev-1")));
        ASSERT_TRUE(state->restoreNoticeShown());
        EXPECT_EQ(state->restoreNoticeTitle(), c.title);
        EXPECT_EQ(state->restoreNoticeMessage(), c.message);
    }
}

} // namespace
} // namespace varnel::customer_app::testing
