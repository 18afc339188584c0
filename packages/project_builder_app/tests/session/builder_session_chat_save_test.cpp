/*
 * Checks when the session store writes a chat: at once when a send changes its phase, after a
 * timer while a draft is being typed, and on disposal for a draft still pending. ChatSaveTest
 * joins a store to rows kept in memory and to a timer fired by hand, so nothing waits on a clock
 * or touches a disk. Each test takes a chat from the store, changes it through its controller, and
 * mostly reads the outcome from the rows' written list.
 */
#include "project_builder_app/session/builder_session_store.h"
#include "project_builder_app/tests/session/memory_session_rows.h"

#include "base/testing/run_task.h"

#include <gtest/gtest.h>

namespace varnel::project_builder_app {
namespace {

using testing::MemorySessionRows;
using varnel::testing::runTask;

// Fires only when the test says so.
class ManualTimer final : public DraftSaveTimer {
public:
    // Replaces a callback still waiting and counts the call, so the count shows whether the store
    // restarts a timer that is already running.
    void start(std::function<void()> fire) override
    {
        fire_ = std::move(fire);
        ++starts;
    }
    void stop() override { fire_ = {}; }
    bool isActive() const override { return bool(fire_); }
    // The callback is moved out before it runs. Inside it isActive is already false, it may call
    // start again without losing the new callback, and a second fire without a start does nothing.
    void fire()
    {
        if (std::function<void()> fire = std::exchange(fire_, {}))
            fire();
    }
    int starts = 0;

private:
    // Empty means stopped; isActive reads nothing else.
    std::function<void()> fire_;
};

// Holds both a finished turn and a draft, which lets a test tell which one gives the title: the
// turn's prompt does.
Json storedChat()
{
    return Json{{"draft", "고치는 중"},
                {"phase", "applied"},
                {"error", nullptr},
                {"turns", Json::array({Json{{"prompt", "버튼을 파랗게"}, {"reply", "바꿨어요"}, {"undone", false}, {"feedback", nullptr},
                                            {"edit", Json{{"directory", "/d"}, {"before", {{"a", "1"}}}, {"after", {{"a", "2"}}}}}}})}};
}

// The row is marked active, so activeFor finds it for "/p". That key is only read: the rows the
// store writes do not contain it.
std::shared_ptr<MemorySessionRows> oneStoredSession()
{
    auto rows = std::make_shared<MemorySessionRows>();
    rows->rows = {Json{{"version", 1},
                           {"id", "s"},
                           {"project", "/p"},
                           {"createdAt", "2026-01-02T03:04:05.000"},
                           {"builder", nullptr},
                           {"chat", storedChat()},
                           {"active", true}}};
    return rows;
}

class ChatSaveTest : public ::testing::Test {
protected:
    WorkspaceChatController* open() { return store.workspaceChatFor(store.activeFor(QStringLiteral("/p")), nullptr); }
    // Needs each written row to hold a chat whose draft is a string; get throws on anything else.
    QStringList writtenDrafts() const
    {
        QStringList drafts;
        for (const Json& row : rows->written)
            drafts.append(fromStd(row["chat"]["draft"].get<std::string>()));
        return drafts;
    }

