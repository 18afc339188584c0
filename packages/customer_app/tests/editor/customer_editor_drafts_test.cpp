/*
 * Checks that the text in an editor's composer stays with the conversation it was typed in. The
 * fixture plays the editor: each changed signal of the conversations controller goes to the draft
 * keeper together with the composer's text, and a returned text is put into the composer and saved
 * again. The tests then refresh, select and delete, and compare the composer, the keeper's
 * conversation id and the draft map, which belongs to the controller and not to the keeper. A
 * keeper must be reset when the controller is replaced.
 */
#include "customer_app/editor/customer_editor_drafts.h"

#include "customer_app/conversations/customer_conversations_controller.h"
#include "customer_app/tests/data/customer_server_service_test_support.h"
#include "customer_app/tests/support/customer_test_apps.h"

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;

// The minute is padded to two digits to keep the timestamp valid: 1 gives 09:01 and 2 gives 09:02.
// It is what makes one conversation newer than another.
Json conversation(const char* id, int minute)
{
    const QString at = QStringLiteral("2026-03-02T09:%1:00.000Z").arg(minute, 2, 10, QLatin1Char('0'));
    return Json{{"id", id}, {"title", id}, {"createdAt", toStd(at)}, {"updatedAt", toStd(at)},
                {"pinned", false}, {"active", false}, {"messages", Json::array()}};
}

// A composer over real conversations of the stand-in: what an editor does with its drafts.
class CustomerEditorDraftsTest : public CustomerServiceFixture {
protected:
    void SetUp() override
    {
        // "b" is newer, so it is the one a first refresh shows.
        fake->putAccount(Json{{"email", "admin@example.test"}, {"plan", "admin"},
                              {"projects", Json::array({customerTestApp("app-1", "예시 앱")})},
                              {"conversations", Json{{"app-1", Json::array({conversation("a", 1), conversation("b", 2)})}}}});
        service = makeService();
        signIn(*service);
        connectConversations();
    }

    // A fresh conversations controller, as the editor makes for a newly shown app.
    void connectConversations()
    {
        // Replacing the controller destroys the former one, and its signal connection goes with
        // it, so the lambda below is not called for it any more.
        conversations = std::make_unique<CustomerConversationsController>(service.get(), QStringLiteral("app-1"));
        // The keeper and the composer start afresh, since a new controller has no selection yet
        // and the tests expect no conversation id before its first one.
        drafts.reset();
        composer.clear();
        QObject::connect(conversations.get(), &CustomerConversationsController::changed, [this] {
            // An empty optional means that the composer stays as it is. An empty string is
            // different: it is a text to show, and it clears the composer.
            if (const std::optional<QString> shown = drafts.follow(conversations.get(), composer))
                type(*shown);
        });
    }

    void TearDown() override
    {
        // The controller was made with a raw pointer to the service, so it goes before the rest of
        // the fixture is taken down.
        conversations.reset();
        CustomerServiceFixture::TearDown();
    }

    // Stands for the customer's typing as well as for text put in by the keeper: both ways the
    // composer and the draft of the followed conversation change together.
    void type(const QString& text)
    {
        composer = text;
        drafts.save(conversations.get(), composer);
    }

    void select(const char* id) { run(conversations->select(QString::fromLatin1(id))); }

    std::unique_ptr<CustomerServerService> service;
    std::unique_ptr<CustomerConversationsController> conversations;
    CustomerEditorDrafts drafts;
    QString composer;
};

