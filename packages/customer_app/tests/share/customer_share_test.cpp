/*
 * Tests the share state without a page: first the plain status functions and the desktop clipboard
 * writer, then the state object over the real controller and the fake service. A fixture test
 * signs in with its apps before it makes a state, then drives the state or the controller and
 * reads back texts, button flags and recorded requests. Time moves only when a test ticks it, so
 * delays and expiries are exact. Signing in clears the recorded requests, so what a test finds
 * there came from its own actions.
 */
#include "customer_app/share/customer_share_status.h"
#include "customer_app/tests/share/customer_share_fixture.h"

#include <QClipboard>
#include <QGuiApplication>

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;
using varnel::testing::runTask;

TEST(CustomerShareStatus, CountsTheDaysLeftRoundedUpAndClosesAtTheExpiry)
{
    const Timestamp now = parseIso(u"2026-03-01T00:00:00.000Z").value();
    const QUrl link(QStringLiteral("https://share.example/a"));
    // The part below a second is dropped before days are rounded up: 6 days and 1 s give 7, while
    // 2 days and 999 ms still give 2. Any time left shows at least one day, so 30 s reads as 1. At
    // exactly 0 s the link has already expired.
    const struct {
        std::optional<QUrl> url;
        std::optional<std::chrono::microseconds> left;
        QString status;
        bool active;
    } cases[] = {
        {link, std::chrono::days(6) + 1s, QStringLiteral("열림 · 7일"), true},
        {link, std::chrono::days(2), QStringLiteral("열림 · 2일"), true},
        {link, std::chrono::days(2) + 999ms, QStringLiteral("열림 · 2일"), true},
        {link, 30s, QStringLiteral("열림 · 1일"), true},
        {link, 0s, QStringLiteral("만료됨"), false},
        {link, -1s, QStringLiteral("만료됨"), false},
        {link, std::nullopt, QStringLiteral("만료됨"), false},
        {std::nullopt, std::chrono::days(3), QStringLiteral("닫힘"), false},
    };
    for (const auto& c : cases) {
        CustomerProject app{.id = QStringLiteral("a"), .name = QStringLiteral("a"), .shareUrl = c.url};
        // Without a time left the expiry stays unset, and a link with no expiry counts as expired,
        // not as open for good.
        if (c.left)
            app.shareExpiresAt = now + *c.left;
        EXPECT_EQ(customerShareStatus(app, now), c.status) << c.status.toStdString();
        EXPECT_EQ(customerShareActiveUrl(app, true, now).has_value(), c.active) << c.status.toStdString();
        // Nothing may be shared while sharing is not allowed, open or not.
        EXPECT_EQ(customerShareActiveUrl(app, false, now), std::nullopt);
    }
}

TEST(CustomerShareClipboard, TheDesktopWriterReadsTheTextBack)
{
    const CustomerClipboardWriter writer = systemClipboardWriter();
    EXPECT_TRUE(runTask(writer(QStringLiteral("https://share.example/미리보기"))));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("https://share.example/미리보기"));
}

class CustomerShareTest : public CustomerShareFixture {};

TEST_F(CustomerShareTest, TheAddressDropsOnlyTheHttpsSchemeWhileCopiesGetTheFullText)
{
    const struct {
        const char* link;
        QString shown;
    } cases[] = {
        {"https://share.example/p/abc", QStringLiteral("share.example/p/abc")},
        {"http://127.0.0.1:8082/share/abc", QStringLiteral("http://127.0.0.1:8082/share/abc")},
    };
    for (const auto& c : cases) {
        startOver();
        signInWith(Json::array({sharedApp("shop", c.link, std::chrono::days(7))}));
        auto state = makeState();
        EXPECT_EQ(state->addressText(), c.shown);
        EXPECT_EQ(state->activeLinkText(), QString::fromUtf8(c.link));
        // The plain copy and the one for KakaoTalk must both write the full link, scheme included,
        // so the list holds it twice.
        runTask(state->copyNow());
        runTask(state->copyNow(true));
        EXPECT_EQ(copied, QStringList({QString::fromUtf8(c.link), QString::fromUtf8(c.link)}));
        // The list belongs to the fixture and outlives each state; left alone, the second row
        // would find four entries.
        copied.clear();
    }
}

