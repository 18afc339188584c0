/*
 * Drives the two-step edit path of the file gate: a review captures what the touched paths hold,
 * and applyReviewed later carries the operation out only if those paths still match. The tests
 * change the disk or the history between the two steps and expect WorkspaceReviewChanged, or swap
 * a folder during the commit itself and expect a replace conflict. They also cover the beforeApply
 * callback, which runs inside the gate's serial section, and the hold on existing test files. Gate
 * calls are coroutines, which runTask and expectFailure drive to their end.
 */
#include "workspace/gate/workspace_file_gate.h"

#include "base/failures.h"
#include "workspace/gate/workspace_review_changed.h"
#include "workspace/journal/replace_retry.h"
#include "workspace/tests/gate/gate_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;
using namespace varnel::workspace;
using namespace varnel::workspace::testing;
using varnel::testing::expectFailure;
using varnel::testing::runTask;

namespace {

class GateReviewTest : public varnel::testing::WorkspaceTest {
protected:
    std::unique_ptr<FileWorkspaceGate> gate = makeGate(workspace.root());

    WorkspaceFileReview review(const FileEditOperation& operation) { return runTask(gate->review(operation)); }
    FileEditResult applyReviewed(const WorkspaceFileReview& reviewed, std::function<QCoro::Task<void>()> beforeApply = {})
    {
        return runTask(gate->applyReviewed(reviewed, task("t1"), std::move(beforeApply)));
    }
    // Expects the apply to be refused and hands back the full user-facing text, prefix included,
    // so a caller can check which path was named.
    QString changedText(const WorkspaceFileReview& reviewed)
    {
        return expectFailure<WorkspaceReviewChanged>(gate->applyReviewed(reviewed, task("t1"))).text();
    }
};

} // namespace

TEST_F(GateReviewTest, RecordsWhatEachPathHoldsWithoutChangingAnything)
{
    workspace.write("a.txt", "a");
    // Committing through the gate first gives a.txt a filed snapshot, t1-0, which the review below
    // must pick up along with the content hash.
    runTask(gate->apply(WriteFileOperation{"a.txt", "a2"}, task("t1")));
    QByteArray buffer("later bytes");
    const WorkspaceFileReview reviewed = review(RenameFileOperation{"a.txt", "new/b.txt"});
    ASSERT_EQ(reviewed.paths().size(), 2);
    const WorkspaceReviewedPath& source = reviewed.paths()[0];
    EXPECT_EQ(source.requestedPath, "a.txt");
    EXPECT_EQ(source.relativePath, "a.txt");
    EXPECT_EQ(source.absolutePath, gate->realRoot() + "/a.txt");
    EXPECT_EQ(source.content, QByteArray("a2"));
    EXPECT_EQ(source.observation, (PathObservation{ContentHash::ofBytes("a2").encoded(), true, "t1-0"}));
    const WorkspaceReviewedPath& target = reviewed.paths()[1];
    EXPECT_EQ(target.content, std::nullopt);
    // The target does not exist yet and has no history, so both its hash and its snapshot id are
    // empty; absence is itself a state the review records.
    EXPECT_EQ(target.observation, (PathObservation{std::nullopt, true, std::nullopt}));
    EXPECT_FALSE(workspace.exists("new"));
    EXPECT_EQ(reviewed.gate(), gate->serial());

    // A write's bytes are the review's own copy.
    const WorkspaceFileReview write = review(WriteFileOperation{"c.txt", buffer});
    buffer[0] = 'X';
    EXPECT_EQ(std::get<WriteFileOperation>(write.operation()).bytes, "later bytes");
}

TEST_F(GateReviewTest, RefusedPathsAndFoldersFailTheReview)
{
    QDir().mkpath(workspace.path("folder"));
    // Forbidden paths share one general message that does not repeat the path, while a folder in
    // either position of an operation is reported by its own name.
    const struct {
        FileEditOperation operation;
        QString message;
    } cases[] = {
        {WriteFileOperation{".varnel/x", "x"}, "허용되지 않은 파일 경로"},
        {WriteFileOperation{"../x", "x"}, "허용되지 않은 파일 경로"},
        {DeleteFileOperation{"folder"}, "folder"},
        {RenameFileOperation{"ok.txt", "folder"}, "folder"},
    };
    for (const auto& c : cases) {
        const auto failure = expectFailure<WorkspaceReviewChanged>(gate->review(c.operation));
        EXPECT_EQ(failure.message(), c.message);
        EXPECT_EQ(failure.text(), "파일이 바뀌어 다시 검토해야 합니다: " + c.message);
    }
}

TEST_F(GateReviewTest, AppliesTheReviewedOperationAfterBeforeApplyInsideTheSerialSection)
{
    workspace.write("a.txt", "a");
    const WorkspaceFileReview reviewed = review(WriteFileOperation{"a.txt", "reviewed"});
    QList<QString> order;
    const auto scenario = [&]() -> QCoro::Task<void> {
        auto reviewedApply = gate->applyReviewed(reviewed, task("t1"), [&]() -> QCoro::Task<void> {
            order.append("beforeApply");
            co_return;
        });
        // Issued before the reviewed apply is awaited, so the final order comes from the gate's
        // queue and not from the awaits below. Were it to run first, the reviewed content "a"
        // would be gone and the first apply refused.
        auto later = gate->apply(WriteFileOperation{"a.txt", "later"}, task("t2"));
        const FileEditResult first = co_await std::move(reviewedApply);
        order.append(std::get<FileEditApplied>(first).edits[0].snapshotId);
        const FileEditResult second = co_await std::move(later);
        order.append(std::get<FileEditApplied>(second).edits[0].snapshotId);
    };
    runTask(scenario());
    // Sequence numbers count per task, which is why both commits end in 0.
    EXPECT_EQ(order, (QList<QString>{"beforeApply", "t1-0", "t2-0"}));
    EXPECT_EQ(workspace.read("a.txt"), "later");
}

