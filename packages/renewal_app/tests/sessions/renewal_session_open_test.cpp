/*
 * Records the order of the callbacks openRenewalSession makes: it selects the session by its id,
 * goes to the workbench unless the session is a team task, and runs the session's own onOpen last.
 */
#include "renewal_app/sessions/renewal_session_open.h"

#include "renewal_app/tests/sessions/renewal_session_fixture.h"

#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

TEST(RenewalSessionOpen, SelectsThenLeavesForTheWorkbenchOnlyForWorkOutsideTheTaskSlot)
{
    for (const bool teamTask : {false, true}) {
        QStringList steps;
        // The id has the same agent-team form in both rounds, so the flag alone, not the id,
        // decides the workbench step.
        RenewalSession session = testing::session("/w/shop", "agent-team/r/t", "실행 중");
        session.teamTask = teamTask;
        session.onOpen = [&] { steps << QStringLiteral("open"); };
        openRenewalSession(session, {.select = [&](const QString& id) { steps << QStringLiteral("select ") + id; },
                                     .goToWorkbench = [&] { steps << QStringLiteral("workbench"); }});
        const QStringList expected = teamTask ? QStringList{"select agent-team/r/t", "open"}
                                              : QStringList{"select agent-team/r/t", "workbench", "open"};
        EXPECT_EQ(steps, expected) << (teamTask ? "team task" : "conversation");
    }
}

} // namespace
} // namespace varnel::renewal_app
