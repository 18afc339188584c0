/*
 * Drives a file bridge for a coding agent against a real temporary workspace and checks the three
 * things it leaves behind: the text the model reads from its sink, the proposal record a person
 * sees, and the bytes on disk. The fixture wires a gate, a lease registry and two recording hooks
 * into the bridge. An edit becomes a proposal, waits for `decide` when its context asks for
 * approval, then takes leases and runs the hooks around the write. Tests that need a waiting
 * proposal start `handle`, pump until the proposal appears, act on it, and only then run the
 * handling to its end. The last two tests exercise the reviewed gate and the proposal diff.
 */
#include "project_builder_app/managed/managed_agent_file_bridge.h"

#include "agent/runtime/in_process_requests.h"
#include "base/async.h"
#include "base/completer.h"
#include "base/failures.h"
#include "base/testing/run_task.h"
#include "core/contract/file_edit_failed_error.h"
#include "core/testing/temp_workspace.h"
#include "project_builder_app/managed/managed_proposal_diff.h"
#include "project_builder_app/managed/managed_reviewed_gate.h"
#include "workspace/gate/workspace_gates.h"
#include "workspace/lock/file_edit_lock_registry.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::project_builder_app {
namespace {

using varnel::testing::pumpUntil;
using varnel::testing::runTask;


// The model gets this one sentence for several causes, among them a missing file, an oversized
// file, malformed text and a vanished project root, so a match on it doesn't tell them apart.
const QString failedText = QStringLiteral("오류(hostFailure): 파일 요청을 처리하지 못했습니다.");
// Same error code as `failedText` but a different sentence; the read test gets it for a directory
// and for a path that leaves the root.
const QString reviewChangedText = QStringLiteral("오류(hostFailure): 검토한 파일이 바뀌어 변경을 적용하지 않았습니다.");

// A request of the in-process agent with the sink the model reads from.
template <class Request>
struct Asked {
    // The same sink is also handed to the request, so whatever settles the request becomes
    // readable here.
    std::shared_ptr<agent::ToolResultSink> sink;
    std::shared_ptr<Request> request;

    QString outcome() const
    {
        // Running the future of an unsettled sink would wait for a result that may not come; the
        // marker turns that into an ordinary failed comparison.
        if (!sink->isCompleted())
            return QStringLiteral("<unsettled>");
        return runTask(sink->future()).text;
    }
};

Asked<agent::InProcessFileEditRequest> editRequest(const QString& id, core::FileEditOperation operation)
{
    // The id goes to both the sink and the request. A test that sends the same id twice still gets
    // two sinks, so the two answers can be read separately.
    auto sink = std::make_shared<agent::ToolResultSink>(id);
    return {sink, std::make_shared<agent::InProcessFileEditRequest>(id, std::move(operation), sink)};
}

Asked<agent::InProcessFileReadRequest> readRequest(const QString& id, const QString& path)
{
    auto sink = std::make_shared<agent::ToolResultSink>(id);
    return {sink, std::make_shared<agent::InProcessFileReadRequest>(id, path, sink)};
}

core::FileEditOperation write(const QString& path, const QByteArray& bytes)
{
    return core::WriteFileOperation{path, bytes};
}

// Builds a fresh bridge for each test and records what its hooks observe. The flags and the check
// callback are read when a hook runs, not when the bridge is built, so a test may change them even
// while a handling is waiting.
class ManagedFileBridgeTest : public varnel::testing::WorkspaceTest {
protected:
    void SetUp() override
    {
        gate = runTask(workspace::WorkspaceGates::gateFor(workspace.root()));
        leases = std::make_shared<workspace::FileEditLockRegistry>(gate->layout(), workspace::PathKeyNormalizer(false));
        ManagedAgentFileBridgeSetup setup;
        setup.gate = gate;
        setup.leases = leases;
        setup.owner = QStringLiteral("owner-1");
        setup.beforeWrite = [this](ManagedAgentRequestContext, QList<QString> paths) -> QCoro::Task<void> {
            // Paths and leases are recorded before the possible throw, so a test can inspect them
            // even when the write is made to fail.
            beforeWritePaths.append(paths);
            for (const auto& held : leases->heldLeases())
                leasesDuringWrite.append(held.first);
            if (beforeWriteFails)
                throw StateError(QStringLiteral("editor is busy"));
            co_return;
        };
        setup.exclusive = [this](ManagedAgentRequestContext, std::function<QCoro::Task<core::FileEditResult>()> action)
            -> QCoro::Task<core::FileEditResult> {
            // Counted before the action runs, so zero means that no edit got as far as the write
            // step, not merely that none succeeded.
            ++exclusiveRuns;
            core::FileEditResult result = co_await action();
            co_return result;
        };
        bridge = makeManagedFileBridge(std::move(setup));
    }