TEST_F(CustomerEditorDraftsTest, TextTypedBeforeAnySelectionGoesWithTheFirstShownUnlessItHasADraft)
{
    struct Case {
        const char* name;
        QString earlierDraft;
        QString shown;
    };
    // A null earlierDraft means that no entry is inserted, while the empty but non-null one
    // inserts an entry without text. Both must let the text typed during loading win.
    const QList<Case> cases{{"no draft of its own", QString(), QStringLiteral("로딩 중에 쓴 글")},
                            {"an empty draft is none", QStringLiteral(""), QStringLiteral("로딩 중에 쓴 글")},
                            {"its own draft wins", QStringLiteral("b의 글"), QStringLiteral("b의 글")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new controller, because the first selection after loading happens once
        // per controller.
        connectConversations();
        if (!c.earlierDraft.isNull())
            conversations->drafts().insert(QStringLiteral("b"), c.earlierDraft);
        // The delay holds the list request open for 100 ms, so the typing below falls between the
        // start of loading and the first selection.
        fake->injectNext(QStringLiteral("customerConversation"), QStringLiteral("list"), {.delay = 100ms});
        // Gives the void task a bool result. The task is handed over as a parameter and not
        // captured, because a coroutine keeps its parameters in its frame, while the lambda object
        // is gone at the end of this statement.
        auto refreshing = startTask([](QCoro::Task<void> running) -> QCoro::Task<bool> {
            co_await std::move(running);
            co_return true;
        }(conversations->refresh()));
        settle();
        EXPECT_TRUE(conversations->loading());
        type(QStringLiteral("로딩 중에 쓴 글"));
        EXPECT_EQ(drafts.conversationId(), std::nullopt);
        // A missing entry yields a null string, which Qt treats as equal to an empty one, so this
        // comparison holds for all three cases.
        EXPECT_TRUE(conversations->drafts().value(QStringLiteral("b")) == c.earlierDraft) << "nothing is kept before a selection";
        tick(100ms);
        ASSERT_TRUE(refreshing->done);
        EXPECT_EQ(drafts.conversationId(), u"b");
        EXPECT_EQ(composer, c.shown);
        EXPECT_EQ(conversations->drafts().value(QStringLiteral("b")), c.shown);
    }
}

TEST_F(CustomerEditorDraftsTest, EachConversationGetsBackItsOwnText)
{
    run(conversations->refresh());
    select("a");
    type(QStringLiteral("a에 쓰는 중"));
    select("b");
    EXPECT_EQ(composer, QString()) << "text typed in a does not travel";
    select("a");
    EXPECT_EQ(composer, u"a에 쓰는 중");
    select("b");
    type(QStringLiteral("b에 쓰는 중"));
    // Typing and then emptying must not leave the former text behind, so coming back to b shows
    // nothing, while the draft of a is untouched.
    type(QString());
    select("a");
    select("b");
    EXPECT_EQ(composer, QString()) << "emptying the composer empties the draft";
    EXPECT_EQ(conversations->drafts().value(QStringLiteral("a")), u"a에 쓰는 중");
}

TEST_F(CustomerEditorDraftsTest, DeletingTheShownConversationDropsItsDraftAndShowsTheNextOnes)
{
    run(conversations->refresh());
    select("a");
    type(QStringLiteral("a의 글"));
    select("b");
    type(QStringLiteral("지울 글"));
    // b is the shown one and its text is still in the composer when the selection moves on to a.
    // That text must not be saved back under b, whose entry has to be gone afterwards.
    const auto deleting = startTask(conversations->deleteConversation(QStringLiteral("b")));
    settle();
    ASSERT_TRUE(deleting->done);
    EXPECT_EQ(deleting->value, true);
    EXPECT_EQ(drafts.conversationId(), u"a");
    EXPECT_EQ(composer, u"a의 글");
    EXPECT_FALSE(conversations->drafts().contains(QStringLiteral("b")));
}

// Null stands for an editor without conversations: saving does nothing, and following from none to
// none asks for no change of the composer.
TEST_F(CustomerEditorDraftsTest, NothingIsKeptWithoutConversations)
{
    CustomerEditorDrafts alone;
    alone.save(nullptr, QStringLiteral("글"));
    EXPECT_EQ(alone.follow(nullptr, QStringLiteral("글")), std::nullopt) << "no conversation before, none now";
}

} // namespace
} // namespace varnel::customer_app::testing
