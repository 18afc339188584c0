/*
 * Drives a CustomerConversationsController against a fake service and checks what it lists,
 * selects, reports and sends. SetUp seeds one account with one project, signs in and builds the
 * controller; a test then seeds its own conversations and queues injected answers before the calls
 * they are meant for. Calls are run to their end with run, or left in flight with start, and tick
 * then lets a delayed answer arrive, so overlapping calls can be laid out step by step. The checks
 * read the controller's state, its count of change signals and the request log of the fake.
 */
#include "customer_app/conversations/customer_conversations_controller.h"

#include "customer_app/tests/data/customer_server_service_test_support.h"
#include "customer_app/tests/support/customer_test_apps.h"

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;
using fake_service::FakeInjection;

// A conversation as the stand-in keeps it; `minute` counts from a fixed morning.
Json conversation(const char* id, int minute, bool pinned = false, bool active = false)
{
    // Pads the minute to two digits, so 5 gives 09:05 and the times also sort correctly as text.
    // Values must stay within 0 to 59 to give a valid time.
    const QString at = QStringLiteral("2026-03-02T09:%1:00.000Z").arg(minute, 2, 10, QLatin1Char('0'));
    // Both times are the same, so these tests do not tell which of the two the list is ordered by.
    return Json{{"id", id}, {"title", std::string("대화 ") + id}, {"createdAt", toStd(at)}, {"updatedAt", toStd(at)},
                {"pinned", pinned}, {"active", active}, {"messages", Json::array()}};
}

class CustomerConversationsControllerTest : public CustomerServiceFixture {
protected:
    void SetUp() override
    {
        // Begins with an empty list. Tests that need conversations call seed again, before the
        // refresh that should see them.
        seed(Json::array());
        service = makeService();
        signIn(*service);
        makeController();
    }

    void TearDown() override
    {
        // The controller was given a raw pointer to the service, so it is destroyed before the
        // base fixture tears down.
        controller.reset();
        CustomerServiceFixture::TearDown();
    }

    void makeController()
    {
        controller = std::make_unique<CustomerConversationsController>(service.get(), QStringLiteral("app-1"));
        // The count starts afresh with each controller. The connection is made after construction,
        // so only later signals are counted, and it ends when the controller is destroyed or
        // replaced.
        notifications = 0;
        QObject::connect(controller.get(), &CustomerConversationsController::changed, [this] { ++notifications; });
    }

    void seed(const Json& conversations)
    {
        // Conversations are keyed by project, and "app-1" must match the id that makeController
        // passes, or the controller would ask for another project's list.
        fake->putAccount(Json{{"email", "admin@example.test"}, {"plan", "admin"},
                              {"projects", Json::array({customerTestApp("app-1", "예시 앱")})},
                              {"conversations", Json{{"app-1", conversations}}}});
    }

    // Starts a task and settles without requiring it to finish, so a test can look at the
    // controller while an answer is still held back. The caller checks done on the result, after a
    // tick if need be.
    template <class T>
    auto start(QCoro::Task<T> task)
    {
        if constexpr (std::is_void_v<T>) {
            // A void task is wrapped in one that returns true, so it can go through startTask like
            // the others. The task is a parameter and not a capture: parameters are moved into the
            // coroutine frame, while captures would live in the temporary lambda, which is gone
            // after this statement.
            auto outcome = startTask([](QCoro::Task<void> running) -> QCoro::Task<bool> {
                co_await std::move(running);
                co_return true;
            }(std::move(task)));
            settle();
            return outcome;
        } else {
            auto outcome = startTask(std::move(task));
            settle();
            return outcome;
        }
    }

    // Affects only the next request to that method; the one after it gets the ordinary answer.
    // Call it before starting the request it should hit.
    void inject(const char* method, FakeInjection injection)
    {
        fake->injectNext(QStringLiteral("customerConversation"), QLatin1String(method), std::move(injection));
    }

    int received(const char* method) const { return fake->countRequests(QStringLiteral("customerConversation"), QLatin1String(method)); }

    // The ids the create requests carried, in order.
    QStringList createdIds() const
    {
        // The log also holds requests that were answered with an injected failure, so a failed
        // create and its retry show up as two entries.
        QStringList ids;
        for (const fake_service::LoggedRequest& request : fake->requests())
            if (request.path == u"/customerConversation/create")
                ids << fromStd(parseJson(request.body)["id"].get<std::string>());
        return ids;
    }

    QStringList listedIds() const
    {
        QStringList ids;
        for (const CustomerConversation& c : controller->conversations())
            ids << c.id;
        return ids;
    }

