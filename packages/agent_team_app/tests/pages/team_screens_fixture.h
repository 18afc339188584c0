#pragma once
// A controller over the real parts of the controller's own tests (a git repository, the coding-tool
// stand-ins, a history store, fake time), with the few steps the screens' tests take on it.

#include "agent_team_app/run_engine/agent_team_controller.h"
#include "agent_team_app/tests/run_engine/agent_team_controller_bench.h"
#include "base/testing/run_task.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::agent_team_app::testing {

class TeamScreensTest : public ::testing::Test {
protected:
    TeamScreensTest() : bench(dir.path()) { controller = bench.makeController(); }
    ~TeamScreensTest() override
    {
        if (controller)
            varnel::testing::runTask(controller->close(), std::chrono::seconds(30));
    }

    TeamTaskSnapshot taskOf(const QString& runId, const QString& taskId) const { return taskIn(*controller, runId, taskId); }
    QString start(const QList<TeamTaskSpec>& specs, int maxConcurrent = 4)
    {
        return varnel::testing::runTask(controller->startRun(maxConcurrent, bench.repository, specs, false));
    }
    // A run of headless tasks with these prompts, waited for until it is over.
    QString finishedRun(const QList<QString>& prompts)
    {
        QList<TeamTaskSpec> specs;
        int n = 0;
        for (const QString& prompt : prompts)
            specs.append(TeamBench::spec(QStringLiteral("작업 %1").arg(++n), prompt));
        const QString runId = start(specs);
        settle();
        return runId;
    }
    void settle() const
    {
        EXPECT_TRUE(varnel::testing::pumpUntil([&] { return !controller->hasOwnedIo(); }, std::chrono::seconds(60)));
    }
    void waitForStatus(const QString& runId, const QString& taskId, TeamTaskStatus status) const
    {
        ASSERT_TRUE(varnel::testing::pumpUntil([&] { return taskOf(runId, taskId).status == status; }, std::chrono::seconds(30)));
    }
    // Waits for the interactive stand-in's prompt and answers it with `line`.
    void typeInto(const QString& runId, const QString& taskId, const QString& line) const
    {
        typeIntoTask(*controller, runId, taskId, line);
    }

    QTemporaryDir dir;
    TeamBench bench;
    std::unique_ptr<AgentTeamController> controller;
};

} // namespace varnel::agent_team_app::testing
