// The launcher every agent feature makes: a real bubblewrap run behind a real egress proxy.
#include "toolchain/containment/contained_agent_launcher.h"

#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"

#include <gtest/gtest.h>

using namespace varnel;
using varnel::testing::runTask;

TEST(ContainedAgentLauncher, RunsAgentsInAProcessNamespaceOfTheirOwnBehindTheProxy)
{
    varnel::testing::TempWorkspace workspace;
    const std::shared_ptr<toolchain::PolicyProxyServer> proxy =
        runTask(toolchain::PolicyProxyServer::start(core::HostAllowList(), QStringLiteral("blocked")));
    const std::shared_ptr<core::ProcessLauncher> launcher = runTask(toolchain::containedAgentLauncher(proxy), std::chrono::seconds(60));
    core::ProcessLaunchRequest request{.executable = QStringLiteral("/bin/sh"), .profile = core::SandboxProfile::agent,
                                       .arguments = {QStringLiteral("-c"), QStringLiteral("echo $$ $HTTPS_PROXY")},
                                       .workingDirectory = workspace.root()};
    const core::RawProcessRunResult result = runTask(launcher->runRaw(request), std::chrono::seconds(60));
    ASSERT_EQ(result.exitCode, 0) << result.stderr.toStdString();
    const QList<QByteArray> words = result.stdout.trimmed().split(' ');
    ASSERT_EQ(words.size(), 2) << result.stdout.toStdString();
    EXPECT_LT(words.at(0).toInt(), 10) << "not in a process namespace of its own";
    EXPECT_EQ(QString::fromUtf8(words.at(1)), proxy->proxyUrl());
    runTask(proxy->close());
}