    std::shared_ptr<MemorySessionRows> rows = oneStoredSession();
    // The store owns the timer, and this pointer is only for firing it. A test still fires it
    // after dispose, so dispose has to keep the timer alive. Members are built in declaration
    // order, so rows and timer must stay above store.
    ManualTimer* timer = new ManualTimer;
    BuilderSessionStore store{{}, nullptr, rows, std::unique_ptr<DraftSaveTimer>(timer)};
};

TEST_F(ChatSaveTest, AStoredChatListsBeforeItOpensAndTheChatTakesOverItsRow)
{
    const BuilderSession session = store.activeFor(QStringLiteral("/p"));
    EXPECT_EQ(session.workspaceTitle(), u"버튼을 파랗게");
    EXPECT_EQ(session.workspaceStatus(), u"반영됨");

    WorkspaceChatController* chat = open();
    EXPECT_EQ(store.workspaceChatFor(session, nullptr), chat);
    EXPECT_FALSE(session.chat());
    EXPECT_EQ(chat->turns().size(), 1);
    EXPECT_EQ(chat->draft(), u"고치는 중");
    EXPECT_EQ(session.workspaceTitle(), u"버튼을 파랗게");

    int revisions = 0;
    QObject::connect(&store, &BuilderSessionStore::revisionChanged, [&] { ++revisions; });
    // There is no feedback yet, so clearing it or adding an empty list changes nothing and must
    // not cause a write.
    chat->clearFeedback();
    chat->addFeedback({}, std::nullopt);
    EXPECT_TRUE(rows->written.isEmpty());
    runTask(chat->send(project_builder::BuilderRequest{QStringLiteral("다시"), QStringLiteral("/p"), {}, std::nullopt, false}, {}));
    // Preparing, then failed: each change is one row and one revision.
    ASSERT_EQ(rows->written.size(), 2);
    EXPECT_EQ(revisions, 2);
    const Json& row = rows->written.last();
    std::vector<std::string> keys;
    for (const auto& item : row.items())
        keys.push_back(item.key());
    // The keys are compared in written order, not sorted.
    EXPECT_EQ(keys, (std::vector<std::string>{"version", "id", "project", "createdAt", "builder", "chat"}));
    EXPECT_EQ(row["chat"], chat->snapshot());
    EXPECT_EQ(row["chat"]["turns"].size(), 2u);
    EXPECT_EQ(session.workspaceStatus(), u"멈춤");
    // A row that failed this check would make the next store built from it throw.
    EXPECT_NO_THROW(BuilderSessionStore::validateRow(row));
}

TEST_F(ChatSaveTest, ADraftOnlyChatIsBeingWritten)
{
    const BuilderSession session = store.startNew(QStringLiteral("/p"));
    WorkspaceChatController* chat = store.workspaceChatFor(session, nullptr);
    // With neither a turn nor a draft there is no title at all, rather than an empty one.
    EXPECT_EQ(session.workspaceTitle(), std::nullopt);
    chat->setDraft(QStringLiteral("로그인"));
    EXPECT_EQ(session.workspaceTitle(), u"작성 중: 로그인");
    EXPECT_EQ(session.workspaceStatus(), u"작성 중");
}

TEST_F(ChatSaveTest, KeystrokesAreWrittenOnceWhenTheTimerFires)
{
    WorkspaceChatController* chat = open();
    int revisions = 0;
    QObject::connect(&store, &BuilderSessionStore::revisionChanged, [&] { ++revisions; });
    // The first of the ten drafts starts the timer and the other nine find it running.
    for (int i = 1; i <= 10; ++i)
        chat->setDraft(QString(i, u'가'));
    EXPECT_TRUE(rows->written.isEmpty());
    EXPECT_EQ(timer->starts, 1);
    // Listing views still follow every keystroke.
    EXPECT_EQ(revisions, 10);
    timer->fire();
    // The callback was handed over at the first keystroke yet writes all ten characters, so the
    // draft is read when the timer fires.
    EXPECT_EQ(writtenDrafts(), QStringList{QString(10, u'가')});
    timer->fire();
    EXPECT_EQ(rows->written.size(), 1);
}

TEST_F(ChatSaveTest, APendingDraftIsWrittenBeforeTheNextChangeAndOnDisposal)
{
    WorkspaceChatController* chat = open();
    chat->setDraft(QStringLiteral("버튼"));
    runTask(chat->send(project_builder::BuilderRequest{QStringLiteral("버튼"), QStringLiteral("/p"), {}, std::nullopt, false}, {}));
    // The row of the send's first change carries the keystroke; the row is whole, so one write is
    // enough.
    ASSERT_EQ(rows->written.size(), 2);
    EXPECT_EQ(rows->written[0]["chat"]["draft"], "버튼");
    EXPECT_EQ(rows->written[0]["chat"]["phase"], "preparing");
    EXPECT_EQ(rows->written[1]["chat"]["phase"], "failed");
    // The send's row already held the draft; a timer left running would write it again.
    EXPECT_FALSE(timer->isActive());

    chat->setDraft(QStringLiteral("마지막"));
    store.dispose();
    EXPECT_EQ(writtenDrafts().last(), u"마지막");
    EXPECT_EQ(rows->closes, 1);
    timer->fire();
    // Two rows came from the send and one from dispose. The late fire adds none.
    EXPECT_EQ(rows->written.size(), 3);
}

TEST_F(ChatSaveTest, ARetryWritesEveryRowIncludingAPendingDraft)
{
    WorkspaceChatController* chat = open();
    rows->failWrites = true;
    chat->clearFeedback();
    chat->addFeedback({}, std::nullopt);
    chat->setDraft(QStringLiteral("a"));
    timer->fire();
    EXPECT_EQ(store.saveError(), BuilderSessionStore::saveFailureText);
    chat->setDraft(QStringLiteral("ab"));
    rows->failWrites = false;
    store.retrySave();
    EXPECT_EQ(store.saveError(), std::nullopt);
    // The failed write threw before it was recorded, so "a" never appears. The retry writes the
    // current draft, sends the activation again and stops the timer that "ab" had started.
    EXPECT_EQ(writtenDrafts(), QStringList{QStringLiteral("ab")});
    EXPECT_EQ(rows->activations, QStringList{QStringLiteral("/p=s")});
    EXPECT_FALSE(timer->isActive());
}

} // namespace
} // namespace varnel::project_builder_app