    ManagedAgentRequestContext context(const QString& session, bool approval = false, QString root = {})
    {
        // Without approval an edit goes straight on to its write; with it, `handle` waits for a
        // decision. An empty root stands for the fixture's workspace.
        return ManagedAgentRequestContext(QStringLiteral("owner-1"), root.isEmpty() ? workspace.root() : root, session,
                                          QStringLiteral("task-1"), approval, 1, [this]() -> QCoro::Task<void> {
                                              // Looked up through `this` on each check, so a
                                              // callback installed after `handle` has started
                                              // still takes effect at the next check.
                                              if (onCurrentCheck)
                                                  onCurrentCheck();
                                              co_return;
                                          });
    }

    // Returns a copy taken at the time of the call. Call it again after each step, since an
    // earlier copy would keep showing the old phase. The index must be in range.
    ManagedFileProposal proposal(int index) const { return bridge->proposals().at(index); }

    std::shared_ptr<workspace::FileWorkspaceGate> gate;
    std::shared_ptr<workspace::FileEditLockRegistry> leases;
    std::shared_ptr<ManagedAgentFileBridge> bridge;
    QList<QList<QString>> beforeWritePaths;
    // Appended to by each write and not cleared in between, so its size equals the leases of one
    // write only in a test that writes once.
    QList<QString> leasesDuringWrite;
    bool beforeWriteFails = false;
    int exclusiveRuns = 0;
    std::function<void()> onCurrentCheck;
};

TEST_F(ManagedFileBridgeTest, ReadsServeTextUpToOneMebibyteAndRefuseEverythingElse)
{
    // The limit is inclusive: 1024 * 1024 = 1048576 bytes are served whole, and the appended byte
    // below makes 1048577, which is refused.
    const QByteArray largest(1024 * 1024, 'a');
    workspace.write(QStringLiteral("largest.txt"), largest);
    workspace.write(QStringLiteral("too-large.txt"), largest + 'a');
    // Byte E9 opens a three-byte UTF-8 sequence, but a newline follows instead of a continuation
    // byte.
    workspace.write(QStringLiteral("latin1.txt"), QByteArray("caf\xe9\n"));
    // ED 95 are the first two bytes of a three-byte sequence, so the text is valid up to the point
    // where it ends.
    workspace.write(QStringLiteral("cut.txt"), QByteArray("\xed\x95"));
    workspace.write(QStringLiteral("lib/a.txt"), "a");
    struct Case {
        const char* name;
        QString path;
        QString outcome;
    };
    for (const Case& row : {
             Case{"exactly the limit", QStringLiteral("largest.txt"), QString::fromLatin1(largest)},
             Case{"one byte over the limit", QStringLiteral("too-large.txt"), failedText},
             Case{"missing file", QStringLiteral("missing.txt"), failedText},
             Case{"malformed UTF-8", QStringLiteral("latin1.txt"), failedText},
             Case{"UTF-8 cut off at the end", QStringLiteral("cut.txt"), failedText},
             Case{"directory", QStringLiteral("lib"), reviewChangedText},
             Case{"outside the root", QStringLiteral("../outside.txt"), reviewChangedText},
         }) {
        SCOPED_TRACE(row.name);
        const auto asked = readRequest(QString::fromLatin1(row.name), row.path);
        runTask(bridge->handle(context(QStringLiteral("A")), asked.request));
        EXPECT_EQ(asked.outcome(), row.outcome);
    }
    // Reads leave no proposal behind, whether they were served or refused.
    EXPECT_TRUE(bridge->proposals().isEmpty());
}

TEST_F(ManagedFileBridgeTest, ADuplicateRequestIsRefusedWhileTheFirstIsHandledAndAcceptedAfterwards)
{
    const auto first = editRequest(QStringLiteral("r1"), write(QStringLiteral("a.txt"), "one"));
    // The task is kept rather than run to its end: it can't finish before `decide`, and the
    // duplicate has to arrive while it waits.
    QCoro::Task<void> handling = bridge->handle(context(QStringLiteral("A"), true), first.request);
    ASSERT_TRUE(pumpUntil([&] { return bridge->proposals().size() == 1; }));

    const auto duplicate = editRequest(QStringLiteral("r1"), write(QStringLiteral("a.txt"), "two"));
    runTask(bridge->handle(context(QStringLiteral("A"), true), duplicate.request));
    // The refusal goes to the duplicate's own sink; the first request keeps waiting and its
    // proposal stays open.
    EXPECT_EQ(duplicate.outcome(), QStringLiteral("오류(hostFailure): 같은 도구 요청을 이미 처리하고 있습니다."));
    EXPECT_TRUE(proposal(0).pending());

    EXPECT_TRUE(bridge->decide(proposal(0).id, true));
    // `decide` only delivers the answer. The write happens as the handling continues, so the phase
    // and the file are checked after this.
    runTask(std::move(handling));
    ASSERT_EQ(bridge->proposals().size(), 1) << first.outcome().toStdString();
    EXPECT_EQ(proposal(0).phase, ManagedEditPhase::applied);
    EXPECT_EQ(workspace.read(QStringLiteral("a.txt")), "one");

    // Once the first handling has ended its id is free again. The reuse adds a second proposal
    // instead of replacing the first.
    const auto again = editRequest(QStringLiteral("r1"), write(QStringLiteral("a.txt"), "three"));
    runTask(bridge->handle(context(QStringLiteral("A")), again.request));
    ASSERT_EQ(bridge->proposals().size(), 2) << again.outcome().toStdString();
    EXPECT_EQ(proposal(1).phase, ManagedEditPhase::applied);
    EXPECT_EQ(workspace.read(QStringLiteral("a.txt")), "three");
}

TEST_F(ManagedFileBridgeTest, ProposalNumbersRiseAcrossSessions)
{
    // Session B reuses the request id r1, so only the session and the running number keep its
    // proposal apart from A's first one.
    for (const auto& [session, request] : {std::pair{"A", "r1"}, std::pair{"A", "r2"}, std::pair{"B", "r1"}}) {
        const auto asked = editRequest(QString::fromLatin1(request), write(QStringLiteral("a.txt"), request));
        runTask(bridge->handle(context(QString::fromLatin1(session)), asked.request));
        EXPECT_EQ(asked.outcome(), QStringLiteral(R"({"status":"applied","files":["a.txt"]})"));
    }
    QList<QString> ids;
    for (const ManagedFileProposal& made : bridge->proposals())
        ids.append(made.id);
    // An id is session/request/number. The number counts on over the whole bridge: B's first
    // proposal gets 3, not 1.
    EXPECT_EQ(ids, (QList<QString>{QStringLiteral("A/r1/1"), QStringLiteral("A/r2/2"), QStringLiteral("B/r1/3")}));
    EXPECT_EQ(exclusiveRuns, 3);
    EXPECT_EQ(beforeWritePaths.size(), 3);
}

TEST_F(ManagedFileBridgeTest, ARefusedProposalIsRejectedAndTakesNoSecondDecision)
{
    workspace.write(QStringLiteral("a.txt"), "before");
    const auto asked = editRequest(QStringLiteral("r1"), write(QStringLiteral("a.txt"), "after"));
    QCoro::Task<void> handling = bridge->handle(context(QStringLiteral("A"), true), asked.request);
    ASSERT_TRUE(pumpUntil([&] { return bridge->proposals().size() == 1; }));
    EXPECT_EQ(proposal(0).paths, QList<QString>{QStringLiteral("a.txt")});
    // Session and request match but the number doesn't: there is no proposal 9, so the call
    // returns false and the real proposal keeps waiting.
    EXPECT_FALSE(bridge->decide(QStringLiteral("A/r1/9"), true));

    EXPECT_TRUE(bridge->decide(proposal(0).id, false));
    runTask(std::move(handling));
    EXPECT_EQ(proposal(0).phase, ManagedEditPhase::rejected);
    EXPECT_FALSE(proposal(0).pending());
    EXPECT_EQ(asked.outcome(), QStringLiteral("오류(refused): 파일 변경을 허용하지 않았습니다."));
    // A decision is final; approving after the refusal returns false and changes nothing on disk.
    EXPECT_FALSE(bridge->decide(proposal(0).id, true));
    EXPECT_EQ(workspace.read(QStringLiteral("a.txt")), "before");
    EXPECT_EQ(exclusiveRuns, 0);
}

TEST_F(ManagedFileBridgeTest, StoppingASessionRejectsItsWaitingProposalReleasesItsLeasesAndRefusesItsLaterRequests)
{
    const auto asked = editRequest(QStringLiteral("r1"), write(QStringLiteral("a.txt"), "after"));
    QCoro::Task<void> handling = bridge->handle(context(QStringLiteral("A"), true), asked.request);
    ASSERT_TRUE(pumpUntil([&] { return bridge->proposals().size() == 1; }));
    // A lease the session still holds from a write elsewhere.
    Completer<> hold;
    // The third context argument names session A, which ties this lease to the session being
    // stopped. The callback stays suspended on `hold`, so the lease can't end by itself.
    varnel::detach(leases->withLeases({QStringLiteral("other.txt")}, core::FileEditContext(QStringLiteral("task-1"), 0, QStringLiteral("A")),
                                      [hold]() -> QCoro::Task<void> { co_await hold.future(); }),
                   QStringLiteral("the held lease"));
    // Without this wait the later check for an empty lease list could pass simply because the
    // lease had not been taken yet.
    ASSERT_TRUE(pumpUntil([&] { return leases->heldLeases().size() == 1; }));

    runTask(bridge->stop(context(QStringLiteral("A"), true)));
    EXPECT_EQ(proposal(0).phase, ManagedEditPhase::rejected);
    EXPECT_EQ(asked.outcome(), QStringLiteral("오류(refused): 파일 변경을 허용하지 않았습니다."));
    // The lease is gone although its callback is still suspended, so `stop` released it without
    // waiting for the work under it.
    EXPECT_TRUE(leases->heldLeases().isEmpty());
    EXPECT_FALSE(bridge->decide(proposal(0).id, true));
    runTask(std::move(handling));

    const auto later = readRequest(QStringLiteral("r2"), QStringLiteral("a.txt"));
    runTask(bridge->handle(context(QStringLiteral("A")), later.request));
    EXPECT_EQ(later.outcome(), failedText);
    // Lets the detached callback finish; done last so that the lease checks above run while it is
    // still suspended.
    hold.complete();
}

TEST_F(ManagedFileBridgeTest, AFileChangedBetweenReviewAndApprovalFailsTheProposalAndStaysUntouched)
{
    workspace.write(QStringLiteral("a.txt"), "reviewed");
    const auto asked = editRequest(QStringLiteral("r1"), write(QStringLiteral("a.txt"), "agent"));
    QCoro::Task<void> handling = bridge->handle(context(QStringLiteral("A"), true), asked.request);
    ASSERT_TRUE(pumpUntil([&] { return bridge->proposals().size() == 1; }));
    // Changes the bytes after the review captured them and before the approval. Approval covers
    // the reviewed content only, so the write must not overwrite this.
    workspace.write(QStringLiteral("a.txt"), "person");

    EXPECT_TRUE(bridge->decide(proposal(0).id, true));
    runTask(std::move(handling));
    EXPECT_EQ(proposal(0).phase, ManagedEditPhase::failed);
    EXPECT_EQ(proposal(0).message, QStringLiteral("파일이 바뀌었어요. 변경 내용을 다시 검토해 주세요."));
    EXPECT_EQ(workspace.read(QStringLiteral("a.txt")), "person");
    EXPECT_TRUE(asked.request->isSettled());
}

TEST_F(ManagedFileBridgeTest, AnExistingTestFileIsHeldAndTheModelGetsTheHeldResult)
{
    workspace.write(QStringLiteral("test/a_test.dart"), "old");
    const auto asked = editRequest(QStringLiteral("r1"), write(QStringLiteral("test/a_test.dart"), "new"));
    // No approval was asked for, yet the existing test file isn't overwritten: the edit ends as
    // held and the model is told so instead of getting an error.
    runTask(bridge->handle(context(QStringLiteral("A")), asked.request));
    EXPECT_EQ(proposal(0).phase, ManagedEditPhase::held);
    EXPECT_TRUE(asked.outcome().contains(QStringLiteral(R"("status":"held_for_approval")"))) << asked.outcome().toStdString();
    EXPECT_EQ(workspace.read(QStringLiteral("test/a_test.dart")), "old");
}

TEST_F(ManagedFileBridgeTest, ARenameHoldsLeasesOnBothPathsWhileItWrites)
{
    workspace.write(QStringLiteral("a.txt"), "a");
    const auto asked = editRequest(QStringLiteral("r1"), core::RenameFileOperation{QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    runTask(bridge->handle(context(QStringLiteral("A")), asked.request));
    EXPECT_EQ(proposal(0).phase, ManagedEditPhase::applied);
    EXPECT_EQ(proposal(0).paths, (QList<QString>{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    // One hook call receives both paths, source first, rather than one call for each path.
    EXPECT_EQ(beforeWritePaths, QList<QList<QString>>{proposal(0).paths});
    // Counted from inside the hook, which shows that both leases were already taken before the
    // write; the next check shows that they were given back.
    EXPECT_EQ(leasesDuringWrite.size(), 2);
    EXPECT_TRUE(leases->heldLeases().isEmpty());
    EXPECT_TRUE(workspace.exists(QStringLiteral("b.txt")));
    EXPECT_FALSE(workspace.exists(QStringLiteral("a.txt")));
}

TEST_F(ManagedFileBridgeTest, ARequestOfARemovedProjectFolderFails)
{
    QString removed;
    {
        // The directory is deleted when `gone` leaves this scope, so `removed` is a well-formed
        // path to a folder that no longer exists.
        QTemporaryDir gone;
        removed = gone.path();
    }
    const auto asked = editRequest(QStringLiteral("r1"), write(QStringLiteral("a.txt"), "x"));
    runTask(bridge->handle(context(QStringLiteral("A"), false, removed), asked.request));
    EXPECT_EQ(asked.outcome(), failedText);
    // Looks in the fixture's workspace: a request with a bad root must not fall back to writing
    // there.
    EXPECT_FALSE(workspace.exists(QStringLiteral("a.txt")));
}

TEST_F(ManagedFileBridgeTest, AFailingUseCaseGivesTheModelItsErrorAndThePersonTheBridgesMessage)
{
    beforeWriteFails = true;
    const core::FileEditOperation operation = write(QStringLiteral("a.txt"), "x");
    const auto asked = editRequest(QStringLiteral("r1"), operation);
    runTask(bridge->handle(context(QStringLiteral("A")), asked.request));
    // Stops the test on null, because the checks below dereference the failure.
    ASSERT_NE(asked.request->failure(), nullptr);
    EXPECT_NE(dynamic_cast<const core::FileEditFailedError*>(asked.request->failure().get()), nullptr);
    // The model reads the error's own message, which includes the operation, while the proposal
    // carries a general sentence for the person. The hook's "editor is busy" is wrapped in a
    // `FileEditFailedError` on the way.
    EXPECT_EQ(asked.outcome(), QStringLiteral("오류(hostFailure): ") + asked.request->failure()->message());
    EXPECT_TRUE(asked.outcome().contains(core::toString(operation)));
    EXPECT_EQ(proposal(0).phase, ManagedEditPhase::failed);
    EXPECT_EQ(proposal(0).message, QStringLiteral("변경을 적용하지 못했어요. 파일·작업 공간·권한을 확인해 주세요."));
    EXPECT_TRUE(leases->heldLeases().isEmpty());
    EXPECT_FALSE(workspace.exists(QStringLiteral("a.txt")));
}

TEST_F(ManagedFileBridgeTest, ARequestSettledElsewhereAfterApprovalEndsTheHandlingWithoutWriting)
{
    const auto asked = editRequest(QStringLiteral("r1"), write(QStringLiteral("a.txt"), "x"));
    QCoro::Task<void> handling = bridge->handle(context(QStringLiteral("A"), true), asked.request);
    ASSERT_TRUE(pumpUntil([&] { return bridge->proposals().size() == 1; }));
    // Installed after the proposal exists, so it fires at a check that runs once the approval is
    // in, settling the request between decision and write.
    onCurrentCheck = [&] {
        asked.request->fail(core::AgentRequestError(core::AgentRequestErrorCode::refused, QStringLiteral("closed")));
    };
    EXPECT_TRUE(bridge->decide(proposal(0).id, true));
    runTask(std::move(handling));
    // The phase and `pending()` are separate: the phase never moved on because nothing was applied
    // or rejected, yet the proposal no longer takes a decision.
    EXPECT_EQ(proposal(0).phase, ManagedEditPhase::pending);
    EXPECT_FALSE(proposal(0).pending());
    EXPECT_EQ(asked.outcome(), QStringLiteral("오류(refused): closed"));
    EXPECT_EQ(exclusiveRuns, 0);
    EXPECT_FALSE(workspace.exists(QStringLiteral("a.txt")));
}

TEST_F(ManagedFileBridgeTest, OtherRequestsAreUnsupportedAndAnEmptyOwnerIsRefused)
{
    auto sink = std::make_shared<agent::ToolResultSink>(QStringLiteral("c1"));
    const auto command = std::make_shared<agent::InProcessCommandRequest>(QStringLiteral("c1"), QStringList{QStringLiteral("ls")}, sink);
    runTask(bridge->handle(context(QStringLiteral("A")), command));
    EXPECT_EQ(runTask(sink->future()).text, QStringLiteral("오류(unsupported): 이 관리 세션은 아직 이 도구 요청을 지원하지 않습니다."));

    // Gate and leases are filled in but the owner is left unset; the factory throws instead of
    // returning a bridge that belongs to nobody.
    ManagedAgentFileBridgeSetup ownerless;
    ownerless.gate = gate;
    ownerless.leases = leases;
    EXPECT_THROW(makeManagedFileBridge(ownerless), InvalidArgumentError);
}

TEST_F(ManagedFileBridgeTest, TheReviewedGateAppliesOnlyTheReviewedOperation)
{
    // A review writes nothing; `a.txt` still doesn't exist after it.
    const workspace::WorkspaceFileReview review = runTask(gate->review(write(QStringLiteral("a.txt"), "reviewed")));
    ManagedReviewedGate reviewed(gate, review, {});
    const core::FileEditContext edit(QStringLiteral("task-1"), 0, QStringLiteral("A"));
    // Each variant departs from the review in one way: other bytes, another path, another kind of
    // operation. The refusals don't use up the review, since the exact operation is still applied
    // afterwards.
    for (const core::FileEditOperation& other : {write(QStringLiteral("a.txt"), "other"), write(QStringLiteral("b.txt"), "reviewed"),
                                                 core::FileEditOperation(core::DeleteFileOperation{QStringLiteral("a.txt")})}) {
        const StateError refused = varnel::testing::expectFailure<StateError>(reviewed.apply(other, edit));
        EXPECT_EQ(refused.message(), QStringLiteral("Unreviewed operation"));
    }
    EXPECT_FALSE(workspace.exists(QStringLiteral("a.txt")));
    const core::FileEditResult result = runTask(reviewed.apply(write(QStringLiteral("a.txt"), "reviewed"), edit));
    EXPECT_TRUE(std::holds_alternative<core::FileEditApplied>(result));
    EXPECT_EQ(workspace.read(QStringLiteral("a.txt")), "reviewed");
}

TEST_F(ManagedFileBridgeTest, TheProposalDiffShowsStatusPathCountsAndBinaryChanges)
{
    workspace.write(QStringLiteral("lib/edit.txt"), "one\ntwo\nthree\n");
    workspace.write(QStringLiteral("gone.txt"), "a\nb\n");
    workspace.write(QStringLiteral("lib/old.txt"), "same\n");
    // The explicit length is needed: without it the array would end at the zero byte and hold only
    // "a".
    workspace.write(QStringLiteral("zero.bin"), QByteArray("a\0b", 3));
    workspace.write(QStringLiteral("latin1.txt"), QByteArray("caf\xe9\n"));
    struct Case {
        const char* name;
        core::FileEditOperation operation;
        QString status;
        QString path;
        bool isText;
        int added, removed;
    };
    // Counts are in lines. For the edited file, "two" becomes "2" (one removed, one added) and
    // "four" is new, giving 2 added and 1 removed. Binary rows count 0 and 0, and a rename is
    // listed under its new path.
    const QList<Case> cases{
        {"new file", write(QStringLiteral("lib/new.txt"), "x\ny\n"), QStringLiteral("A"), QStringLiteral("lib/new.txt"), true, 2, 0},
        {"edited file", write(QStringLiteral("lib/edit.txt"), "one\n2\nthree\nfour\n"), QStringLiteral("M"),
         QStringLiteral("lib/edit.txt"), true, 2, 1},
        {"deleted file", core::DeleteFileOperation{QStringLiteral("gone.txt")}, QStringLiteral("D"), QStringLiteral("gone.txt"), true, 0, 2},
        {"unchanged rename", core::RenameFileOperation{QStringLiteral("lib/old.txt"), QStringLiteral("lib/moved.txt")},
         QStringLiteral("R"), QStringLiteral("lib/moved.txt"), true, 0, 0},
        {"byte 0 before", write(QStringLiteral("zero.bin"), "text\n"), QStringLiteral("M"), QStringLiteral("zero.bin"), false, 0, 0},
        {"byte 0 after", write(QStringLiteral("lib/edit.txt"), QByteArray("\0", 1)), QStringLiteral("M"), QStringLiteral("lib/edit.txt"), false, 0, 0},
        {"malformed UTF-8 before", write(QStringLiteral("latin1.txt"), "cafe\n"), QStringLiteral("M"), QStringLiteral("latin1.txt"), false, 0, 0},
    };
    for (int i = 0; i < cases.size(); ++i) {
        const auto asked = editRequest(QStringLiteral("r%1").arg(i), cases[i].operation);
        // Approval is requested and not given, so nothing is written and `lib/edit.txt` can appear
        // in two rows, both compared with its original three lines.
        varnel::detach(bridge->handle(context(QStringLiteral("A"), true), asked.request), QStringLiteral("a waiting proposal"));
        // Waiting for each proposal before sending the next keeps proposal i lined up with
        // `cases[i]`, which the second loop relies on.
        ASSERT_TRUE(pumpUntil([&] { return bridge->proposals().size() == i + 1; }));
    }
    for (int i = 0; i < cases.size(); ++i) {
        const Case& row = cases[i];
        SCOPED_TRACE(row.name);
        const ManagedProposalDiff diff = ManagedProposalDiff::of(proposal(i));
        EXPECT_EQ(diff.status(), row.status);
        EXPECT_EQ(diff.path(), row.path);
        EXPECT_EQ(diff.isText(), row.isText);
        EXPECT_EQ(diff.added(), row.added);
        EXPECT_EQ(diff.removed(), row.removed);
        QList<QString> texts;
        bool hunks = false;
        for (const ui::VarnelDiffLine& line : diff.document().lines()) {
            texts.append(line.text);
            hunks = hunks || line.kind == ui::VarnelDiffLineKind::hunkHeader;
        }
        const bool binaryLine = std::any_of(texts.cbegin(), texts.cend(), [](const QString& text) {
            return text.startsWith(QStringLiteral("Binary files ")) && text.endsWith(QStringLiteral(" differ"));
        });
        // Must hold in both directions: a binary change shows the "Binary files" line, and a text
        // change must not.
        EXPECT_EQ(binaryLine, !row.isText) << texts.join(QLatin1Char('|')).toStdString();
        // A rename with unchanged content has no hunk to show, so the old path is visible only in
        // the "rename from" line.
        if (row.status == QStringLiteral("R")) {
            EXPECT_FALSE(hunks) << texts.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(texts.contains(QStringLiteral("rename from lib/old.txt"))) << texts.join(QLatin1Char('|')).toStdString();
        }
    }
    // The detached handlings are still waiting for decisions here, so the bridge is closed before
    // the fixture is torn down.
    runTask(bridge->close());
}

} // namespace
} // namespace varnel::project_builder_app
