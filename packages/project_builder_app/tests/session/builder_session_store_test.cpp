/*
 * Checks the session store without opening a chat: which stored rows it accepts, how rows become
 * sessions listed per project, and what happens when writing fails. A store reads its rows while
 * it is constructed, so each test fills MemorySessionRows first and builds the store afterwards. A
 * failed write does not throw at the caller but sets saveError, which stays until a retry
 * succeeds.
 */
#include "project_builder_app/session/builder_session_store.h"
#include "project_builder_app/tests/session/memory_session_rows.h"

#include "base/failures.h"

#include <gtest/gtest.h>

namespace varnel::project_builder_app {
namespace {

using testing::MemorySessionRows;

// A row that validateRow accepts, with builder and chat null. Tests start from it and change
// single fields.
Json validSessionRow(const char* id, const char* project)
{
    return Json{{"version", 1}, {"id", id}, {"project", project}, {"createdAt", "2026-01-02T03:04:05.000"},
                {"builder", nullptr}, {"chat", nullptr}};
}

TEST(BuilderSessionStore, ValidateRowRefusesEachBrokenField)
{
    // Each case replaces one field of a fresh valid row, so a refusal can only come from that
    // field. A null message accepts whatever text the FormatError carries.
    struct Case {
        const char* key;
        Json value;
        const char* message;
    };
    const Case cases[] = {
        {"version", 2, "Unknown session version"},
        {"id", 5, "Invalid local session"},
        {"project", nullptr, "Invalid local session"},
        {"createdAt", "not a date", nullptr},
        {"createdAt", 1, "Invalid local session"},
        {"builder", Json::array(), "Invalid local session"},
        {"chat", "text", "Invalid local chat"},
        {"chat", Json::array(), "Invalid local chat"},
        // The chat's own check speaks for it.
        {"chat", Json{{"draft", ""}, {"phase", "idle"}, {"turns", Json::array({Json{{"prompt", "p"}}})}}, "Invalid local turn"},
    };
    // If the unchanged row were refused, the cases below would pass for the wrong reason.
    EXPECT_NO_THROW(BuilderSessionStore::validateRow(validSessionRow("s", "/p")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Json row = validSessionRow("s", "/p");
        row[c.key] = c.value;
        try {
            BuilderSessionStore::validateRow(row);
            // Reached only when nothing was thrown. The failure is recorded and the loop goes on;
            // an exception other than FormatError is not caught here and fails the test.
            ADD_FAILURE() << "accepted";
        } catch (const FormatError& error) {
            if (c.message) {
                EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
            }
        }
    }
}

TEST(BuilderSessionStore, ReadsSessionsPerProjectWithTheirTitlesAndStatus)
{
    auto rows = std::make_shared<MemorySessionRows>();
    Json first = validSessionRow("a", "/p");
    first["chat"] = Json{{"draft", ""},
                         {"phase", "applied"},
                         {"error", nullptr},
                         {"turns", Json::array({Json{{"prompt", "로그인 화면"}, {"reply", ""}, {"undone", false}}})}};
    // This chat has a draft but no turns, so its title is the draft behind a prefix, while the
    // first chat takes its title from its prompt. The row without a chat has neither title nor
    // status.
    Json second = validSessionRow("b", "/p");
    second["chat"] = Json{{"draft", "초안"}, {"phase", "failed"}, {"turns", Json::array()}};
    second["active"] = true;
    rows->rows = {first, second, validSessionRow("c", "/q")};
    BuilderSessionStore store({}, nullptr, rows);
    const QList<BuilderSession> sessions = store.sessionsFor(QStringLiteral("/p"));
    ASSERT_EQ(sessions.size(), 2);
    EXPECT_EQ(sessions[0].workspaceTitle(), u"로그인 화면");
    EXPECT_EQ(sessions[0].workspaceStatus(), u"반영됨");
    EXPECT_EQ(sessions[1].workspaceTitle(), u"작성 중: 초안");
    EXPECT_EQ(sessions[1].workspaceStatus(), u"멈춤");
    EXPECT_EQ(store.sessionsFor(QStringLiteral("/q"))[0].workspaceTitle(), std::nullopt);
    EXPECT_EQ(store.sessionsFor(QStringLiteral("/q"))[0].workspaceStatus(), std::nullopt);
    // The row marked active wins, although "a" comes first.
    EXPECT_EQ(store.activeIdFor(QStringLiteral("/p")), u"b");
}

TEST(BuilderSessionStore, AFailedWriteSetsTheSaveErrorUntilARetrySucceedsAndDisposeClosesOnce)
{
    auto rows = std::make_shared<MemorySessionRows>();
    rows->rows = {validSessionRow("a", "/p")};
    BuilderSessionStore store({}, nullptr, rows);
    rows->failWrites = true;
    store.activate(QStringLiteral("/p"), QStringLiteral("a"));
    EXPECT_EQ(store.saveError(), BuilderSessionStore::saveFailureText);
    // The revision goes up even though the write failed.
    EXPECT_EQ(store.revision(), 1);
    rows->failWrites = false;
    store.retrySave();
    EXPECT_EQ(store.saveError(), std::nullopt);
    // The retry sends the whole row as well as the activation, and the row keeps the creation time
    // it was read with.
    ASSERT_EQ(rows->written.size(), 1);
    EXPECT_EQ(rows->written[0]["id"], "a");
    EXPECT_EQ(rows->written[0]["createdAt"], "2026-01-02T03:04:05.000");
    EXPECT_EQ(rows->activations, QStringList{QStringLiteral("/p=a")});
    store.dispose();
    store.dispose();
    EXPECT_EQ(rows->closes, 1);
}

TEST(BuilderSessionStore, ARowFailingValidationFailsTheConstruction)
{
    auto rows = std::make_shared<MemorySessionRows>();
    Json bad = validSessionRow("a", "/p");
    bad["version"] = 0;
    rows->rows = {bad};
    // The exception leaves the constructor, so no store exists that holds only some of the rows.
    EXPECT_THROW(BuilderSessionStore({}, nullptr, rows), FormatError);
}

} // namespace
} // namespace varnel::project_builder_app
