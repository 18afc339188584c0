// An agent-team run in the whole entry on a real X display: from the workbench to 멀티에이전트, one
// task typed into the composer and started with "워크트리 생성 및 실행", the stand-in coding tool (the
// claude profile's executable) run in its worktree inside the agent sandbox until the task waits for
// review on 작업 보드, the dashboard's "열기" and the page's "TUI 열기" each showing the task's terminal in
// the window's task slot. Runs only under scripts/with-throwaway-desktop.sh (the CTest entry of label
// e2e).

#include "varnel/tests/entry/varnel_app_walk_fixture.h"

#include "settings_app/agents/agent_settings_store.h"
#include "toolchain/testing/coding_tool_stand_in.h"

namespace varnel::app::agent_team_walk {
namespace {

using app::testing::click;
using app::testing::drawFrames;
using app::testing::findInWindow;
using app::testing::itemWithText;
using app::testing::saveWindowAfterFrames;
using app::testing::shown;
using app::testing::shownTextsIn;
using varnel::testing::pumpUntil;

// The first shown item below `root` whose key starts with `prefix` and ends with `suffix`.
VARNEL_WALKS_FOREIGN_ITEMS QQuickItem* shownKeyed(QQuickItem* root, const QString& prefix, const QString& suffix = {})
{
    if (!root)
        return nullptr;
    if (root->objectName().startsWith(prefix) && root->objectName().endsWith(suffix) && shown(root))
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = shownKeyed(child, prefix, suffix))
            return found;
    return nullptr;
}

class VarnelAgentTeamEndToEndTest : public app::testing::SignedInWorkbenchWalk {
protected:
    VarnelAgentTeamEndToEndTest() : SignedInWorkbenchWalk(QStringLiteral("agent-team")) {}

