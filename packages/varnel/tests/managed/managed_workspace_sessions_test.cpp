/*
 * Follows the managed sessions from the first request to the closed project: a root gets one
 * shared bridge, its file writes take turns, and closing waits for them. Requests enter through
 * the handler that the sessions gave the fake host, and the first one for a root opens the bridge.
 * The setup of that bridge carries the gate, the lease registry and the exclusive runner, which
 * the write tests call directly. The fixture's localAllowed and busy flags are read through
 * callbacks, so a test can flip them midway, and completers hold a step open while the state in
 * between is checked.
 */
#include "varnel/managed/managed_workspace_sessions.h"

#include "base/failures.h"
#include "core/contract/agent_request_error.h"
#include "varnel/tests/managed/managed_sessions_fixture.h"
#include "workspace/gate/workspace_gates.h"

#include <QFile>
#include <gtest/gtest.h>

namespace varnel::app {
namespace {

using project_builder_app::ManagedAgentPhase;
using project_builder_app::ManagedAgentRequestContext;
using project_builder_app::ManagedEditPhase;
using project_builder_app::ManagedFileProposal;
using project_builder_app::ManagedProviderKey;
using testing::ManagedSessionsTest;
using testing::TrackedTask;
using varnel::testing::expectFailure;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

const QString closingText = QStringLiteral("프로젝트를 닫고 있습니다.");
// One text serves both reasons for a refused start, so the test tells them apart by what it
// changed just before.
const QString cannotStartText = QStringLiteral("현재 작업 공간에서는 새 세션을 시작할 수 없습니다.");

// Logs its name only after the release, so the place in the log shows when the write ended. The
// completer and the name are copied into the coroutine, but `log` is borrowed and must outlive the
// task.
QCoro::Task<core::FileEditResult> heldManagedWrite(varnel::Completer<> release, QList<QString>* log, QString name)
{
    co_await release.future();
    log->append(name);
    co_return core::FileEditApplied{};
}

// The runner's result dropped, for a task the test only watches end.
QCoro::Task<void> ended(QCoro::Task<core::FileEditResult> write)
{
    // A failure of the write passes through here, so TrackedTask can still raise it in finish.
    co_await std::move(write);
}

// Writes to the same log as the held write, which turns "closing waits for the write" into a plain
// order of two entries.
QCoro::Task<void> closeAndRecord(ManagedWorkspaceSessions& sessions, QString root, QList<QString>* log)
{
    co_await sessions.closeProject(root);
    log->append(QStringLiteral("closed"));
}

TEST_F(ManagedSessionsTest, TwoRequestsBeforeTheBridgeExistsShareOneOpening)
{
    const auto c1 = host->add(QStringLiteral("c1"), root);
    TrackedTask first(send(*c1, request(QStringLiteral("r1"))));
    // Sent while the opening begun by r1 may still be waiting; it has to join that opening and not
    // start a second one.
    TrackedTask second(send(*c1, request(QStringLiteral("r2"))));
    first.finish();
    second.finish();

    EXPECT_EQ(bridges.openings, 1);
    ASSERT_EQ(bridges.bridges.size(), 1);
    // The requests that waited for the opening reach the bridge in the order they came.
    EXPECT_EQ(bridges.bridges[0]->handled, (QList<QString>{QStringLiteral("r1"), QStringLiteral("r2")}));
    EXPECT_EQ(sessions->bridgeFor(*c1), bridges.bridges[0]);
    // The bridge got the root's one gate, and a lease registry whose earlier leases are gone.
    EXPECT_EQ(bridges.bridges[0]->setup().gate, workspace::WorkspaceGates::existing(root));
    EXPECT_EQ(bridges.bridges[0]->setup().owner, QStringLiteral("owner-1"));
    EXPECT_TRUE(bridges.bridges[0]->setup().leases->heldLeases().isEmpty());
}

// A failed opening must not be kept for the root, or each later request would get the old error.
// `openings` counts attempts and `bridges` only those that succeeded, hence 2 and 1 at the end.
TEST_F(ManagedSessionsTest, AFailedOpeningIsForgottenAndTheNextRequestOpensAgain)
{
    const auto c1 = host->add(QStringLiteral("c1"), root);
    bridges.failNext = true;
    EXPECT_THROW(runTask(send(*c1, request(QStringLiteral("r1")))), StateError);
    EXPECT_EQ(sessions->bridgeFor(*c1), nullptr);

    runTask(send(*c1, request(QStringLiteral("r2"))));
    EXPECT_EQ(bridges.openings, 2);
    ASSERT_EQ(bridges.bridges.size(), 1);
    EXPECT_EQ(bridges.bridges[0]->handled, QList<QString>{QStringLiteral("r2")});
}

TEST_F(ManagedSessionsTest, AnOpeningEndsWhenItsRequestGoesStaleAfterAnyWaitingStep)
{
    // The first check is the handling's own; the next three follow the gate, the case probe and the
    // discarding of earlier leases.
    for (int failingCheck : {2, 3, 4}) {
        // With failingCheck 3, checks 1 and 2 pass and the third throws. The count then stays at
        // 3, which proves that the opening stopped there, and no bridge was asked for.
        int checks = 0;
        auto check = [&checks, failingCheck]() -> QCoro::Task<void> {
            if (++checks == failingCheck)
                throw StateError(QStringLiteral("stale"));
            co_return;
        };
        const ManagedAgentRequestContext stale(QStringLiteral("owner-1"), root, QStringLiteral("c1"), QStringLiteral("t"),
                                               false, 1, check);
        const StateError error = expectFailure<StateError>(host->setup().handler(stale, request(QStringLiteral("r"))));
        EXPECT_EQ(error.message(), QStringLiteral("stale")) << failingCheck;
        EXPECT_EQ(checks, failingCheck);
        EXPECT_EQ(bridges.openings, 0) << failingCheck;
    }
    // The three stopped openings must leave nothing behind that blocks the root: a fresh request
    // opens the bridge at the first try.
    const auto c1 = host->add(QStringLiteral("c1"), root);
    runTask(send(*c1, request(QStringLiteral("fresh"))));
    EXPECT_EQ(bridges.openings, 1);
}

TEST_F(ManagedSessionsTest, ARequestAfterCloseProjectStartedIsRefusedAndNeverReachesTheGate)
{
    const auto c1 = host->add(QStringLiteral("c1"), root);
    varnel::Completer<> stopping;
    // Holds the host in the middle of stopping c1. The root is already closing while the
    // conversation is not yet shut down, which is the gap a late request can fall into.
    host->stopGate = stopping;
    TrackedTask closing(sessions->closeProject(workspace.root()));
    ASSERT_TRUE(pumpUntil([&] { return host->stopped.size() == 1; }));
    ASSERT_FALSE(c1->isShutDown());

    const auto late = request(QStringLiteral("late"));
    // The handling itself ends normally; the refusal is put on the request, where the agent's side
    // can read it.
    runTask(send(*c1, late));
    ASSERT_NE(late->failure(), nullptr);
    EXPECT_EQ(*late->failure(), core::AgentRequestError(core::AgentRequestErrorCode::refused, closingText));
    EXPECT_EQ(bridges.openings, 0);
    // Opening a bridge is what creates the gate for a root, so its absence shows that the refusal
    // came before any of those steps.
    EXPECT_EQ(workspace::WorkspaceGates::existing(root), nullptr);

    stopping.complete();
    closing.finish();
    EXPECT_EQ(host->stopped, QList<QString>{QStringLiteral("c1")});
}

TEST_F(ManagedSessionsTest, CloseProjectEndsOnlyAfterAWriteQueuedInTheRootsLane)
{
    const auto c1 = host->add(QStringLiteral("c1"), root);
    const auto bridge = openBridgeFor(*c1);
    QList<QString> log;
    varnel::Completer<> release;
    // The lambda is no coroutine itself: it calls heldManagedWrite, which copies what it needs
    // before it first suspends.
    TrackedTask write(ended(bridge->setup().exclusive(host->contextOf(*c1), [&]() { return heldManagedWrite(release, &log, QStringLiteral("write")); })));
    ASSERT_TRUE(pumpUntil([&] { return sessions->writesInProgress() == 1; }));

    TrackedTask closing(closeAndRecord(*sessions, workspace.root(), &log));
    // The closing has reached the bridge by now, so the check that follows sees it waiting for the
    // write and not merely waiting to begin.
    ASSERT_TRUE(pumpUntil([&] { return bridge->closes == 1; }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(closing.done());

    release.complete();
    closing.finish();
    write.finish();
    EXPECT_EQ(log, (QList<QString>{QStringLiteral("write"), QStringLiteral("closed")}));
    // The bridge is disposed once, and by the end of closing the root no longer has one.
    EXPECT_EQ(bridge->disposals, 1);
    EXPECT_EQ(sessions->bridgeFor(*c1), nullptr);
    EXPECT_EQ(sessions->writesInProgress(), 0);
}

TEST_F(ManagedSessionsTest, TheExclusiveRunnerCountsItsWritesAndRefusesWhileOtherWorkIsBusy)
{
    const auto c1 = host->add(QStringLiteral("c1"), root);
    const auto bridge = openBridgeFor(*c1);
    const auto exclusive = bridge->setup().exclusive;
    const ManagedAgentRequestContext context = host->contextOf(*c1);

    // Starts at -1, so an action that never ran cannot be mistaken for a count of 0.
    int seen = -1;
    // A rejection is an ordinary result and not an exception, so the runner has to hand it back
    // unchanged.
    const core::FileEditResult outside =
        core::FileEditRejected{core::FileEditRejection::outsideWorkspace, QStringLiteral("outside"), QStringLiteral("../x")};
    const core::FileEditResult passed = runTask(exclusive(context, [&]() -> QCoro::Task<core::FileEditResult> {
        seen = sessions->writesInProgress();
        co_return outside;
    }));
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(passed, outside) << "the action's result comes back";
    EXPECT_EQ(sessions->writesInProgress(), 0);

    const StateError thrown = expectFailure<StateError>(exclusive(context, []() -> QCoro::Task<core::FileEditResult> {
        throw StateError(QStringLiteral("apply failed"));
        // Never reached, but it makes the lambda a coroutine. Without it the exception would leave
        // the call itself and not arrive through the task.
        co_return core::FileEditApplied{};
    }));
    EXPECT_EQ(thrown.message(), QStringLiteral("apply failed"));
    EXPECT_EQ(sessions->writesInProgress(), 0);

    busy = true;
    bool ran = false;
    // A counted write would raise `changed`; an equal number afterwards shows that the refusal
    // comes before the counting.
    const int before = notifications;
    const StateError refused = expectFailure<StateError>(exclusive(context, [&]() -> QCoro::Task<core::FileEditResult> {
        ran = true;
        co_return core::FileEditApplied{};
    }));
    EXPECT_EQ(refused.message(), QStringLiteral("다른 작업이 파일을 사용하고 있습니다. 끝난 뒤 다시 요청해 주세요."));
    EXPECT_FALSE(ran);
    EXPECT_EQ(notifications, before);
}

// The runner asks twice whether other work is busy: when the write is handed in and again when the
// lane is free. Here the first answer is no and the second yes, so the second write ends with the
// ownership message and not with the one for work that was busy from the start.
TEST_F(ManagedSessionsTest, AWriteQueuedBehindAnotherChecksAgainOnceItsTurnComes)
{
    const auto c1 = host->add(QStringLiteral("c1"), root);
    const auto bridge = openBridgeFor(*c1);
    const auto exclusive = bridge->setup().exclusive;
    QList<QString> log;
    varnel::Completer<> release;
    TrackedTask first(ended(exclusive(host->contextOf(*c1), [&]() { return heldManagedWrite(release, &log, QStringLiteral("first")); })));
    bool secondRan = false;
    TrackedTask second(ended(exclusive(host->contextOf(*c1), [&]() -> QCoro::Task<core::FileEditResult> {
        secondRan = true;
        co_return core::FileEditApplied{};
    })));
    // Both writes have passed their first check once the count is 2. If `busy` were set earlier,
    // the second could be refused at the entrance and the later check would go untested.
    ASSERT_TRUE(pumpUntil([&] { return sessions->writesInProgress() == 2; }));

    busy = true;
    release.complete();
    first.finish();
    EXPECT_THROW(
        {
            try {
                // EXPECT_THROW looks only at the type, so the message is compared here and the
                // error thrown on for the outer check.
                second.finish();
            } catch (const StateError& error) {
                EXPECT_EQ(error.message(), QStringLiteral("파일 작업의 소유권이 바뀌었습니다. 다시 검토해 주세요."));
                throw;
            }
        },
        StateError);
    EXPECT_FALSE(secondRan);
    EXPECT_EQ(sessions->writesInProgress(), 0);
}

TEST_F(ManagedSessionsTest, SelectWantsExactlyOneConversationWithTheId)
{
    host->add(QStringLiteral("c1"), root);
    host->add(QStringLiteral("twin"), root);
    host->add(QStringLiteral("twin"), root);
    // "unknown" matches no conversation and "twin" matches two. Both are refused before anything
    // changes: no notification goes out and no conversation becomes active.
    for (const QString& id : {QStringLiteral("unknown"), QStringLiteral("twin")}) {
        EXPECT_THROW(sessions->select(id), StateError) << id.toStdString();
        EXPECT_EQ(notifications, 0);
        EXPECT_EQ(sessions->activeFor(root), nullptr);
    }

    sessions->select(QStringLiteral("c1"));
    EXPECT_EQ(notifications, 1);
    ASSERT_NE(sessions->activeFor(workspace.root()), nullptr);
    EXPECT_EQ(sessions->activeFor(workspace.root())->id(), QStringLiteral("c1"));
    // Going back to the builder clears the active conversation of the root, and the conversation
    // itself is not stopped by the test.
    sessions->showBuilder(workspace.root());
    EXPECT_EQ(sessions->activeFor(root), nullptr);
}

TEST_F(ManagedSessionsTest, StartIsRefusedWhileLocalWorkIsNotAllowedOrTheRootIsDeparting)
{
    const ManagedProviderKey key{core::AgentBackendKind::varnelAgent, QStringLiteral("varnel")};
    // Makes a new start task on each call, so the same request can be tried under each condition.
    auto startHere = [&] { return sessions->start(std::nullopt, workspace.root(), QStringLiteral("고쳐 줘"), key, true); };

    localAllowed = false;
    EXPECT_EQ(expectFailure<StateError>(startHere()).message(), cannotStartText);
    localAllowed = true;

    // Closing leaves the root marked as departing even after the task has ended; only
    // finishedDeparture below allows a start there again.
    runTask(sessions->closeProject(workspace.root()));
    EXPECT_EQ(expectFailure<StateError>(startHere()).message(), cannotStartText);
    EXPECT_TRUE(host->started.isEmpty());

    sessions->finishedDeparture(workspace.root());
    const auto conversation = runTask(startHere());
    // The host gets the canonical root, whatever form of the path the caller passed.
    EXPECT_EQ(host->started, QList<QString>{root});
    EXPECT_EQ(host->chosen, key);
    EXPECT_EQ(sessions->activeFor(root), conversation);
    EXPECT_EQ(sessions->ownedNames(root), QList<QString>{QStringLiteral("Varnel AI")});
}

TEST_F(ManagedSessionsTest, TwoPathsToOneRootThroughASymbolicLinkShareOneBridge)
{
    // The link lies beside the workspace and not inside it: for a folder /tmp/ws the path is
    // /tmp/ws/../ws-link.
    const QString link = workspace.path(QStringLiteral("../") + QFileInfo(workspace.root()).fileName() + QStringLiteral("-link"));
    ASSERT_TRUE(QFile::link(workspace.root(), link));
    const ManagedProviderKey key{core::AgentBackendKind::varnelAgent, QStringLiteral("varnel")};
    const auto viaLink = runTask(sessions->start(std::nullopt, link, QStringLiteral("하나"), key, false));
    const auto direct = runTask(sessions->start(std::nullopt, workspace.root(), QStringLiteral("둘"), key, false));
    EXPECT_EQ(viaLink->project(), root);
    EXPECT_EQ(direct->project(), root);

    // start returns the general conversation type; the cast holds because the fake host makes the
    // conversations here.
    TrackedTask first(send(static_cast<const testing::FakeManagedConversation&>(*viaLink), request(QStringLiteral("r1"))));
    TrackedTask second(send(static_cast<const testing::FakeManagedConversation&>(*direct), request(QStringLiteral("r2"))));
    first.finish();
    second.finish();
    EXPECT_EQ(bridges.openings, 1);
    EXPECT_EQ(sessions->bridgeFor(*viaLink), sessions->bridgeFor(*direct));

    // Closing by the link has to reach the bridge that the direct path uses, since both lead to
    // the same root.
    runTask(sessions->closeProject(link));
    EXPECT_EQ(sessions->bridgeFor(*direct), nullptr);
    EXPECT_EQ(sessions->ownedNames(workspace.root()), QList<QString>{});
    // Outside the workspace folder, so the test removes it itself.
    QFile::remove(link);
}

TEST_F(ManagedSessionsTest, EditingFilesFollowTheLatestProposalOfEachRespondingSessionsPresentRequest)
{
    const auto c1 = host->add(QStringLiteral("c1"), root);
    const auto c2 = host->add(QStringLiteral("c2"), root);
    const auto idle = host->add(QStringLiteral("idle"), root);
    c1->phase_ = ManagedAgentPhase::responding;
    // The present request of c1 is number 2, so a proposal of generation 1 belongs to an earlier
    // one and drops out.
    c1->generation_ = 2;
    c2->phase_ = ManagedAgentPhase::responding;
    // Opened for c1, but the bridge belongs to the root and so carries the proposals of c2 and
    // idle as well.
    const auto bridge = openBridgeFor(*c1);

    auto proposal = [&](const QString& session, quint64 generation, QList<QString> paths, ManagedEditPhase phase) {
        ManagedFileProposal made = project_builder_app::ManagedFileProposalMaker::make(
            ManagedAgentRequestContext(QStringLiteral("owner-1"), root, session, QStringLiteral("t"), false, generation, {}),
            std::move(paths), session + QStringLiteral("/r"));
        made.phase = phase;
        return made;
    };
    // For c1, old.dart is of an earlier request, b.dart was last rejected, and e.dart moves from
    // pending to applying but counts once; a.dart and e.dart remain. c2 adds its own a.dart, and
    // d.dart falls away because idle is not responding.
    bridge->setProposals({
        proposal(QStringLiteral("c1"), 1, {QStringLiteral("old.dart")}, ManagedEditPhase::applied),
        proposal(QStringLiteral("c1"), 2, {QStringLiteral("a.dart"), QStringLiteral("b.dart")}, ManagedEditPhase::applied),
        proposal(QStringLiteral("c1"), 2, {QStringLiteral("b.dart")}, ManagedEditPhase::rejected),
        proposal(QStringLiteral("c1"), 2, {QStringLiteral("e.dart")}, ManagedEditPhase::pending),
        proposal(QStringLiteral("c1"), 2, {QStringLiteral("e.dart")}, ManagedEditPhase::applying),
        proposal(QStringLiteral("c2"), 1, {QStringLiteral("a.dart")}, ManagedEditPhase::applied),
        proposal(QStringLiteral("idle"), 1, {QStringLiteral("d.dart")}, ManagedEditPhase::applied),
    });
    ASSERT_EQ(idle->phase(), ManagedAgentPhase::idle);

    const QString label = QStringLiteral("Varnel AI");
    // A file is listed once for each session that edits it, so a.dart appears twice, first for c1
    // and then for c2.
    EXPECT_EQ(sessions->editingFiles(workspace.root()),
              (QList<ManagedEditingFile>{{QStringLiteral("a.dart"), label}, {QStringLiteral("e.dart"), label},
                                         {QStringLiteral("a.dart"), label}}));
    // A folder that does not exist gives an empty list and no error.
    EXPECT_TRUE(sessions->editingFiles(workspace.path(QStringLiteral("missing/folder"))).isEmpty());
}

} // namespace
} // namespace varnel::app
