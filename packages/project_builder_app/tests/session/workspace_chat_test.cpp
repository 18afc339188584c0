#include "project_builder_app/session/builder_session_store.h"
#include "project_builder_app/tests/session/memory_session_rows.h"
#include "project_builder_app/session/workspace_chat_view.h"

#include "base/failures.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace varnel::project_builder_app {
namespace {

using testing::MemorySessionRows;

Json storedRow(const char* id, const char* project, bool active = false)
{
    Json row{{"version", 1}, {"id", id}, {"project", project}, {"createdAt", "2026-01-02T03:04:05.000"},
             {"builder", nullptr}, {"chat", nullptr}};
    if (active)
        row["active"] = true;
    return row;
}

TEST(WorkspaceChatSessions, ActiveForReturnsTheStoredActiveSessionWithoutWriting)
{
    auto rows = std::make_shared<MemorySessionRows>();
    rows->rows = {storedRow("a", "/p"), storedRow("b", "/p", true)};
    BuilderSessionStore store({}, nullptr, rows);
    EXPECT_EQ(store.activeFor(QStringLiteral("/p")).id(), u"b");
    EXPECT_TRUE(rows->written.isEmpty());
    EXPECT_TRUE(rows->activations.isEmpty());
    EXPECT_EQ(store.revision(), 0);
}

TEST(WorkspaceChatSessions, ActiveForStartsAndActivatesASessionWhenThereIsNone)
{
    struct Case {
        const char* name;
        QList<Json> rows;
    };
    // A project without sessions, and one with sessions but none active.
    const Case cases[] = {
        {"no sessions", {storedRow("x", "/other", true)}},
        {"none active", {storedRow("a", "/p")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rows = std::make_shared<MemorySessionRows>();
        rows->rows = c.rows;
        BuilderSessionStore store({}, nullptr, rows);
        const int before = int(store.sessionsFor(QStringLiteral("/p")).size());
        int revisions = 0;
        QObject::connect(&store, &BuilderSessionStore::revisionChanged, [&] { ++revisions; });
        const BuilderSession session = store.activeFor(QStringLiteral("/p"));
        EXPECT_FALSE(session.id().isEmpty());
        EXPECT_EQ(session.workspaceTitle(), std::nullopt);
        const QList<BuilderSession> sessions = store.sessionsFor(QStringLiteral("/p"));
        ASSERT_EQ(sessions.size(), before + 1);
        EXPECT_EQ(sessions.last().id(), session.id());
        EXPECT_EQ(store.activeIdFor(QStringLiteral("/p")), session.id());
        ASSERT_EQ(rows->written.size(), 1);
        EXPECT_EQ(rows->written[0]["id"], toStd(session.id()));
        EXPECT_EQ(rows->written[0]["project"], "/p");
        EXPECT_EQ(rows->activations, QStringList{QStringLiteral("/p=") + session.id()});
        EXPECT_EQ(revisions, 1);
        // Asked again, the same session comes back and nothing more is written.
        EXPECT_EQ(store.activeFor(QStringLiteral("/p")).id(), session.id());
        EXPECT_EQ(rows->written.size(), 1);
    }
}

TEST(WorkspaceChatSessions, StartNewAddsADistinctActiveSessionEachTime)
{
    auto rows = std::make_shared<MemorySessionRows>();
    rows->rows = {storedRow("a", "/p", true)};
    BuilderSessionStore store({}, nullptr, rows);
    const BuilderSession first = store.startNew(QStringLiteral("/p"));
    const BuilderSession second = store.startNew(QStringLiteral("/p"));
    EXPECT_NE(first.id(), second.id());
    const QList<BuilderSession> sessions = store.sessionsFor(QStringLiteral("/p"));
    ASSERT_EQ(sessions.size(), 3);
    EXPECT_EQ(sessions[1].id(), first.id());
    EXPECT_EQ(sessions[2].id(), second.id());
    EXPECT_EQ(store.activeIdFor(QStringLiteral("/p")), second.id());
    // The written row passes the check every stored row meets at start-up.
    ASSERT_EQ(rows->written.size(), 2);
    EXPECT_NO_THROW(BuilderSessionStore::validateRow(rows->written[1]));
    EXPECT_EQ(rows->written[1]["builder"], BuilderSession::defaultBuilder());
}

TEST(WorkspaceChatSessions, AFailedWriteKeepsTheNewSessionAndReportsTheSaveError)
{
    auto rows = std::make_shared<MemorySessionRows>();
    BuilderSessionStore store({}, nullptr, rows);
    rows->failWrites = true;
    const BuilderSession session = store.startNew(QStringLiteral("/p"));
    EXPECT_EQ(store.saveError(), BuilderSessionStore::saveFailureText);
    EXPECT_EQ(store.activeIdFor(QStringLiteral("/p")), session.id());
    rows->failWrites = false;
    store.retrySave();
    EXPECT_EQ(store.saveError(), std::nullopt);
    ASSERT_EQ(rows->written.size(), 1);
    EXPECT_EQ(rows->written[0]["id"], toStd(session.id()));
    EXPECT_EQ(rows->activations, QStringList{QStringLiteral("/p=") + session.id()});
}

TEST(WorkspaceChatSessions, ADisposedStoreRefusesToStartOrFindSessions)
{
    auto rows = std::make_shared<MemorySessionRows>();
    rows->rows = {storedRow("a", "/p", true)};
    BuilderSessionStore store({}, nullptr, rows);
    const BuilderSession session = store.activeFor(QStringLiteral("/p"));
    store.dispose();
    EXPECT_THROW(store.activeFor(QStringLiteral("/p")), StateError);
    EXPECT_THROW(store.startNew(QStringLiteral("/p")), StateError);
    EXPECT_THROW(store.workspaceChatFor(session, nullptr), StateError);
    EXPECT_TRUE(rows->written.isEmpty());
}

TEST(WorkspaceChatSessions, EachSessionHasOneChatUntilDisposal)
{
    auto rows = std::make_shared<MemorySessionRows>();
    rows->rows = {storedRow("a", "/p", true), storedRow("b", "/p")};
    BuilderSessionStore store({}, nullptr, rows);
    const QList<BuilderSession> sessions = store.sessionsFor(QStringLiteral("/p"));
    WorkspaceChatController* chat = store.workspaceChatFor(sessions[0], nullptr);
    EXPECT_EQ(store.workspaceChatFor(sessions[0], nullptr), chat);
    EXPECT_NE(store.workspaceChatFor(sessions[1], nullptr), chat);
    EXPECT_EQ(chat->sessionId(), u"a");
    EXPECT_EQ(chat->project(), u"/p");
    QPointer<WorkspaceChatController> watched(chat);
    store.dispose();
    EXPECT_TRUE(watched.isNull());
}

TEST(WorkspaceChatSessions, TheViewIsKeyedBySessionAndAsksItsReadinessCheck)
{
    auto rows = std::make_shared<MemorySessionRows>();
    rows->rows = {storedRow("a", "/p", true)};
    BuilderSessionStore store({}, nullptr, rows);
    bool ready = true;
    WorkspaceChatView view(store.workspaceChatFor(store.activeFor(QStringLiteral("/p")), nullptr), QStringLiteral("/p"),
                           [&] { return ready; });
    EXPECT_EQ(view.key(), u"workspace-chat-a");
    EXPECT_EQ(view.projectPath(), u"/p");
    EXPECT_TRUE(view.canApplyEdits());
    ready = false;
    EXPECT_FALSE(view.canApplyEdits());
    ready = true;
    // The chat goes with the store; a view left over must not apply edits any more.
    store.dispose();
    EXPECT_FALSE(view.canApplyEdits());
    EXPECT_FALSE(WorkspaceChatView(nullptr, QStringLiteral("/p"), {}).canApplyEdits());
}

} // namespace
} // namespace varnel::project_builder_app