    // Turns the mouse wheel over the page until the item keyed `key` lies wholly inside the window.
    bool scrollIntoView(const QString& key)
    {
        return pumpUntil([&] {
            QQuickItem* item = findInWindow(root, key);
            QQuickItem* page = findInWindow(root, QStringLiteral("team.scroll"));
            if (!shown(item) || !shown(page))
                return false;
            const qreal top = item->mapToScene(QPointF(0, 0)).y();
            if (top >= 0 && top + item->height() <= window->height())
                return true;
            const QPointF at = page->mapToScene(QPointF(page->width() / 2, page->height() / 2));
            QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, top > 0 ? -120 : 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(window.get(), &wheel);
            pumpUntil([] { return false; }, std::chrono::milliseconds(100));
            return false;
        }, kStepLimit);
    }
};

TEST_F(VarnelAgentTeamEndToEndTest, OneTaskRunsInItsWorktreeUntilItWaitsForReviewOnTheBoardAndItsTerminalOpensInTheTaskSlot)
{
    const QString folder = gitFolder(QStringLiteral("garden"), {{QStringLiteral("README.md"), "garden\n"}});
    QProcess commit;
    commit.setWorkingDirectory(folder);
    commit.start(QStringLiteral("git"), {QStringLiteral("-c"), QStringLiteral("user.name=Varnel Walk"), QStringLiteral("-c"),
                                         QStringLiteral("user.email=walk@varnel.test"), QStringLiteral("commit"), QStringLiteral("-qm"),
                                         QStringLiteral("first")});
    ASSERT_TRUE(commit.waitForFinished(30000));
    ASSERT_EQ(commit.exitCode(), 0) << commit.readAllStandardError().toStdString();
    // The stand-in answers as claude, which the settings name as the default tool's executable.
    const QString tools = toolchain::testing::writeCodingToolStandIns(workspace.path(QStringLiteral("tools")));
    adjustHost = [tools](VarnelAppHost& host) {
        const settings_app::AgentSettingsStore settings(host.preferences.get());
        varnel::testing::runTask(settings.save({.agent = settings_app::CodingAgent::claude, .executable = tools + QStringLiteral("/claude")}, true),
                                 kStepLimit);
    };
    ASSERT_NE(openSignedIn(folder), nullptr);

    // Ctrl+K to the dashboard, whose sidebar leads to 멀티에이전트.
    ASSERT_TRUE(pressToTheDashboard()) << "Ctrl+K opened no command dialog";
    ASSERT_TRUE(pressUntil(QStringLiteral("renewal.nav.agentTeam"), [&] { return shown(findInWindow(root, QStringLiteral("team.page"))); }))
        << "멀티에이전트 showed no agent-team page: " << shownTextsIn(root).join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(pumpUntil([&] { return findInWindow(root, QStringLiteral("team.start"))->isEnabled(); }, kStepLimit))
        << "the start button stayed off: " << shownTextsIn(findInWindow(root, QStringLiteral("team.page"))).join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(findInWindow(root, QStringLiteral("team.provider.0.claude"))->property("label").toString(), QStringLiteral("✓ Claude Code"));

    ASSERT_TRUE(typeInto(QStringLiteral("team.title.0"), QStringLiteral("정원 손질")));
    ASSERT_TRUE(typeInto(QStringLiteral("team.prompt.0"), QStringLiteral("scenario: exit 0")));
    ASSERT_TRUE(drawFrames(*window));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/agent-team-walk-composed.png")));
    QQuickItem* open = nullptr;
    ASSERT_TRUE(scrollIntoView(QStringLiteral("team.start")));
    ASSERT_TRUE(pressUntil(QStringLiteral("team.start"), [&] { return (open = shownKeyed(root, QStringLiteral("team.terminal.open."))) != nullptr; }))
        << "the run did not start: " << shownTextsIn(findInWindow(root, QStringLiteral("team.page"))).join(QStringLiteral(" | ")).toStdString();
    const QString task = open->objectName().mid(QStringLiteral("team.terminal.open.").size());
    ASSERT_TRUE(pumpUntil([&] { return itemWithText(findInWindow(root, QStringLiteral("team.task.") + task), QStringLiteral("검토 대기")); }, kStepLimit))
        << "the task never reached review: " << shownTextsIn(findInWindow(root, QStringLiteral("team.runs"))).join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(scrollIntoView(QStringLiteral("team.task.") + task));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/agent-team-walk-review.png")));

    // 작업 보드 lists the task as a session waiting for review.
    const QString card = QStringLiteral("renewal.session.menu.agent-team/") + task;
    QQuickItem* row = nullptr;
    ASSERT_TRUE(pressUntil(QStringLiteral("renewal.nav.board"), [&] { return (row = shownKeyed(findInWindow(root, QStringLiteral("renewal.board")), card)); }))
        << "작업 보드 showed no row of the task: " << shownTextsIn(findInWindow(root, QStringLiteral("renewal.board"))).join(QStringLiteral(" | ")).toStdString();
    EXPECT_NE(itemWithText(row, QStringLiteral("검토 대기")), nullptr) << shownTextsIn(row).join(QStringLiteral(" | ")).toStdString();
    EXPECT_NE(itemWithText(row, QStringLiteral("정원 손질")), nullptr) << shownTextsIn(row).join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/agent-team-walk-board.png")));

    // The dashboard lists it among what to look at; its "열기" shows the terminal in the task slot.
    ASSERT_TRUE(pressUntil(QStringLiteral("renewal.nav.home"), [&] {
        return itemWithText(findInWindow(root, QStringLiteral("renewal.dashboard.attention")), QStringLiteral("정원 손질")) != nullptr;
    })) << "the dashboard did not list the task: " << shownTextsIn(root).join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(pumpUntil([&] {
        const auto terminalShown = [&] { return shown(findInWindow(root, QStringLiteral("team.terminal.title"))); };
        if (QQuickItem* open = itemWithText(findInWindow(root, QStringLiteral("renewal.dashboard.attention")), QStringLiteral("열기")))
            click(*window, open);
        return pumpUntil(terminalShown, std::chrono::seconds(2));
    }, kStepLimit))
        << "열기 showed no terminal: " << shownTextsIn(root).join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/agent-team-walk-dashboard-terminal.png")));
    ASSERT_TRUE(pressUntil(QStringLiteral("team.terminal.close"), [&] { return !shown(findInWindow(root, QStringLiteral("team.terminal.title"))); }));

    // Back on the page, "TUI 열기" shows the task's terminal in the task slot.
    ASSERT_TRUE(pressUntil(QStringLiteral("renewal.nav.agentTeam"), [&] { return shown(findInWindow(root, QStringLiteral("team.page"))); }));
    ASSERT_TRUE(scrollIntoView(QStringLiteral("team.terminal.open.") + task));
    ASSERT_TRUE(pressUntil(QStringLiteral("team.terminal.open.") + task, [&] { return shown(findInWindow(root, QStringLiteral("team.terminal.title"))); }))
        << "TUI 열기 showed no terminal: " << shownTextsIn(root).join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(findInWindow(root, QStringLiteral("team.terminal.title"))->property("text").toString(), QStringLiteral("정원 손질"));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/agent-team-walk-terminal.png")));
}

} // namespace
} // namespace varnel::app::agent_team_walk