TEST_F(CustomerShareTest, EachCopyLeavesItsMessageForItsApp)
{
    const struct {
        bool forKakao;
        bool works;
        QString message;
    } cases[] = {
        {false, true, QStringLiteral("링크를 복사했어요.")},
        {true, true, QStringLiteral("링크를 복사했어요. 카카오톡에서 받을 사람의 채팅방에 붙여넣어 보내 주세요.")},
        {false, false, QStringLiteral("복사하지 못했어요. 링크를 선택해 직접 복사해 주세요.")},
        {true, false, QStringLiteral("복사하지 못했어요. 링크를 선택해 직접 복사해 주세요.")},
    };
    signInWith(Json::array({sharedApp("shop", "https://share.example/a", std::chrono::days(7)), customerTestApp("cafe", "cafe")}));
    for (const auto& c : cases) {
        // A new state for each row keeps the last row's message out of this one. The row ends with
        // shop open again, so the next state starts on the app that has the link.
        auto state = makeState();
        // The writer reads this flag when it runs, so it may be set after the state was made.
        clipboardWorks = c.works;
        runTask(state->copyNow(c.forKakao));
        EXPECT_EQ(state->message(), c.message);
        EXPECT_FALSE(state->copying());
        // The message stays with the app it was made for.
        controller->openProject(QStringLiteral("cafe"));
        EXPECT_EQ(state->message(), std::nullopt);
        controller->openProject(QStringLiteral("shop"));
        EXPECT_EQ(state->message(), c.message);
    }
}

TEST_F(CustomerShareTest, SwitchingAppDuringACopyShowsNoMessageAndStillEndsTheCopy)
{
    signInWith(Json::array({sharedApp("shop", "https://share.example/a", std::chrono::days(7)), customerTestApp("cafe", "cafe")}));
    auto state = makeState();
    // Holds the clipboard write open until the test completes it, which leaves room to switch apps
    // in the middle of a copy.
    Completer<bool> written;
    state->setClipboardWriter([written](QString) -> QCoro::Task<bool> {
        // A coroutine lambda's captures live in the lambda object, not in the coroutine's frame.
        // This local copy is in the frame, so it stays valid across the co_await even if the
        // writer is replaced.
        const Completer<bool> held = written;
        const bool result = co_await held.future();
        co_return result;
    });
    // The state is passed as an argument, not captured, because this temporary lambda is gone
    // after the statement while its coroutine is still waiting; arguments are copied into the
    // frame.
    auto copying = startTask([](CustomerShareState* s) -> QCoro::Task<bool> {
        co_await s->copyNow();
        co_return true;
    }(state.get()));
    EXPECT_TRUE(state->copying());
    EXPECT_FALSE(state->canCopy());
    // A second copy while one runs writes nothing.
    runTask(state->copyNow());

    // The switch must come before the write completes, otherwise the message would rightly be left
    // for shop.
    controller->openProject(QStringLiteral("cafe"));
    written.complete(true);
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return copying->done; }));
    EXPECT_FALSE(state->copying());
    EXPECT_EQ(state->message(), std::nullopt);
    // Going back to shop shows that the message was dropped and not merely hidden while cafe was
    // open.
    controller->openProject(QStringLiteral("shop"));
    EXPECT_EQ(state->message(), std::nullopt);
    EXPECT_TRUE(state->canCopy());
}

TEST_F(CustomerShareTest, MakingAndClosingTheLinkGoesThroughTheService)
{
    signInWith(Json::array({customerTestApp("shop", "shop")}));
    auto state = makeState();
    EXPECT_EQ(state->status(), QStringLiteral("닫힘"));
    EXPECT_EQ(state->makeLabel(), QStringLiteral("링크 만들기"));
    EXPECT_EQ(state->addressText(), QStringLiteral("아직 공유 링크가 없어요"));
    EXPECT_FALSE(state->canCopy());
    EXPECT_FALSE(state->canClose());
    EXPECT_TRUE(state->canMake());

    runTask(state->shareNow(true));
    ASSERT_EQ(fake->requests().size(), 1);
    // The body is compared byte for byte, so the order of its keys counts too.
    EXPECT_EQ(fake->requests().last().body, QByteArray("{\"projectId\":\"shop\",\"enabled\":true}"));
    EXPECT_EQ(state->status(), QStringLiteral("열림 · 7일"));
    EXPECT_TRUE(state->hasActiveLink());
    EXPECT_EQ(state->makeLabel(), QStringLiteral("링크 다시 만들기"));
    EXPECT_TRUE(state->canCopy());
    EXPECT_TRUE(state->canClose());

    runTask(state->shareNow(false));
    EXPECT_EQ(fake->requests().last().body, QByteArray("{\"projectId\":\"shop\",\"enabled\":false}"));
    EXPECT_EQ(state->status(), QStringLiteral("닫힘"));
    EXPECT_FALSE(state->hasShareUrl());
}

