// An agent's write that needs approval, from the host's request to the file on disk: the sessions open
// the program's bridge on a real folder, the review page lists the waiting write, "모두 허용" lets it
// through the gate inside the root's mutation lane, and the model gets the applied result.

#include "varnel/managed/managed_workspace_sessions.h"

#include "agent/runtime/in_process_requests.h"
#include "base/completer.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "project_builder_app/managed/managed_file_review_page.h"
#include "project_builder_app/testing/fake_managed_agent_host.h"
#include "varnel/tests/managed/managed_sessions_fixture.h"
#include "workspace/gate/workspace_mutation_lane.h"

#include <gtest/gtest.h>

namespace varnel::app {
namespace {

using project_builder_app::ManagedAgentRequestContext;
using project_builder_app::testing::FakeManagedAgentHost;
using testing::TrackedTask;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

// Only the host is scripted: the bridge comes from makeManagedFileBridge, so the proposal, the
// decision and the write run through the program's code.
class ManagedFileReviewFlowTest : public varnel::testing::WorkspaceTest {
protected:
    void SetUp() override
    {
        // holdLane and the request context both take this canonical string, so the test's hold and
        // the approved write meet in one lane.
        root = ManagedWorkspaceSessions::canonicalRoot(workspace.root());
        project_builder_app::ManagedAgentParts parts;
        parts.host = [this](project_builder_app::ManagedAgentHostSetup setup) {
            auto made = std::make_unique<FakeManagedAgentHost>(std::move(setup));
            // Taken before the return gives the host away: the pointer is only borrowed, and it is
            // null until this factory has run.
            host = made.get();
            return made;
        };
        parts.bridge = project_builder_app::makeManagedFileBridge;
        // Apart from the one that records paths, the callbacks answer a constant or return at
        // once, so the write is held up by the decision and the lane alone.
        sessions = std::make_unique<ManagedWorkspaceSessions>(
            [] { return true; }, QStringLiteral("owner-1"),
            [](ManagedWorkspaceSessions::Context) -> QCoro::Task<void> { co_return; },
            [this](ManagedWorkspaceSessions::Context, QList<QString> paths) -> QCoro::Task<void> {
                // Adds one entry for each call, not for each path, so the final comparison also
                // proves that the check ran once.
                checkedPaths.append(paths);
                co_return;
            },
            nullptr, [] { return false; }, parts);
    }
    void TearDown() override
    {
        runTask(sessions->close());
        sessions->dispose();
    }

    QString root;
    FakeManagedAgentHost* host = nullptr;
    std::unique_ptr<ManagedWorkspaceSessions> sessions;
    QList<QList<QString>> checkedPaths;
};

// Occupies the lane of the root until the test completes `release`; `entered` tells that the lane
// is really held. Copies of a completer share one state, so completing the test's own object ends
// the wait in here.
QCoro::Task<void> holdLane(QString root, varnel::Completer<> entered, varnel::Completer<> release)
{
    workspace::WorkspaceMutationLane lane(root);
    // Named first: GCC 12 destroys a temporary argument of an awaited call twice.
    const std::function<QCoro::Task<void>()> hold = [entered, release]() -> QCoro::Task<void> {
        varnel::Completer<> opened = entered;
        opened.complete();
        co_await release.future();
    };
    // The action is a lambda coroutine, which reads its captures from the closure; `hold` stays
    // alive in this frame until the awaited run ends.
    co_await lane.run<void>(hold);
}

TEST_F(ManagedFileReviewFlowTest, AnApprovedWriteWaitsForThePageAndIsAppliedInsideTheRootsLane)
{
    const auto conversation = host->add(QStringLiteral("c1"), root);
    // The context the host gives a request of a conversation that asks for approval.
    const ManagedAgentRequestContext context(host->setup().ownerId, root, conversation->id(), QStringLiteral("task-c1"), true,
                                             conversation->requestGeneration(), []() -> QCoro::Task<void> { co_return; });
    auto sink = std::make_shared<agent::ToolResultSink>(QStringLiteral("r1"));
    auto request = std::make_shared<agent::InProcessFileEditRequest>(
        QStringLiteral("r1"), core::WriteFileOperation{QStringLiteral("lib/login.dart"), "void main() {}\n"}, sink);
    TrackedTask handling(host->setup().handler(context, request));

    // The bridge is opened over several awaited steps, so bridgeFor can still give null in the
    // first rounds.
    ASSERT_TRUE(pumpUntil([&] {
        const auto bridge = sessions->bridgeFor(*conversation);
        return bridge && bridge->proposals().size() == 1;
    }));
    project_builder_app::ManagedFileReviewPage page(sessions->bridgeFor(*conversation), conversation->id());
    EXPECT_EQ(page.ids(), QStringList{QStringLiteral("c1/r1/1")});
    EXPECT_TRUE(page.needsApproval());
    EXPECT_FALSE(handling.done()) << "the write waits for the decision";
    EXPECT_FALSE(request->isSettled());
    EXPECT_FALSE(workspace.exists(QStringLiteral("lib/login.dart")));

    // Someone else holds the root's lane: the allowed write waits behind it.
    varnel::Completer<> entered, release;
    TrackedTask held(holdLane(root, entered, release));
    // Without this wait the approved write could enter the lane first, and there would be no queue
    // to look at.
    ASSERT_TRUE(pumpUntil([&] { return entered.isCompleted(); }));

    page.decideAll(true);
    // The count already rises for a write that is queued, before its action starts.
    ASSERT_TRUE(pumpUntil([&] { return sessions->writesInProgress() == 1; }));
    EXPECT_EQ(page.row(QStringLiteral("c1/r1/1")).value(QStringLiteral("trailing")), QStringLiteral("적용 중"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(workspace.exists(QStringLiteral("lib/login.dart"))) << "not before the lane is free";
    EXPECT_TRUE(checkedPaths.isEmpty()) << "the editor check runs inside the lane";

    // From here the lane passes on: the hold ends, the editor check and the write run, and the
    // handling ends with the result in the sink.
    release.complete();
    held.finish();
    handling.finish();
    EXPECT_EQ(workspace.read(QStringLiteral("lib/login.dart")), "void main() {}\n");
    EXPECT_EQ(checkedPaths, QList<QList<QString>>{{QStringLiteral("lib/login.dart")}});
    EXPECT_EQ(runTask(sink->future()).text, QStringLiteral(R"({"status":"applied","files":["lib/login.dart"]})"));
    EXPECT_EQ(page.row(QStringLiteral("c1/r1/1")).value(QStringLiteral("trailing")), QStringLiteral("적용됨"));
    EXPECT_EQ(sessions->writesInProgress(), 0);
}

} // namespace
} // namespace varnel::app
