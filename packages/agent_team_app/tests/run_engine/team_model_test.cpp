/*
 * Checks the value types that describe a team run, from the status of a task through its spec and
 * snapshot to the run that holds the tasks. The types are changed by copying: withTitle(),
 * copyWith() and withTasks() return a new value and leave the rest of the fields as they were.
 * Equality and hash are tested along with the copies, since a changed copy must be told apart from
 * its source.
 */
#include "agent_team_app/run_engine/team_run_snapshot.h"

#include "core/domain/agent_host_catalog.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::agent_team_app;
using settings_app::AgentLaunchProfile;
using settings_app::CodingAgent;

TEST(TeamTaskStatus, KeepsTheOrderLabelsAndActiveSet)
{
    // A row's index is the status's expected integer value, so the rows must stay in enum order.
    // The last column is true up to `running`: a task waiting for review no longer counts as
    // active.
    const QList<std::tuple<TeamTaskStatus, QString, bool>> table{
        {TeamTaskStatus::queued, QStringLiteral("대기"), true},
        {TeamTaskStatus::preparing, QStringLiteral("준비 중"), true},
        {TeamTaskStatus::running, QStringLiteral("실행 중"), true},
        {TeamTaskStatus::review, QStringLiteral("검토 대기"), false},
        {TeamTaskStatus::completed, QStringLiteral("완료"), false},
        {TeamTaskStatus::failed, QStringLiteral("실패"), false},
        {TeamTaskStatus::cancelled, QStringLiteral("취소됨"), false},
        {TeamTaskStatus::interrupted, QStringLiteral("중단됨"), false},
    };
    // Fails when a status is added without a row here, which the loop alone would not notice.
    ASSERT_EQ(enumCount<TeamTaskStatus>(), table.size());
    for (int i = 0; i < table.size(); ++i) {
        const auto& [status, text, active] = table.at(i);
        EXPECT_EQ(int(status), i);
        EXPECT_EQ(label(status), text);
        EXPECT_EQ(isActive(status), active) << toString(status).toStdString();
        // The name must survive a round trip through text, for each status in the table.
        EXPECT_EQ(parseEnum<TeamTaskStatus>(enumName(status)), status);
    }
    EXPECT_EQ(toString(TeamTaskStatus::review), QStringLiteral("TeamTaskStatus.review"));
    // Parsing is case-sensitive: "Running" is not the name `running`.
    EXPECT_FALSE(parseEnum<TeamTaskStatus>(u"Running"));
}

TEST(TeamTaskSpec, EffectiveProfileIsTheCapturedOneOrTheProvidersDefaults)
{
    const TeamTaskSpec bare{.title = QStringLiteral("t"), .prompt = QStringLiteral("p"), .provider = CodingAgent::claude};
    // With no captured profile, the spec makes one from its provider and leaves the other fields
    // at their defaults.
    EXPECT_EQ(bare.effectiveProfile(), AgentLaunchProfile{.agent = CodingAgent::claude});
    const AgentLaunchProfile captured{.agent = CodingAgent::claude, .model = QStringLiteral("opus"), .planOnly = true};
    TeamTaskSpec withProfile = bare;
    withProfile.launchProfile = captured;
    EXPECT_EQ(withProfile.effectiveProfile(), captured);
    // A new title must not drop the captured profile, or the task would fall back to the
    // provider's defaults.
    EXPECT_EQ(withProfile.withTitle(QStringLiteral("other")).launchProfile, captured);
    EXPECT_EQ(withProfile.withTitle(QStringLiteral("other")).title, QStringLiteral("other"));
}

