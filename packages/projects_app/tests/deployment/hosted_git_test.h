#pragma once
// The setting of the tests that talk to the hosted-git world: the repository "acme/shop" at fake
// time, a project folder, and a runner whose access check always passes.
#include "base/testing/fake_time.h"
#include "core/testing/temp_workspace.h"
#include "projects_app/deployment/github_deployment_api.h"
#include "projects_app/testing/hosted_git_repository.h"
#include "projects_app/testing/hosted_git_world.h"
#include "projects_app/tests/deployment/deployment_fixtures.h"

#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <gtest/gtest.h>

namespace varnel::projects_app::deployment_fixtures {

class HostedGitTest : public ::testing::Test {
protected:
    int callsTo(const QString& path) const
    {
        return int(std::count_if(world.calls().begin(), world.calls().end(),
                                 [&](const testing::HostedGitCall& call) { return call.path == path; }));
    }

    QTemporaryDir home;
    testing::HostedGitWorld world{home.path()};
    varnel::testing::FakeTime time{kNow};
    testing::HostedGitRepository repository{world, QStringLiteral("acme/shop"), time};
    varnel::testing::TempWorkspace project;
    std::shared_ptr<GitHubDeploymentApi> runner =
        std::make_shared<GitHubDeploymentApi>(testing::HostedGitWorld::launcher(home.path()), []() -> QCoro::Task<void> { co_return; });
};

} // namespace varnel::projects_app::deployment_fixtures
