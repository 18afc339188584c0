#include "projects_app/deployment/deployment_project_backend.h"

#include "base/testing/run_task.h"
#include "projects_app/deployment/deployment_failure.h"
#include "projects_app/tests/deployment/hosted_git_test.h"

#include <gtest/gtest.h>

namespace varnel::projects_app {
namespace {

using namespace deployment_fixtures;
using testing::HostedGitCall;
using testing::HostedGitWorld;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;
using Kind = DeploymentFailureKind;

class DeploymentProjectBackendTest : public HostedGitTest {
protected:
    void SetUp() override { repository.commits = {{QStringLiteral("main"), kWorkflow}}; }

    // Only production gets an address, which is why staging has no release to read. The access
    // check passed here lets each call through, and clock and timers are both the fixture's
    // `time`.
    std::shared_ptr<DeploymentProjectBackend> backend = DeploymentProjectBackend::live(
        DeploymentConfiguration(kConnection, {{DeploymentEnvironment::production, QUrl(QStringLiteral("https://shop.example.com/"))}}),
        HostedGitWorld::launcher(home.path()), []() -> QCoro::Task<void> { co_return; }, project.root(),
        DeploymentBackendOptions{.clock = &time, .timers = &time});
};

TEST_F(DeploymentProjectBackendTest, ReachesTheProjectsRepositoryAndJournal)
{
    const DeploymentCatalogSnapshot snapshot = runTask(backend->catalog().load(kConnection));
    EXPECT_EQ(snapshot.versions(), (QList<DeploymentVersion>{{QStringLiteral("main"), kWorkflow}}));
    EXPECT_EQ(runTask(backend->service().resolveRevision(kConnection, QStringLiteral("main"))), kWorkflow);

    runTask(backend->journal().begin(DeploymentIntent(intentFields())));
    EXPECT_TRUE(project.exists(QString::fromLatin1(kDeploymentJournalPath)));
    EXPECT_EQ(backend->configuration().connection(), kConnection);
    // Staging has no address, so nothing is read for it.
    EXPECT_EQ(runTask(backend->release(DeploymentEnvironment::staging)), std::nullopt);
}

TEST_F(DeploymentProjectBackendTest, ClosingEndsEveryCallInFlightAndStartsNoMore)
{
    Json run = repository.makeRun(9100, kRequestId, kWorkflow, time.now() - std::chrono::seconds(10));
    run["status"] = "in_progress";
    repository.runs.append(run);
    // One held answer belongs to the catalog's read of the tags, the other to the cancel's POST.
    world.holdWhen([](const HostedGitCall& call) { return call.method == u"POST" || call.path.endsWith(u"/tags"); });

    QCoro::Task<DeploymentCatalogSnapshot> loading = backend->catalog().load(kConnection);
    QCoro::Task<void> cancelling = backend->service().cancel(DeploymentIntent(intentFields()), 9100);
    // Closing before both answers are held could catch the cancel ahead of its POST, and its
    // outcome would then not be uncertain.
    ASSERT_TRUE(pumpUntil([&] { return world.heldAnswers() == 2; }));
    ASSERT_EQ(world.openConnections(), 2);

    backend->close();
    EXPECT_EQ(failureOf([&] { runTask(std::move(loading)); }), Kind::closed);
    // The cancel's body had reached the service: it may have taken effect.
    EXPECT_EQ(failureOf(std::move(cancelling)), Kind::uncertain);
    EXPECT_TRUE(pumpUntil([&] { return world.openConnections() == 0; })) << "every gh the backend started has ended";

    const qsizetype seen = world.calls().size();
    EXPECT_EQ(failureOf([&] { runTask(backend->catalog().load(kConnection)); }), Kind::closed);
    EXPECT_EQ(world.calls().size(), seen);
    // Production has an address, yet after the close its release reads as absent instead of
    // failing as the catalog does.
    EXPECT_EQ(runTask(backend->release(DeploymentEnvironment::production)), std::nullopt);
}

} // namespace
} // namespace varnel::projects_app
