// A gate destroyed with work in its queue: what waits fails at once, what is suspended fails when it
// resumes, and nothing touches the gate's freed memory (the sanitizer build checks that). Gates are
// handed out one per real root.

#include "base/lifetime.h"
#include "workspace/gate/workspace_gates.h"
#include "workspace/gate/workspace_review_changed.h"
#include "workspace/tests/gate/gate_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;
using namespace varnel::workspace;
using namespace varnel::workspace::testing;
using varnel::testing::expectFailure;
using varnel::testing::runTask;

TEST(GateLifetime, DestroyedWithWritesQueuedAndOneSuspendedFailsEveryCallerAndWritesNothing)
{
    varnel::testing::TempWorkspace workspace;
    auto gate = makeGate(workspace.root());
    const WorkspaceFileReview reviewed = runTask(gate->review(WriteFileOperation{"a.txt", "a"}));
    Completer<> release;
    bool suspended = false;
    auto first = gate->applyReviewed(reviewed, task("t1"), [&]() -> QCoro::Task<void> {
        suspended = true;
        co_await release.future();
    });
    auto second = gate->apply(WriteFileOperation{"b.txt", "b"}, task("t1"));
    auto third = gate->apply(WriteFileOperation{"c.txt", "c"}, task("t1"));
    ASSERT_TRUE(suspended);

    gate.reset();
    EXPECT_EQ(expectFailure<ObjectDestroyedError>(std::move(second)).message(), "the file gate was destroyed before this work finished");
    expectFailure<ObjectDestroyedError>(std::move(third));
    release.complete();
    expectFailure<ObjectDestroyedError>(std::move(first));
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        EXPECT_FALSE(workspace.exists(name)) << name;
    EXPECT_TRUE(writeJournals(workspace.root()).isEmpty());
}

TEST(GateLifetime, OneRootHasOneGateWhicheverPathLeadsThere)
{
    varnel::testing::TempWorkspace workspace;
    QTemporaryDir links;
    const QString link = links.path() + "/ws";
    ASSERT_TRUE(QFile::link(workspace.root(), link));

    std::shared_ptr<FileWorkspaceGate> viaLink = runTask(WorkspaceGates::gateFor(link));
    std::shared_ptr<FileWorkspaceGate> viaRoot = runTask(WorkspaceGates::gateFor(workspace.root()));
    EXPECT_EQ(viaLink, viaRoot);
    EXPECT_THROW(makeGate(workspace.root()), StateError) << "a second gate cannot be built beside it";

    // Once nobody holds it, the next request builds a new gate, told apart by its serial number.
    const quint64 serial = viaRoot->serial();
    const WorkspaceFileReview reviewed = runTask(viaRoot->review(WriteFileOperation{"a.txt", "a"}));
    EXPECT_EQ(reviewed.gate(), serial);
    viaLink.reset();
    viaRoot.reset();
    const std::shared_ptr<FileWorkspaceGate> next = runTask(WorkspaceGates::gateFor(workspace.root()));
    EXPECT_NE(next->serial(), serial);
    EXPECT_THROW(runTask(next->applyReviewed(reviewed, task("t1"))), WorkspaceReviewChanged);
}
