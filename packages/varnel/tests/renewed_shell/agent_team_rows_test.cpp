// The agent team's session rows as the window reads them after they passed through QML, where the
// session list hands them to the window's view.
#include "varnel/renewed_shell/varnel_renewed_shell_view.h"

#include "agent_team_app/team_sessions/agent_team_session_rows.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>

namespace varnel::app {
namespace {

// The row makes the round trip a binding would give it: session to variant map, into a script
// value of the engine, back to a variant list, then to a session. A field dropped or changed at
// one of these steps breaks the comparison with the original.
TEST(VarnelRenewedShellViewRows, EveryFieldOfAnAgentTeamRowReachesTheWindowThroughQml)
{
    QQmlEngine engine;
    QQmlComponent label(&engine);
    QQmlComponent logo(&engine);
    int opened = 0;
    QQuickItem* askedFor = nullptr;
    renewal_app::RenewalSession session{
        .id = QStringLiteral("agent-team/1-1/task-2"),
        .projectPath = QStringLiteral("/w/garden"),
        .projectName = QStringLiteral("garden"),
        .title = QStringLiteral("정원 손질"),
        .status = QStringLiteral("실패"),
        .onOpen = [&] { ++opened; },
        .agentLabel = &label,
        .agent = QStringLiteral("Codex"),
        .agentLogo = &logo,
        .detail = QStringLiteral("에이전트 종료 코드: 3"),
        .teamTask = true,
        .worktreePath = QStringLiteral("/w/team/worktrees/1-1/task-2"),
        .branch = QStringLiteral("varnel/team/1-1/task-2"),
        .actions = [&](QQuickItem* context) {
            askedFor = context;
            return QList<vexa_kit::MenuItemRecord>{{.label = QStringLiteral("이름 바꾸기")}};
        },
    };
    const QVariantList rows = engine.toScriptValue(QVariantList{agent_team_app::sessionRowOf(session)}).toVariant().toList();

    // The window's reader gets only the plain list, so pointers and callbacks must have survived
    // as variant values.
    const QList<renewal_app::RenewalSession> read = VarnelRenewedShellView::sessionsOf(rows);
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read.first(), session);
    ASSERT_TRUE(read.first().onOpen);
    // Callbacks are checked by calling them, since two std::function objects cannot be compared;
    // the counter shows that the original lambda runs.
    read.first().onOpen();
    EXPECT_EQ(opened, 1);
    ASSERT_TRUE(read.first().actions);
    // Only the address of this item matters, so it needs no scene or parent.
    QQuickItem context;
    EXPECT_EQ(read.first().actions(&context).first().label, u"이름 바꾸기");
    EXPECT_EQ(askedFor, &context);

    // A row without a branch, detail or tool reads them as none.
    session.branch.reset();
    // This second pass leaves out the script engine and checks just the two conversions on empty
    // optionals.
    session.detail.reset();
    session.agent.reset();
    EXPECT_EQ(VarnelRenewedShellView::sessionsOf({agent_team_app::sessionRowOf(session)}).first(), session);
}

} // namespace
} // namespace varnel::app