TEST_F(CustomerShareTest, WhileTheRequestRunsEveryLinkButtonIsOff)
{
    // Three days left, so that the seven days of a newly made link can be told from the old one.
    signInWith(Json::array({sharedApp("shop", "https://share.example/a", std::chrono::days(3))}));
    auto state = makeState();
    // The delay runs on the fixture's time: the request stays open until the test ticks 5 s.
    fake->injectNext(QStringLiteral("customerWorkspace"), QStringLiteral("share"), {.delay = 5s});
    auto sharing = startTask([](CustomerShareState* s) -> QCoro::Task<bool> {
        co_await s->shareNow(true);
        co_return true;
    }(state.get()));
    // Lets the request get as far as it can without time passing; the next check proves it is
    // still waiting before the flags are read.
    settle();
    ASSERT_FALSE(sharing->done);
    EXPECT_TRUE(state->busy());
    EXPECT_FALSE(state->canCopy());
    EXPECT_FALSE(state->canMake());
    EXPECT_FALSE(state->canClose());
    tick(5s);
    ASSERT_TRUE(sharing->done);
    EXPECT_FALSE(state->busy());
    EXPECT_EQ(state->status(), QStringLiteral("열림 · 7일"));
    EXPECT_NE(state->activeLinkText(), QStringLiteral("https://share.example/a"));
}

TEST_F(CustomerShareTest, AFailedRequestKeepsTheLinkAndLeavesTheControllersText)
{
    signInWith(Json::array({sharedApp("shop", "https://share.example/a", std::chrono::days(3))}));
    auto state = makeState();
    fake->injectNext(QStringLiteral("customerWorkspace"), QStringLiteral("share"), {.status = 500});
    // This asks to close the link. After the failure both the address and its three days must be
    // as before, since nothing was confirmed.
    runTask(state->shareNow(false));
    EXPECT_EQ(state->activeLinkText(), QStringLiteral("https://share.example/a"));
    EXPECT_EQ(state->status(), QStringLiteral("열림 · 3일"));
    EXPECT_EQ(controller->errorText(),
              QStringLiteral("서비스에서 요청을 처리하지 못했어요. 잠시 후 다시 시도해 주세요. 입력한 내용은 그대로 남아 있어요."));
}

TEST_F(CustomerShareTest, TheOverviewComesFirstForEveryAppAndTheLinkViewOnlyForTheChosenOne)
{
    signInWith(Json::array({customerTestApp("shop", "shop"), customerTestApp("cafe", "cafe")}));
    auto state = makeState();
    EXPECT_FALSE(state->linkView());
    state->openLinkView();
    EXPECT_TRUE(state->linkView());
    // The chosen view is remembered for each app: cafe was never switched and shows its overview,
    // while shop comes back to the link view.
    controller->openProject(QStringLiteral("cafe"));
    EXPECT_FALSE(state->linkView());
    controller->openProject(QStringLiteral("shop"));
    EXPECT_TRUE(state->linkView());
    state->showOverview();
    EXPECT_FALSE(state->linkView());
}

TEST_F(CustomerShareTest, WithoutAnAppTheEmptyStateLeadsToTheAppsPage)
{
    signInWith(Json::array());
    auto state = makeState();
    EXPECT_FALSE(state->hasProject());
    // With no app the link view is on without openLinkView, because the empty state is part of
    // that view.
    EXPECT_TRUE(state->linkView());
    EXPECT_EQ(state->statusOf(), std::nullopt);
    state->openApps();
    EXPECT_EQ(controller->page(), CustomerPage::apps);
    EXPECT_TRUE(fake->requests().isEmpty());
}

TEST_F(CustomerShareTest, TheExpiryCheckRebuildsOnlyWhenTheStatusTextChanges)
{
    // The expiry is 1 day and 2.5 s away. After 1 s, 1 day and 1.5 s are left, which rounds up to
    // 2 days; after 2 s, 1 day and 0.5 s count as 1 day; after 3 s, just under a day is still 1.
    // So only the second tick changes the text.
    signInWith(Json::array({sharedApp("shop", "https://share.example/a", std::chrono::days(1) + 2500ms)}));
    auto state = makeState();
    int rebuilds = 0;
    QObject::connect(state.get(), &CustomerShareState::changed, [&rebuilds] { ++rebuilds; });
    tick(1s);
    EXPECT_EQ(state->status(), QStringLiteral("열림 · 2일"));
    // Taken after the first tick, so signals sent before the text changes do not count.
    const int afterFirst = rebuilds;
    const int seen = notifications;
    tick(1s);
    EXPECT_EQ(state->status(), QStringLiteral("열림 · 1일"));
    EXPECT_EQ(rebuilds, afterFirst + 1);
    tick(1s);
    EXPECT_EQ(rebuilds, afterFirst + 1);
    EXPECT_EQ(notifications, seen);
    EXPECT_TRUE(fake->requests().isEmpty());
}

} // namespace
} // namespace varnel::customer_app::testing
