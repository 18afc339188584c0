/*
 * Checks how a BuilderSessionStore finds, starts, saves and disposes of the chat sessions of a
 * project, and how a WorkspaceChatView behaves over one of those chats. A test puts its rows into
 * a MemorySessionRows before it constructs the store, then keeps its own pointer to them, so that
 * the store's answers can be compared with the rows and activations that reached storage. The
 * tests run no event loop of their own: an effect they check has to be there when the store's call
 * returns.
 */
#include "project_builder_app/session/builder_session_store.h"
#include "project_builder_app/tests/session/memory_session_rows.h"
#include "project_builder_app/session/workspace_chat_view.h"

#include "base/failures.h"

#include <QPointer>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace varnel::project_builder_app {
namespace {

using testing::MemorySessionRows;

// Builds a session row without builder settings or chat. The "active" key is left out rather than
// set to false, so tests using the default cover rows that lack it.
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
    // A lookup that finds its session changes nothing, so the revision must stay where it started.
    EXPECT_EQ(store.revision(), 0);
}

TEST(WorkspaceChatSessions, ActiveForStartsStoresAndActivatesASessionForAProjectWithoutOne)
{
    auto rows = std::make_shared<MemorySessionRows>();
    // The only active row belongs to another project: being active counts per project, so "/p"
    // still has no session.
    rows->rows = {storedRow("x", "/other", true)};
    BuilderSessionStore store({}, nullptr, rows);
    int revisions = 0;
    QObject::connect(&store, &BuilderSessionStore::revisionChanged, [&] { ++revisions; });
    const BuilderSession session = store.activeFor(QStringLiteral("/p"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(session.id()).hasMatch()) << session.id().toStdString();
    EXPECT_EQ(session.workspaceTitle(), std::nullopt);
    // The list for "/p" holds just the new session, which shows that "x" of "/other" does not leak
    // into it.
    const QList<BuilderSession> sessions = store.sessionsFor(QStringLiteral("/p"));
    ASSERT_EQ(sessions.size(), 1);
    EXPECT_EQ(sessions[0].id(), session.id());
    EXPECT_EQ(store.activeIdFor(QStringLiteral("/p")), session.id());
    ASSERT_EQ(rows->written.size(), 1);
    EXPECT_EQ(rows->written[0]["id"], toStd(session.id()));
    EXPECT_EQ(rows->written[0]["project"], "/p");
    // validateRow throws on a row it does not accept, so what the store writes has to pass the
    // store's own check.
    EXPECT_NO_THROW(BuilderSessionStore::validateRow(rows->written[0]));
    EXPECT_EQ(rows->written[0]["builder"], BuilderSession::defaultBuilder());
    // An activation is recorded as project, equals sign and session id; the single entry shows
    // that starting the session activated it once.
    EXPECT_EQ(rows->activations, QStringList{QStringLiteral("/p=") + session.id()});
    // Made while a view reads the list, so it does not ask for another rebuild.
    EXPECT_EQ(revisions, 0);
    // Asked again, the same session comes back and nothing more is written.
    EXPECT_EQ(store.activeFor(QStringLiteral("/p")).id(), session.id());
    EXPECT_EQ(rows->written.size(), 1);
    EXPECT_NE(store.startNew(QStringLiteral("/q")).id(), session.id());
}

TEST(WorkspaceChatSessions, WithoutARecordedActiveSessionTheLastOneIsActive)
{
    auto rows = std::make_shared<MemorySessionRows>();
    rows->rows = {storedRow("a", "/p"), storedRow("b", "/p"), storedRow("c", "/p", true)};
    // Row "c" keeps its active flag but moves to "/q" before the store is built. That leaves "/p"
    // with "a" and "b", neither flagged, and "b" wins as the later one.
    rows->rows[2]["project"] = "/q";
    BuilderSessionStore store({}, nullptr, rows);
    EXPECT_EQ(store.activeFor(QStringLiteral("/p")).id(), u"b");
    EXPECT_TRUE(rows->written.isEmpty());
    EXPECT_TRUE(rows->activations.isEmpty());
}

TEST(WorkspaceChatSessions, StartNewKeepsAnEmptyActiveSessionAndOtherwiseAddsOne)
{
    auto rows = std::make_shared<MemorySessionRows>();
    rows->rows = {storedRow("a", "/p", true)};
    BuilderSessionStore store({}, nullptr, rows);
    int revisions = 0;
    QObject::connect(&store, &BuilderSessionStore::revisionChanged, [&] { ++revisions; });
    // Session "a" has a null chat and so counts as empty: asking for a new session gives it back
    // instead of piling up unused ones.
    EXPECT_EQ(store.startNew(QStringLiteral("/p")).id(), u"a");
    EXPECT_TRUE(rows->written.isEmpty());

    // A draft of one space is not empty.
    store.workspaceChatFor(store.activeFor(QStringLiteral("/p")), nullptr)->setDraft(QStringLiteral(" "));
    // Taken after setDraft, so a revision caused by the draft itself is not counted as one from
    // startNew.
    const int before = revisions;
    const BuilderSession first = store.startNew(QStringLiteral("/p"));
    EXPECT_NE(first.id(), u"a");
    // Unlike activeFor, which starts a session silently, startNew announces the one it adds,
    // exactly once.
    EXPECT_EQ(revisions, before + 1);
    // The session just added is still empty, so a second request returns it and the list below
    // stays at two.
    EXPECT_EQ(store.startNew(QStringLiteral("/p")).id(), first.id());
    const QList<BuilderSession> sessions = store.sessionsFor(QStringLiteral("/p"));
    ASSERT_EQ(sessions.size(), 2);
    EXPECT_EQ(sessions[1].id(), first.id());
    EXPECT_EQ(store.activeIdFor(QStringLiteral("/p")), first.id());
}

TEST(WorkspaceChatSessions, AFailedWriteKeepsTheNewSessionAndReportsTheSaveError)
{
    auto rows = std::make_shared<MemorySessionRows>();
    BuilderSessionStore store({}, nullptr, rows);
    // Writes fail from here on, before the session exists, so its first save is the one that
    // fails.
    rows->failWrites = true;
    const BuilderSession session = store.startNew(QStringLiteral("/p"));
    EXPECT_EQ(store.saveError(), BuilderSessionStore::saveFailureText);
    EXPECT_EQ(store.activeIdFor(QStringLiteral("/p")), session.id());
    rows->failWrites = false;
    store.retrySave();
    EXPECT_EQ(store.saveError(), std::nullopt);
    // One row and one activation after the retry: the failed attempt left no record, and retrySave
    // carries out both the write and the activation.
    ASSERT_EQ(rows->written.size(), 1);
    EXPECT_EQ(rows->written[0]["id"], toStd(session.id()));
    EXPECT_EQ(rows->activations, QStringList{QStringLiteral("/p=") + session.id()});
}

TEST(WorkspaceChatSessions, ADisposedStoreRefusesToStartOrFindSessions)
{
    auto rows = std::make_shared<MemorySessionRows>();
    rows->rows = {storedRow("a", "/p", true)};
    BuilderSessionStore store({}, nullptr, rows);
    // Fetched while the store still works, because workspaceChatFor needs a session and activeFor
    // throws after disposal.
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
    // A QPointer turns null when its object is destroyed, so the end of the chat can be checked
    // without touching the raw pointer, which dangles after disposal.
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
    // The check captures `ready` by reference, so the view has to ask it on each call: a result
    // remembered from construction would miss the changes below.
    WorkspaceChatView view(store.workspaceChatFor(store.activeFor(QStringLiteral("/p")), nullptr), QStringLiteral("/p"),
                           [&] { return ready; });
    EXPECT_EQ(view.key(), u"workspace-chat-a");
    EXPECT_EQ(view.projectPath(), u"/p");
    EXPECT_TRUE(view.canApplyEdits());
    ready = false;
    EXPECT_FALSE(view.canApplyEdits());
    // Set back to true so that the refusal after disposal can come only from the missing chat.
    ready = true;
    // The chat goes with the store; a view left over must not apply edits any more.
    store.dispose();
    EXPECT_FALSE(view.canApplyEdits());
    // With neither a chat nor a check the answer is still a plain false, not a failure.
    EXPECT_FALSE(WorkspaceChatView(nullptr, QStringLiteral("/p"), {}).canApplyEdits());
}

} // namespace
} // namespace varnel::project_builder_app
