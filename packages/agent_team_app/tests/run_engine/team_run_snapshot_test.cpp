/*
 * Checks that a run copied with other tasks keeps its remaining fields.
 */
#include "agent_team_app/run_engine/team_run_snapshot.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::agent_team_app;

TEST(TeamRunSnapshot, WithTasksReplacesOnlyTheTasks)
{
    const TeamRunSnapshot run{.id = QStringLiteral("1-1"), .repositoryPath = QStringLiteral("/r"), .baseSha = QStringLiteral("abc"),
                              .tasks = {TeamTaskSnapshot{.id = QStringLiteral("task-1")}}, .maxConcurrent = 3};
    const TeamRunSnapshot other = run.withTasks({});
    EXPECT_TRUE(other.tasks.isEmpty());
    // Emptying the tasks and restoring them must lead back to an equal value, so any field lost in
    // the copy shows up here.
    EXPECT_EQ(other.withTasks(run.tasks), run);
    EXPECT_EQ(qHash(other.withTasks(run.tasks)), qHash(run));
}
