#pragma once
// A whole agent-team feature over the real parts of the controller's tests (a git repository with a
// small Dart package, the coding-tool and toolchain stand-ins), as the views that open the feature
// themselves are given it, with the few steps their tests take on it.

#include "agent_team_app/run_engine/agent_team_feature.h"
#include "agent_team_app/testing/bare_team_launcher.h"
#include "agent_team_app/tests/run_engine/agent_team_controller_bench.h"
#include "base/testing/run_task.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::agent_team_app::testing {

class TeamFeatureTest : public ::testing::Test {
protected:
    TeamFeatureTest() : bench(dir.path())
    {
        const QString path = bench.tools + QLatin1Char(':') + bench.addDartProject() + QStringLiteral(":/usr/bin:/bin");
        AgentTeamFeature::Options options;
        options.clock = &bench.time;
        options.timers = &bench.time;
        feature = std::make_unique<AgentTeamFeature>(
            [path] {
                AgentTeamSandbox::Options sandboxOptions;
                sandboxOptions.openLauncher = [path](std::shared_ptr<toolchain::PolicyProxyServer>) -> QCoro::Task<std::shared_ptr<core::ProcessLauncher>> {
                    co_return bareTeamLauncher(path);
                };
                return std::make_unique<AgentTeamSandbox>(std::move(sandboxOptions));
            },
            QStringLiteral("scope"), bareTeamLauncher(QStringLiteral("/usr/bin:/bin")), bench.teamDirectory(),
            [this](core::RepositoryKey) -> QCoro::Task<core::WorkspaceTrust> {
                const core::WorkspaceTrust answer = trust;
                co_return answer;
            },
            options);
    }
    ~TeamFeatureTest() override { varnel::testing::runTask(feature->close(), std::chrono::seconds(30)); }

    AgentTeamController* controller() { return varnel::testing::runTask(feature->open()); }
    // A run of headless tasks with these prompts, four at a time.
    QString startRun(const QList<QString>& prompts)
    {
        QList<TeamTaskSpec> specs;
        for (const QString& prompt : prompts)
            specs.append(TeamBench::spec(QStringLiteral("작업 ") + QString::number(specs.size() + 1), prompt));
        return varnel::testing::runTask(controller()->startRun(4, bench.repository, specs, false));
    }
    void settle()
    {
        AgentTeamController* team = controller();
        EXPECT_TRUE(varnel::testing::pumpUntil([&] { return !team->hasOwnedIo(); }, std::chrono::seconds(60)));
    }
    TeamTaskSnapshot task(const QString& runId, const QString& taskId) { return taskIn(*controller(), runId, taskId); }

    QTemporaryDir dir;
    TeamBench bench;
    core::WorkspaceTrust trust = core::WorkspaceTrust::trusted;
    std::unique_ptr<AgentTeamFeature> feature;
};

} // namespace varnel::agent_team_app::testing