    // Declared before the controller, so that even by member destruction order it outlives the
    // object that points to it.
    std::unique_ptr<CustomerServerService> service;
    std::unique_ptr<CustomerConversationsController> controller;
    int notifications = 0;
};

TEST_F(CustomerConversationsControllerTest, StartsLoadingAndOrdersPinnedThenNewerThenId)
{
    // A new controller counts as loading before any refresh has been asked for, so an empty list
    // at this point is not taken for a finished one.
    EXPECT_TRUE(controller->loading());
    // "b" is the oldest but pinned, so it leads. "c" and "d" share minute 5 and fall back to id
    // order, and "a" at minute 1 comes last.
    seed(Json::array({conversation("a", 1), conversation("d", 5), conversation("b", 0, true), conversation("c", 5)}));
    run(controller->refresh());
    EXPECT_FALSE(controller->loading());
    EXPECT_EQ(listedIds(), (QStringList{"b", "c", "d", "a"}));
    // Nothing active: the first of the sorted list is shown and loaded.
    EXPECT_EQ(controller->selectedId(), u"b");
    ASSERT_TRUE(controller->selected());
    EXPECT_EQ(controller->selected()->title, u"대화 b");
    EXPECT_FALSE(controller->loadingConversation());
    EXPECT_EQ(controller->error(), std::nullopt);
}

