/*
 * Checks how the board's sessions are filtered and then grouped by project. deriveBoard() takes
 * the sessions, a query and the filters, and returns the apps and agents to choose from, the
 * selection that still applies, and the visible sessions. groupVisibleSessions() takes the full
 * list next to the visible one, because its counts cover sessions that the filter hides. The tests
 * share one list of four sessions, and their expected orders follow its order.
 */
#include "renewal_app/sessions/renewal_board_filter.h"

#include "renewal_app/tests/sessions/renewal_session_fixture.h"

#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

using testing::session;

// The path's last part and the id: session 1 of "/w/shop" becomes "shop:1".
QStringList idsOf(const QList<RenewalSession>& sessions)
{
    QStringList ids;
    for (const RenewalSession& s : sessions)
        ids << s.projectPath.section(u'/', -1) + u':' + s.id;
    return ids;
}

QList<RenewalSession> filterFixture()
{
    RenewalSession branched = session("/w/shop", "1", "검토 대기", "Codex", "결제 고치기");
    branched.branch = QStringLiteral("feature/pay");
    branched.worktreePath = QStringLiteral("/wt/pay");
    RenewalSession detailed = session("/w/blog", "2", "반영됨", std::nullopt, "글 목록");
    detailed.detail = QStringLiteral("빌드 오류");
    RenewalSession renamed = session("/w/shop", "3", "완료", "Claude", "로그인");
    renamed.projectName = QStringLiteral("쇼핑몰");
    // This agent is an empty string while the second session's is absent; neither may appear among
    // the agents.
    return {branched, detailed, renamed, session("/w/blog", "4", "취소됨", QStringLiteral(""), "댓글")};
}

TEST(RenewalBoardFilter, DerivesAppsAndAgentsInFirstAppearanceOrder)
{
    const RenewalBoardDerived derived = deriveBoard(filterFixture(), {}, {});
    ASSERT_EQ(derived.apps.size(), 2);
    EXPECT_EQ(derived.apps[0].path, "/w/shop");
    EXPECT_EQ(derived.apps[0].name, "쇼핑몰") << "a later session renames the app in place";
    EXPECT_EQ(derived.apps[1].path, "/w/blog");
    EXPECT_EQ(derived.agents, (QStringList{"Codex", "Claude"})) << "an empty agent is no agent";
    EXPECT_EQ(idsOf(derived.visible).size(), 4);
}

TEST(RenewalBoardFilter, QueryAndFiltersPickTheVisibleSessions)
{
    struct Case {
        const char* name;
        QString query;
        RenewalBoardFilters filters;
        QStringList visible;
    };
    // Unlike the projects table, the board trims its query: "  Feature " finds "feature/pay".
    // Selections that no longer exist are dropped before filtering, so "Gone" with "Codex" acts as
    // "Codex" alone, and "Gone" by itself filters nothing instead of hiding everything.
    const QList<Case> cases = {
        {"spaces and capitals against a branch", "  Feature ", {}, {"shop:1"}},
        {"the detail", "빌드", {}, {"blog:2"}},
        {"the worktree path", "/wt/pay", {}, {"shop:1"}},
        {"only the project name shows all its sessions", "blog", {}, {"blog:2", "blog:4"}},
        {"an app", {}, {.app = "/w/blog"}, {"blog:2", "blog:4"}},
        {"a vanished app is ignored", {}, {.app = "/w/gone"}, {"shop:1", "blog:2", "shop:3", "blog:4"}},
        {"an agent hides sessions without one", {}, {.agents = {"Claude"}}, {"shop:3"}},
        {"vanished agents drop out", {}, {.agents = {"Gone", "Codex"}}, {"shop:1"}},
        {"only vanished agents filter nothing", {}, {.agents = {"Gone"}}, {"shop:1", "blog:2", "shop:3", "blog:4"}},
        {"the status group matches review", {}, {.status = "확인 대기"}, {"shop:1"}},
        {"an unknown status is its own group", {}, {.status = "반영됨"}, {"blog:2"}},
        {"all at once", "로", {.app = "/w/shop", .agents = {"Claude", "Codex"}, .status = "완료"}, {"shop:3"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(idsOf(deriveBoard(filterFixture(), c.query, c.filters).visible), c.visible) << c.name;

    // The dropped choices are also gone from the returned selection: no app is selected and
    // "Codex" is the one agent left.
    const RenewalBoardDerived derived = deriveBoard(filterFixture(), {}, {.app = "/w/gone", .agents = {"Gone", "Codex"}});
    EXPECT_FALSE(derived.selectedApp);
    EXPECT_EQ(derived.selectedAgents, QStringList{"Codex"});
}

TEST(RenewalBoardFilter, StatusChoicesAreTheSixThenTheSessionsOwnGroups)
{
    // "검토 대기" falls under "확인 대기" and "완료" is one of the six, so neither adds a choice. "반영됨" and
    // "취소됨" have no group there and follow in the order of their sessions.
    EXPECT_EQ(statusFilterChoices(filterFixture()), (QStringList{"대기", "진행 중", "확인 대기", "멈춤", "실패", "완료", "반영됨", "취소됨"}));
}

TEST(RenewalBoardFilter, GroupsCountDoneAndTotalOverAllTheProjectsSessions)
{
    const QList<RenewalSession> all = filterFixture();
    const RenewalBoardDerived derived = deriveBoard(all, {}, {.status = "확인 대기"});
    const QList<RenewalBoardGroup> groups = groupVisibleSessions(all, derived.visible);
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0].path, "/w/shop");
    EXPECT_EQ(groups[0].name, "shop") << "the name of the group's first visible session";
    // The filter shows session 1 alone, but session 3 of the same project is finished: one done
    // out of two, with one row.
    EXPECT_EQ(groups[0].done, 1);
    EXPECT_EQ(groups[0].total, 2);
    EXPECT_EQ(groups[0].rows.size(), 1);

    // "취소됨" is finished on the board but not done here.
    const QList<RenewalBoardGroup> blog = groupVisibleSessions(all, deriveBoard(all, "blog", {}).visible);
    ASSERT_EQ(blog.size(), 1);
    // "반영됨" does not count as done either, so the project has 0 of 2.
    EXPECT_EQ(blog[0].done, 0);
    EXPECT_EQ(blog[0].total, 2);
}

} // namespace
} // namespace varnel::renewal_app