TEST_F(GateReviewTest, AnythingThatChangedSinceTheReviewRefusesTheApply)
{
    // The outside file holds the same "A" as the reviewed one, so comparing bytes through a
    // swapped folder would find no difference; the refusal has to come from noticing the link.
    QTemporaryDir outside;
    {
        QFile file(outside.path() + "/f.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("A");
    }
    // Several changes leave "A" readable at d/f.txt. After A → B → A the hash matches again, but
    // the path has gained snapshots t9-0 and t9-1 where the review saw none. The file link
    // likewise points at d/g.txt, which also holds "A".
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"an outside write", [&] { workspace.write("d/f.txt", "outside"); }},
        {"A → B → A through the gate",
         [&] {
             runTask(gate->apply(WriteFileOperation{"d/f.txt", "B"}, task("t9")));
             runTask(gate->apply(WriteFileOperation{"d/f.txt", "A"}, task("t9")));
         }},
        {"the file replaced by a link",
         [&] {
             QFile::remove(workspace.path("d/f.txt"));
             QFile::link(workspace.path("d/g.txt"), workspace.path("d/f.txt"));
         }},
        {"the folder swapped for a link to outside",
         [&] {
             QDir(workspace.path("d")).removeRecursively();
             QFile::link(outside.path(), workspace.path("d"));
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        // Clears d whether it is a link or a real folder. The link has to go first, because
        // removeRecursively on it would delete the contents of its target; on a real folder this
        // first call simply fails.
        QFile::remove(workspace.path("d"));
        QDir(workspace.path("d")).removeRecursively();
        workspace.write("d/f.txt", "A");
        workspace.write("d/g.txt", "A");
        const WorkspaceFileReview reviewed = review(WriteFileOperation{"d/f.txt", "agent"});
        c.change();
        EXPECT_EQ(changedText(reviewed), "파일이 바뀌어 다시 검토해야 합니다: d/f.txt");
        EXPECT_NE(workspace.read("d/f.txt"), "agent");
    }
    QFile outsideFile(outside.path() + "/f.txt");
    ASSERT_TRUE(outsideFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(outsideFile.readAll(), "A");
}

TEST_F(GateReviewTest, AReviewOfAnotherGateOrAFailedBeforeApplyAppliesNothing)
{
    varnel::testing::TempWorkspace other;
    auto otherGate = makeGate(other.root());
    // a.txt is absent in both workspaces, so the path states agree and only the gate's identity
    // can tell this review from a local one. The check comes before beforeApply, hence ran stays
    // false.
    const WorkspaceFileReview foreign = runTask(otherGate->review(WriteFileOperation{"a.txt", "x"}));
    bool ran = false;
    const auto failure = expectFailure<WorkspaceReviewChanged>(gate->applyReviewed(foreign, task("t1"), [&]() -> QCoro::Task<void> {
        ran = true;
        co_return;
    }));
    EXPECT_EQ(failure.message(), "다른 작업 공간의 검토");
    EXPECT_FALSE(ran);

    const WorkspaceFileReview reviewed = review(WriteFileOperation{"a.txt", "x"});
    // The unreachable co_return makes the lambda a coroutine, so the exception travels through the
    // returned task; without it the throw would leave the call directly.
    expectFailure<StateError>(gate->applyReviewed(reviewed, task("t1"), []() -> QCoro::Task<void> {
        throw StateError("request closed");
        co_return;
    }));
    EXPECT_FALSE(workspace.exists("a.txt"));
}

TEST_F(GateReviewTest, AReviewedChangeOfAnExistingTestFileIsStillHeld)
{
    workspace.write("test/a_test.src", "old");
    const WorkspaceFileReview reviewed = review(WriteFileOperation{"test/a_test.src", "new"});
    // Having been reviewed does not count as approval: the hold applies just as it does to a
    // direct write.
    EXPECT_TRUE(std::holds_alternative<FileEditHeldForApproval>(applyReviewed(reviewed)));
    EXPECT_EQ(workspace.read("test/a_test.src"), "old");
}

TEST_F(GateReviewTest, AFolderSwappedForALinkAfterTheRecheckIsNeverFollowed)
{
    if (!BeneathRoot::openat2Available())
        GTEST_SKIP() << "this kernel has no openat2; the gate uses the checked path";
    QTemporaryDir outside;
    {
        QFile file(outside.path() + "/f.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("A");
    }
    workspace.write("d/f.txt", "A");
    // The swap happens once the journal is written, after every check has passed.
    const QString folder = workspace.path("d");
    // Only one gate may be open on a real root, so the fixture's gate has to go before the one
    // with the commit hook is made.
    gate.reset();
    auto swapping = makeGate(workspace.root(), false, [&](GateCommitStep step, int) {
        if (step != GateCommitStep::journalWritten)
            return;
        QDir(folder).removeRecursively();
        QFile::link(outside.path(), folder);
    });
    const WorkspaceFileReview reviewed = runTask(swapping->review(WriteFileOperation{"d/f.txt", "agent"}));
    const ReplaceFailure failure = expectFailure<ReplaceFailure>(swapping->applyReviewed(reviewed, task("t1")));
    // The replacement itself refuses to pass through the link, so the commit ends as a conflict,
    // the outside file keeps "A", and the journal written just before is cleared again.
    EXPECT_EQ(failure.kind(), ReplaceFailureKind::conflict);
    QFile file(outside.path() + "/f.txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "A");
    EXPECT_TRUE(writeJournals(workspace.root()).isEmpty());
}