TEST_F(CustomerConversationsControllerTest, RefreshShowsThePreferredTheCurrentOrAFallback)
{
    // Each row holds what the service lists, a selection made beforehand, the id handed to refresh
    // and the id that should end up shown. A listed preferred id wins over an active conversation,
    // and so does the current selection. Otherwise an active one is taken, and failing that the
    // first of the sorted list.
    const struct {
        const char* name;
        Json conversations;
        std::optional<QString> selectFirst;
        std::optional<QString> preferred;
        std::optional<QString> shown;
    } cases[] = {
        // Two active ones: the service's order decides, not the sorted one (which puts "new" first).
        {"unknown preferred, active", Json::array({conversation("old", 1, false, true), conversation("new", 9, false, true)}),
         std::nullopt, QStringLiteral("gone"), QStringLiteral("old")},
        {"unknown preferred, none active", Json::array({conversation("old", 1), conversation("new", 9)}), std::nullopt,
         QStringLiteral("gone"), QStringLiteral("new")},
        {"known preferred", Json::array({conversation("old", 1, false, true), conversation("new", 9)}), std::nullopt,
         QStringLiteral("new"), QStringLiteral("new")},
        {"current selection", Json::array({conversation("old", 1, false, true), conversation("new", 9)}),
         QStringLiteral("new"), std::nullopt, QStringLiteral("new")},
        {"empty list", Json::array(), QStringLiteral("gone"), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seed(c.conversations);
        // A fresh controller for each row, so no selection or error carries over from the row
        // before.
        makeController();
        if (c.selectFirst)
            run(controller->select(*c.selectFirst));
        // In the last row "gone" was selected but is not listed, so the refresh clears the
        // selection and no error remains from it.
        run(controller->refresh(c.preferred));
        EXPECT_EQ(controller->selectedId(), c.shown);
        EXPECT_EQ(controller->selected().has_value(), c.shown.has_value());
        EXPECT_FALSE(controller->loadingConversation());
        EXPECT_EQ(controller->error(), std::nullopt);
    }
}

TEST_F(CustomerConversationsControllerTest, OnlyTheLaterOfTwoOverlappingRefreshesCounts)
{
    // Both answers arrive 100 ms late: one would set an error, the other would replace the list
    // with "stale".
    const struct {
        const char* name;
        FakeInjection earlier;
    } cases[] = {
        {"earlier fails", {.status = 500, .delay = 100ms}},
        {"earlier answers an old list", {.status = 200, .body = dumpJson(Json{{"conversations", Json::array({conversation("stale", 1)})}}),
                                         .delay = 100ms}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seed(Json::array({conversation("a", 1), conversation("b", 2)}));
        makeController();
        // Queued before either refresh starts, so the first request takes it and the second is
        // answered at once.
        inject("list", c.earlier);
        auto first = start(controller->refresh());
        auto second = start(controller->refresh());
        EXPECT_TRUE(second->done);
        EXPECT_EQ(listedIds(), (QStringList{"b", "a"}));
        // Lets the held first answer arrive. List, selection and error must stay as the second
        // refresh left them.
        tick(100ms);
        EXPECT_TRUE(first->done);
        EXPECT_EQ(listedIds(), (QStringList{"b", "a"}));
        EXPECT_EQ(controller->selectedId(), u"b");
        EXPECT_EQ(controller->error(), std::nullopt);
    }
}

TEST_F(CustomerConversationsControllerTest, FailuresSayWhichStepFailedAndKeepWhatWasThere)
{
    seed(Json::array({conversation("a", 1), conversation("b", 2)}));
    run(controller->refresh());
    // The second refresh fails after a good one: the error is set, while the list and selection
    // from the first stay.
    inject("list", {.status = 500});
    run(controller->refresh());
    EXPECT_EQ(controller->error(), CustomerConversationsController::listFailedText);
    EXPECT_FALSE(controller->loading());
    EXPECT_EQ(listedIds(), (QStringList{"b", "a"}));
    EXPECT_EQ(controller->selectedId(), u"b");

    // The selection moves to "a" although its read fails, so selectedId is set while selected is
    // empty. Code using the controller has to handle that pair.
    inject("read", {.status = 500});
    run(controller->select(QStringLiteral("a")));
    EXPECT_EQ(controller->error(), CustomerConversationsController::conversationFailedText);
    EXPECT_EQ(controller->selectedId(), u"a");
    EXPECT_EQ(controller->selected(), std::nullopt);
    EXPECT_FALSE(controller->loadingConversation());

    const int lists = received("list");
    inject("pin", {.status = 500});
    // The failed change returns false, replaces the earlier error text and releases busy, so
    // another change can follow.
    EXPECT_FALSE(run(controller->pin(QStringLiteral("a"), true)));
    EXPECT_EQ(controller->error(), CustomerConversationsController::saveFailedText);
    EXPECT_FALSE(controller->busy());
    EXPECT_EQ(received("list"), lists) << "a failed change is not followed by a refresh";
}

TEST_F(CustomerConversationsControllerTest, ASelectionDuringARefreshIsKept)
{
    seed(Json::array({conversation("a", 1), conversation("b", 2)}));
    inject("list", {.delay = 100ms});
    auto refreshing = start(controller->refresh());
    // Selects "a" while the controller has no list yet, so a selection does not depend on the id
    // being listed.
    run(controller->select(QStringLiteral("a")));
    tick(100ms);
    ASSERT_TRUE(refreshing->done);
    EXPECT_EQ(listedIds(), (QStringList{"b", "a"}));
    // Without the selection the fallback would have been "b", which is newer and sorts first.
    EXPECT_EQ(controller->selectedId(), u"a");
    EXPECT_EQ(controller->selected()->id, u"a");
    EXPECT_EQ(received("read"), 1) << "the refresh loaded nothing of its own";
}

TEST_F(CustomerConversationsControllerTest, DeletingTheShownConversationWhileItLoadsShowsTheFallback)
{
    seed(Json::array({conversation("a", 1), conversation("b", 2)}));
    run(controller->refresh());
    // Drafts are kept by conversation id. Two are stored to show that a delete removes its own and
    // leaves the other.
    controller->drafts().insert(QStringLiteral("a"), QStringLiteral("보내지 않은 글"));
    controller->drafts().insert(QStringLiteral("b"), QStringLiteral("남는 글"));
    inject("read", {.delay = 100ms});
    auto loading = start(controller->select(QStringLiteral("a")));
    EXPECT_TRUE(controller->loadingConversation());
    // The refresh after the delete is held past the late read, so nothing else drops that read.
    inject("list", {.delay = 200ms});
    auto deleting = start(controller->deleteConversation(QStringLiteral("a")));
    // Selection and draft are already gone while the refresh is still held back.
    EXPECT_EQ(controller->selectedId(), std::nullopt);
    EXPECT_EQ(controller->drafts().keys(), QStringList{"b"});
    // At 100 ms the read of "a" arrives, with the list answer still 100 ms away. It must neither
    // bring "a" back nor set an error.
    tick(100ms);
    ASSERT_TRUE(loading->done);
    EXPECT_EQ(controller->selectedId(), std::nullopt);
    EXPECT_EQ(controller->error(), std::nullopt) << "the late read of the deleted conversation was dropped";
    // At 200 ms the list arrives without "a", and only now does the controller select and load "b"
    // as the fallback.
    tick(100ms);
    ASSERT_TRUE(deleting->done);
    EXPECT_EQ(deleting->value, true);
    EXPECT_EQ(listedIds(), QStringList{"b"});
    EXPECT_EQ(controller->selectedId(), u"b");
    ASSERT_TRUE(controller->selected());
    EXPECT_EQ(controller->selected()->id, u"b");
    EXPECT_EQ(controller->error(), std::nullopt);
    EXPECT_FALSE(controller->loadingConversation());
}

TEST_F(CustomerConversationsControllerTest, ACreateIsRetriedWithItsIdAndTheNextGetsANewOne)
{
    run(controller->refresh());
    inject("create", {.status = 500});
    EXPECT_FALSE(run(controller->create()));
    EXPECT_EQ(controller->error(), CustomerConversationsController::saveFailedText);
    EXPECT_TRUE(run(controller->create()));
    EXPECT_TRUE(run(controller->create()));
    // Three requests in order: the failed create, its retry and a separate create. Reusing the id
    // for the retry lets the service recognise the same conversation.
    const QStringList ids = createdIds();
    ASSERT_EQ(ids.size(), 3);
    EXPECT_EQ(ids[0].size(), 16);
    EXPECT_EQ(ids[1], ids[0]);
    EXPECT_NE(ids[2], ids[1]);
    EXPECT_EQ(controller->selectedId(), ids[2]);
    // Three requests but two conversations, as the failed one added nothing.
    EXPECT_EQ(controller->conversations().size(), 2);
    EXPECT_EQ(controller->error(), std::nullopt);
}

TEST_F(CustomerConversationsControllerTest, ChangesRunOneAtATimeAndKeepBusyThroughTheirRefresh)
{
    seed(Json::array({conversation("a", 1), conversation("b", 2)}));
    run(controller->refresh());
    // Holds the list request that follows the pin, which keeps the pin task unfinished until the
    // tick.
    inject("list", {.delay = 100ms});
    auto pinning = start(controller->pin(QStringLiteral("a"), true));
    EXPECT_TRUE(controller->busy()) << "the refresh after the change still runs";
    // Taken while the pin is busy. The refused rename must return false at once, send no request
    // and emit no change signal.
    const int before = notifications;
    auto refused = start(controller->rename(QStringLiteral("b"), QStringLiteral("새 이름")));
    ASSERT_TRUE(refused->done);
    EXPECT_EQ(refused->value, false);
    EXPECT_EQ(notifications, before);
    EXPECT_EQ(received("rename"), 0);
    tick(100ms);
    ASSERT_TRUE(pinning->done);
    EXPECT_EQ(pinning->value, true);
    EXPECT_FALSE(controller->busy());
    // "a" is older than "b" but now pinned, so the order is turned round.
    EXPECT_EQ(listedIds(), (QStringList{"a", "b"}));

    const int lists = received("list");
    EXPECT_TRUE(run(controller->rename(QStringLiteral("b"), QStringLiteral("  새 이름 "))));
    EXPECT_EQ(received("list"), lists + 1);
    const QList<fake_service::LoggedRequest> log = fake->requests();
    // The refused rename sent nothing, so the first match in the log is the rename just made.
    const auto renamed = std::find_if(log.cbegin(), log.cend(),
                                      [](const fake_service::LoggedRequest& r) { return r.path == u"/customerConversation/rename"; });
    // Compares the whole body, so an extra field would fail as well as a title sent with its outer
    // spaces.
    EXPECT_EQ(renamed->body, dumpJson(Json{{"projectId", "app-1"}, {"id", "b"}, {"title", "새 이름"}}));
    EXPECT_EQ(controller->conversations()[1].title, u"새 이름");
}

TEST_F(CustomerConversationsControllerTest, NothingIsAnnouncedOrAppliedAfterDispose)
{
    seed(Json::array({conversation("a", 1)}));
    inject("list", {.delay = 100ms});
    auto refreshing = start(controller->refresh());
    // Taken before dispose, so a signal sent by dispose itself would be counted too.
    const int before = notifications;
    controller->dispose();
    tick(100ms);
    ASSERT_TRUE(refreshing->done);
    // The request had gone out before dispose. Its answer is dropped, so the list stays empty and
    // loading stays true for good.
    EXPECT_EQ(received("list"), 1);
    EXPECT_TRUE(controller->conversations().isEmpty());
    EXPECT_TRUE(controller->loading());
    // After dispose a create returns false without a request, while a selection still sends its
    // read but does not keep the result.
    EXPECT_FALSE(run(controller->create()));
    run(controller->select(QStringLiteral("a")));
    EXPECT_EQ(received("read"), 1) << "a selection still asks";
    EXPECT_EQ(controller->selected(), std::nullopt);
    EXPECT_EQ(received("create"), 0);
    EXPECT_EQ(notifications, before);
}

} // namespace
} // namespace varnel::customer_app::testing
