// The base editor's state: its phases, the preview it shows, sending and drafts.

#include "customer_app/tests/editor/customer_base_editor_fixture.h"

namespace varnel::customer_app::testing {
namespace {

using CustomerBaseEditorStateTest = CustomerBaseEditorFixture;

// The two ways out of opening run one after the other on the same account, as the sign-in stands
// outside the loop. Each round therefore goes back to the home page and starts another app of its
// own.
TEST_F(CustomerBaseEditorStateTest, AFreshAppOpensOnItsOwnPagesLoadOrAfterTwelveSeconds)
{
    signInWith(Json::array());
    for (const char* how : {"load", "timer"}) {
        SCOPED_TRACE(how);
        controller->navigate(CustomerPage::home);
        const QString id = startFresh();
        open();
        ASSERT_TRUE(state->hasApp());
        const QString own = controller->project()->previewUrl->toString();
        // The list of built pages grows over both rounds, so the last entry is the one this
        // round's editor asked for.
        EXPECT_EQ(built.back().first, own);
        EXPECT_EQ(phase(), u"opening");
        // The app already exists when the editor opens, so the first step is done and loading its
        // page is the current one.
        EXPECT_EQ(state->steps().at(0).toMap().value(QStringLiteral("step")).toString(), u"done");
        EXPECT_EQ(state->steps().at(1).toMap().value(QStringLiteral("step")).toString(), u"current");
        if (QString(how) == u"load") {
            // The signal comes from the page on show but carries the base app's address. The state
            // has to compare addresses, or a late load of the hosted base page would end the
            // opening too early.
            loaded(controller->service().basePreviewUrl()->toString());
            EXPECT_EQ(phase(), u"opening") << "only the app's own page counts";
            loaded(own);
            EXPECT_EQ(phase(), u"ready");
        } else {
            // Eleven seconds and then one more put the limit above 11 and at most 12 seconds. No
            // load is reported in this round, so time alone opens the page.
            passSeconds(11);
            EXPECT_EQ(phase(), u"opening");
            passSeconds(1);
            EXPECT_EQ(phase(), u"ready");
        }
        EXPECT_EQ(state->composerHint(), u"예) 강남에 있는 미용실이에요. 이름은 모아헤어");
        EXPECT_EQ(state->status(), u"샘플 데이터");
        EXPECT_FALSE(state->statusActive());
    }
}

TEST_F(CustomerBaseEditorStateTest, BeforeTheAppExistsThePageOpensOverTheHostedBaseApp)
{
    signInWith(Json::array());
    // The start is left running, and the editor opens without settling, because settling would let
    // the app come into being and the state under test would be gone.
    auto starting = started(controller->startFromBase());
    open(false);
    EXPECT_FALSE(state->hasApp());
    EXPECT_EQ(phase(), u"opening");
    EXPECT_EQ(state->previewKind(), u"web");
    EXPECT_EQ(built.back().first, controller->service().basePreviewUrl()->toString());
    const QVariantList steps = state->steps();
    ASSERT_EQ(steps.size(), 3);
    // One step earlier than for an app that exists: making the app is still the current step, so
    // loading its page waits.
    EXPECT_EQ(steps.at(0).toMap().value(QStringLiteral("step")).toString(), u"current");
    EXPECT_EQ(steps.at(1).toMap().value(QStringLiteral("step")).toString(), u"waiting");
    ASSERT_EQ(state->sidebarItems().size(), 1);
    EXPECT_EQ(state->sidebarItems().at(0).toMap().value(QStringLiteral("title")).toString(), u"가게 맞추기");
    EXPECT_EQ(state->sidebarSelectedId(), u"customize");
    EXPECT_FALSE(state->composerEnabled());
    EXPECT_FALSE(state->barActionsOffered());
    // Twenty seconds is well past the twelve that open a fresh app, so a timer started without an
    // app would show here as ready.
    time.advance(std::chrono::seconds(20));
    EXPECT_EQ(phase(), u"opening") << "no timer runs without an app";
    // Lets the start left pending above finish before the fixture is torn down.
    settle();
    ASSERT_TRUE(starting->done);
}

// Follows one description from the composer through converting to converted, once for a known kind
// of shop and once for a flower shop, which gets the general wording. The phase, the badge, the
// hint and the saved requests have to change together.
TEST_F(CustomerBaseEditorStateTest, ACustomisationConvertsTheAppAndTheChatFollowsIt)
{
    const struct {
        QString description;
        const char* convertingStart;
        const char* followUp;
    } cases[] = {
        {kNailShop, "네일샵 예약 앱으로", "네일 시술 넣기"},
        {QStringLiteral("동네 꽃집이에요"), "내 가게에", "메뉴 항목 넣기"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description.toStdString());
        // The request counts below expect exactly one creation and one customisation in both
        // rounds, so a round must not inherit the requests of the one before.
        startOver();
        signInWith(Json::array());
        startFresh();
        open();
        loaded(controller->project()->previewUrl->toString());
        ASSERT_EQ(phase(), u"ready");
        ASSERT_TRUE(state->composerEnabled());
        // The added spaces show that the text is trimmed on the way: the description read back
        // below equals the bare sentence.
        auto sending = sendText(QStringLiteral("  ") + c.description + QStringLiteral(" "));
        settle();
        ASSERT_TRUE(controller->building());
        EXPECT_EQ(calls("customerConversation", "create"), 1) << "an empty list gets its first conversation";
        EXPECT_EQ(calls("customerWorkspace", "customize"), 1);
        EXPECT_EQ(phase(), u"converting");
        EXPECT_EQ(state->shownPhaseName(), u"converting");
        EXPECT_TRUE(state->statusActive());
        EXPECT_EQ(state->description(), c.description);
        EXPECT_TRUE(state->convertingLine().startsWith(QString::fromUtf8(c.convertingStart)));
        // The composer is emptied as soon as the build is under way, not when it ends, so the
        // customer can write the next request meanwhile.
        EXPECT_EQ(state->composer()->text(), QString());
        EXPECT_EQ(state->badgeTitle(), u"고치는 중…");
        // The fixture sets three build steps, and three seconds carry the build through them; with
        // more steps the phase would still be converting below.
        passSeconds(3);
        settle();
        ASSERT_TRUE(sending->done);
        EXPECT_EQ(phase(), u"converted");
        EXPECT_EQ(state->shownPhaseName(), u"converted");
        // The middle follow-up is the one that varies with the kind: nail treatments for the nail
        // shop, menu items for the flower shop.
        EXPECT_EQ(state->followUps().at(1), QString::fromUtf8(c.followUp));
        EXPECT_EQ(state->convertedTitle(), customerBaseConvertedTitle(controller->project()->name));
        EXPECT_TRUE(state->savedRequests().isEmpty()) << "the succeeded customisation shows as the result card only";
        EXPECT_EQ(state->badgeTitle(), u"방금 바뀌었어요");
        EXPECT_EQ(state->composerHint(), u"무엇을 바꿀까요?");
    }
    EXPECT_EQ(controller->project()->name.isEmpty(), false);
}

// The name in the description, 반짝네일, has to reach the project and then the title, which adds 앱
// because the name lacks it.
TEST_F(CustomerBaseEditorStateTest, TheNailShopBecomesItsNamedApp)
{
    signInWith(Json::array());
    startFresh();
    open();
    loaded(controller->project()->previewUrl->toString());
    auto sending = sendText(kNailShop);
    passSeconds(3);
    settle();
    EXPECT_EQ(controller->project()->name, u"반짝네일");
    EXPECT_EQ(state->convertedTitle(), u"반짝네일 앱으로 바꿨어요");
    // The project's address is read again after the build, so a state that kept showing the page
    // of the base revision would fail here.
    EXPECT_EQ(built.back().first, controller->project()->previewUrl->toString()) << "the new revision's page";
}

TEST_F(CustomerBaseEditorStateTest, BlankTextIsNotSent)
{
    signInWith(Json::array({customerTestApp("app-1", "예시 앱")}));
    open();
    // Spaces around a line break are blank after trimming. The send stops before a conversation is
    // made, and the composer keeps the text exactly as typed instead of being cleared.
    auto sending = sendText(QStringLiteral("  \n "));
    settle();
    EXPECT_EQ(calls("customerConversation", "create"), 0);
    EXPECT_EQ(calls("customerWorkspace", "customize"), 0);
    EXPECT_EQ(state->composer()->text(), u"  \n ");
}

TEST_F(CustomerBaseEditorStateTest, ChoosingAnotherConversationDuringTheCreationDropsTheSend)
{
    signInWith(Json::array({customerTestApp("app-1", "예시 앱")}),
               Json{{"app-1", Json::array({baseEditorConversation("older", "2026-03-01T09:00:00.000Z")})}});
    // The first list comes back empty, so the send has to make a conversation first.
    fake->injectNext(QStringLiteral("customerConversation"), QStringLiteral("list"),
                     {.status = 200, .body = dumpJson(Json{{"conversations", Json::array()}})});
    // The empty reply has to be queued before this call, since opening settles and so uses up the
    // first list request. The account still holds the older conversation, which can therefore be
    // chosen later.
    open();
    ASSERT_EQ(state->conversations()->selectedId(), std::nullopt);
    auto sending = sendText(kNailShop);
    // Runs before anything settles, so the choice falls between the start of the send and the end
    // of the creation it waits for. When the creation returns, the selection is no longer the one
    // the send began with.
    state->selectConversation(QStringLiteral("older"));
    settle();
    ASSERT_TRUE(sending->done);
    EXPECT_EQ(calls("customerConversation", "create"), 1);
    // The creation had already gone out and counts once, but no build may start from a
    // conversation the customer has left.
    EXPECT_EQ(calls("customerWorkspace", "customize"), 0);
    EXPECT_EQ(state->conversations()->selectedId(), u"older");
    EXPECT_EQ(state->composer()->text(), kNailShop) << "the text stays, now as the chosen conversation's";
}

TEST_F(CustomerBaseEditorStateTest, TextTypedBeforeAnySelectionBecomesTheFirstConversationsDraft)
{
    for (const bool ownDraft : {false, true}) {
        SCOPED_TRACE(ownDraft);
        startOver();
        signInWith(Json::array({customerTestApp("app-1", "예시 앱")}),
                   Json{{"app-1", Json::array({baseEditorConversation("older", "2026-03-01T09:00:00.000Z"),
                                               baseEditorConversation("newer", "2026-03-02T09:00:00.000Z")})}});
        // Made by hand and not settled, so the list has not arrived and no conversation is
        // selected while the text is typed.
        state = std::make_unique<CustomerBaseEditorState>(
            CustomerBaseEditorInputs{.controller = controller.get(), .previewBuilder = builder(), .timers = &time, .clock = &time});
        // Plants a draft for the conversation that will be selected. The typed text may fill an
        // empty draft but must not overwrite one already written, so this round expects the
        // planted text.
        if (ownDraft)
            state->conversations()->drafts().insert(QStringLiteral("newer"), QStringLiteral("이미 쓴 글"));
        state->composer()->setText(QStringLiteral("먼저 쓴 글"));
        settle();
        // The account lists this conversation second, but it was updated on 2 March against 1
        // March for the other, and it is the one selected.
        ASSERT_EQ(state->conversations()->selectedId(), u"newer");
        const QString expected = ownDraft ? QStringLiteral("이미 쓴 글") : QStringLiteral("먼저 쓴 글");
        EXPECT_EQ(state->composer()->text(), expected);
        EXPECT_EQ(state->conversations()->drafts().value(QStringLiteral("newer")), expected);
        state->selectConversation(QStringLiteral("older"));
        settle();
        EXPECT_EQ(state->composer()->text(), QString()) << "the other conversation has none";
    }
}

TEST_F(CustomerBaseEditorStateTest, AFailedBuildShowsItsNoticeOnlyInTheConversationItWasSentFrom)
{
    signInWith(Json::array({customerTestApp("app-1", "예시 앱")}),
               Json{{"app-1", Json::array({baseEditorConversation("older", "2026-03-01T09:00:00.000Z"),
                                           baseEditorConversation("newer", "2026-03-02T09:00:00.000Z")})}});
    open();
    ASSERT_EQ(state->conversations()->selectedId(), u"newer");
    // Has to be set before the send, as it applies to the next build.
    fake->failNextBuild(userId, QStringLiteral("build_failed"));
    auto sending = sendText(kNailShop);
    settle();
    // The build has started but not yet failed, so there is no notice until its steps have run.
    EXPECT_EQ(phase(), u"converting");
    EXPECT_EQ(state->errorTitle(), QString());
    passSeconds(3);
    settle();
    ASSERT_TRUE(controller->errorText());
    // A failed customisation goes back to ready, not to converted, and the message adds that the
    // preview is unchanged.
    EXPECT_EQ(phase(), u"ready");
    EXPECT_EQ(state->errorTitle(), u"이번에는 바꾸지 못했어요");
    EXPECT_EQ(state->errorMessage(), *controller->errorText() + QStringLiteral("\n미리보기는 그대로예요."));
    // Going to the other conversation and back shows that the notice is hidden, not cleared: it
    // belongs to the conversation the text was sent from.
    state->selectConversation(QStringLiteral("older"));
    settle();
    EXPECT_EQ(state->errorTitle(), QString());
    state->selectConversation(QStringLiteral("newer"));
    settle();
    EXPECT_EQ(state->errorTitle(), u"이번에는 바꾸지 못했어요");
}

TEST_F(CustomerBaseEditorStateTest, TheUntouchedBaseAppShowsTheSampleWithoutAWebOriginAndTheHostedPageWithOne)
{
    for (const bool webOrigin : {true, false}) {
        SCOPED_TRACE(webOrigin);
        startOver();
        // Comes before the sign-in and the opening, so that the editor first looks for a page when
        // there is already no web origin.
        if (!webOrigin)
            withoutWebOrigin();
        // The list belongs to the fixture and would carry the page of the first round into the
        // second, which expects none.
        built.clear();
        signInWith(Json::array({customerTestApp("app-1", "예시 앱")}));
        open();
        EXPECT_EQ(phase(), u"ready");
        EXPECT_EQ(state->previewKind(), webOrigin ? u"web" : u"sample");
        EXPECT_EQ(built.size(), webOrigin ? 1u : 0u);
        if (webOrigin)
            EXPECT_EQ(built.front().first, service->basePreviewUrl()->toString());
    }
    startOver();
    // The second revision name makes this a changed app. The sample would show a shop that is no
    // longer the customer's, so nothing is shown instead.
    signInWith(Json::array({customerTestApp("app-1", "예시 앱", {"기본 앱", "메뉴 넣기"})}));
    open();
    EXPECT_EQ(state->previewKind(), u"none") << "a changed app without a page of its own";
}

TEST_F(CustomerBaseEditorStateTest, OnlyALastSucceededCustomisationIsLeftToTheResultCard)
{
    // In the first row the base message is left out as well as the customisation. In the second, a
    // later edit makes the customisation an earlier request, so both are listed; in the third, a
    // failure has no result card and stays.
    const struct {
        const char* name;
        Json messages;
        QStringList shown;
    } cases[] = {
        {"last", Json::array({baseEditorMessage("m-base", "base", "succeeded"), baseEditorMessage("m-1", "customize", "succeeded")}), {}},
        {"earlier", Json::array({baseEditorMessage("m-1", "customize", "succeeded"), baseEditorMessage("m-2", "edit", "succeeded")}),
         {QStringLiteral("editor.message.m-1"), QStringLiteral("editor.message.m-2")}},
        {"failed", Json::array({baseEditorMessage("m-1", "customize", "failed")}), {QStringLiteral("editor.message.m-1")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        signInWith(Json::array({customerTestApp("app-1", "예시 앱", {"기본 앱", "반짝네일 앱으로 맞췄어요"})}),
                   Json{{"app-1", Json::array({baseEditorConversation("only", "2026-03-01T09:00:00.000Z", c.messages)})}});
        open();
        QStringList shown;
        // The requests arrive as objects inside variants, so the message is told by its key
        // property, which ends in the message id.
        for (const QVariant& request : state->savedRequests())
            shown << request.value<QObject*>()->property("key").toString();
        EXPECT_EQ(shown, c.shown);
        EXPECT_FALSE(state->phasePartShown()) << "a customised app in ready asks what to change";
    }
}

TEST_F(CustomerBaseEditorStateTest, AConversationIsDeletedOnlyWhenTheCustomerSaysSo)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        startOver();
        signInWith(Json::array({customerTestApp("app-1", "예시 앱")}),
                   Json{{"app-1", Json::array({baseEditorConversation("older", "2026-03-01T09:00:00.000Z")})}});
        open();
        int asked = 0;
        // Takes the place of the question to the customer and counts how often it is asked. It
        // holds the loop's variables by reference, so the deletion has to finish within the round.
        state->setDeleteConfirmer([&](QQuickItem*) -> QCoro::Task<bool> {
            ++asked;
            co_return yes;
        });
        auto deleting = started(state->deleteConversation(QStringLiteral("older"), nullptr));
        settle();
        ASSERT_TRUE(deleting->done);
        EXPECT_EQ(asked, 1);
        // Refusing must stop before the request goes out, not merely leave the list as it was.
        EXPECT_EQ(calls("customerConversation", "delete"), yes ? 1 : 0);
        EXPECT_EQ(state->conversations()->conversations().isEmpty(), yes);
    }
}

TEST_F(CustomerBaseEditorStateTest, ALineRequestFromTheSourceGoesUnderWhatTheComposerHolds)
{
    signInWith(Json::array({customerTestApp("app-1", "예시 앱", {"기본 앱", "메뉴 넣기"})}));
    open();
    state->openCode();
    ASSERT_TRUE(state->codeOpen());
    // With an empty composer the request line stands alone, and its line break leaves the customer
    // on a new line to say what to change.
    state->requestLines(QStringLiteral("lib/main.dart"), 3, 5);
    EXPECT_EQ(state->composer()->text(), u"lib/main.dart의 3–5번째 줄을 고쳐 주세요.\n");
    EXPECT_FALSE(state->codeOpen()) << "the chat is shown";
    state->composer()->setText(QStringLiteral("  색을 바꿔 줘  "));
    // Text already there is trimmed and kept on top, then comes a blank line and the request.
    state->requestLines(QStringLiteral("a.dart"), 1, 2);
    EXPECT_EQ(state->composer()->text(), u"색을 바꿔 줘\n\na.dart의 1–2번째 줄을 고쳐 주세요.\n");
    // The cursor stands after the final line break, so typing goes on below the request.
    EXPECT_EQ(state->composer()->selectionBase(), state->composer()->text().size());
}

} // namespace
} // namespace varnel::customer_app::testing