TEST(TeamTaskSpec, AllowsLoginOnlyForToolsWithLoginHosts)
{
    const QList<std::tuple<CodingAgent, core::AgentCli>> table{
        {CodingAgent::codex, core::AgentCli::codex},
        {CodingAgent::claude, core::AgentCli::claude},
        {CodingAgent::opencode, core::AgentCli::opencode},
    };
    for (const auto& [agent, cli] : table) {
        SCOPED_TRACE(enumName(agent).toStdString());
        // Both switches are on for each tool, so a policy that still refuses login does so because
        // of the tool's host catalog.
        const TeamTaskSpec spec{.provider = agent, .allowBuildNetwork = true, .allowLoginNetwork = true};
        const core::AgentNetworkPolicy policy = spec.networkPolicy();
        EXPECT_EQ(policy.cli, cli);
        EXPECT_TRUE(policy.buildHostsAllowed);
        // Asking for login is not enough: the policy allows it only when the catalog lists at
        // least one login host for the tool.
        EXPECT_EQ(policy.loginAllowed, !core::AgentHostCatalog::loginHosts(cli).isEmpty());
        EXPECT_FALSE((TeamTaskSpec{.provider = agent}).networkPolicy().loginAllowed);
    }
    // The catalog as it stands: opencode signs in through no host of its own.
    EXPECT_FALSE((TeamTaskSpec{.provider = CodingAgent::opencode, .allowLoginNetwork = true}).networkPolicy().loginAllowed);
    // The key follows the effective policy, not the request, so it has no login part here although
    // the switch is on.
    EXPECT_EQ((TeamTaskSpec{.provider = CodingAgent::opencode, .allowLoginNetwork = true}).networkPolicy().key(),
              QStringLiteral("opencode"));
}

TEST(TeamTaskSnapshot, CopyWithReplacesGivenFieldsAndNeverClearsOne)
{
    const TeamTaskSnapshot task{.id = QStringLiteral("task-1"),
                                .spec = TeamTaskSpec{.title = QStringLiteral("t")},
                                .status = TeamTaskStatus::failed,
                                .worktreePath = QStringLiteral("/w"),
                                .branch = QStringLiteral("b"),
                                .output = QStringLiteral("out"),
                                .error = QStringLiteral("boom"),
                                .exitCode = 3,
                                .evidence = Json::object({{"version", 1}})};
    // In the changes given to copyWith(), nullopt means "leave as it is". An error once set
    // therefore cannot be cleared this way, and "boom" stays.
    EXPECT_EQ(task.copyWith({.error = std::nullopt}), task);
    EXPECT_EQ(task.copyWith({}), task);

    const TeamTaskSnapshot changed =
        task.copyWith({.status = TeamTaskStatus::review, .output = QStringLiteral("more"), .exitCode = 0});
    EXPECT_EQ(changed.status, TeamTaskStatus::review);
    EXPECT_EQ(changed.output, QStringLiteral("more"));
    // Zero is a given value and replaces the 3; only an absent exit code keeps the earlier one.
    EXPECT_EQ(changed.exitCode, 0);
    EXPECT_EQ(changed.error, QStringLiteral("boom"));
    EXPECT_EQ(changed.id, task.id);
    EXPECT_EQ(changed.evidence, task.evidence);
    EXPECT_NE(changed, task);
    EXPECT_NE(qHash(changed), qHash(task));
}

TEST(TeamRunSnapshot, WithTasksReplacesOnlyTheTasks)
{
    const TeamRunSnapshot run{.id = QStringLiteral("1-1"), .repositoryPath = QStringLiteral("/r"), .baseSha = QStringLiteral("abc"),
                              .tasks = {TeamTaskSnapshot{.id = QStringLiteral("task-1")}}, .maxConcurrent = 3};
    const TeamRunSnapshot other = run.withTasks({});
    EXPECT_TRUE(other.tasks.isEmpty());
    // Putting the tasks back gives a value equal to the first run, which shows that id, paths and
    // limits came through both copies unharmed.
    EXPECT_EQ(other.withTasks(run.tasks), run);
    EXPECT_EQ(qHash(other.withTasks(run.tasks)), qHash(run));
}
