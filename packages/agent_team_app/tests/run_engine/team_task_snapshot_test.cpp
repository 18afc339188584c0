/*
 * Checks that copyWith() on a task snapshot changes just the fields it is given, and that equality
 * and hash follow the change.
 */
#include "agent_team_app/run_engine/team_task_snapshot.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::agent_team_app;

TEST(TeamTaskSnapshot, CopyWithReplacesGivenFieldsAndNeverClearsOne)
{
    // Nearly every field is set to something other than its default, so a field dropped by the
    // copy makes the equality checks fail.
    const TeamTaskSnapshot task{.id = QStringLiteral("task-1"),
                                .spec = TeamTaskSpec{.title = QStringLiteral("t")},
                                .status = TeamTaskStatus::failed,
                                .worktreePath = QStringLiteral("/w"),
                                .branch = QStringLiteral("b"),
                                .output = QStringLiteral("out"),
                                .error = QStringLiteral("boom"),
                                .exitCode = 3,
                                .evidence = Json::object({{"version", 1}})};
    // An explicit nullopt reads the same as a field left out, so it keeps "boom" instead of
    // clearing it.
    EXPECT_EQ(task.copyWith({.error = std::nullopt}), task);
    EXPECT_EQ(task.copyWith({}), task);

    const TeamTaskSnapshot changed =
        task.copyWith({.status = TeamTaskStatus::review, .output = QStringLiteral("more"), .exitCode = 0});
    EXPECT_EQ(changed.status, TeamTaskStatus::review);
    EXPECT_EQ(changed.output, QStringLiteral("more"));
    // The given 0 must win over 3; a copy that took zero for "not given" would fail here.
    EXPECT_EQ(changed.exitCode, 0);
    EXPECT_EQ(changed.error, QStringLiteral("boom"));
    EXPECT_EQ(changed.id, task.id);
    EXPECT_EQ(changed.evidence, task.evidence);
    EXPECT_NE(changed, task);
    EXPECT_NE(qHash(changed), qHash(task));
}
