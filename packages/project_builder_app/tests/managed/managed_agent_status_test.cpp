/*
 * Checks the status word that managedAgentStatus derives from a conversation. The first test sets
 * phase, pending requests and hand-off directly on a stub conversation and compares the word for a
 * table of combinations. The second starts real conversations through the host fixture, emits a
 * file edit from the runtime session and reads the word while that edit is held open. The table
 * builds a new stub for each row, but the host test reuses one host, so each pass has to settle
 * its edit before the next begins.
 */
#include "project_builder_app/managed/managed_agent_status.h"

#include "core/contract/file_edit_requested.h"
#include "project_builder_app/tests/managed/managed_host_fixture.h"

#include <gtest/gtest.h>

namespace varnel::project_builder_app {
namespace {

using varnel::testing::pumpUntil;

// A conversation whose phase, waiting requests and hand-off the table sets directly.
class StatusConversation final : public ManagedAgentConversation {
public:
    QString id() const override { return QStringLiteral("c1"); }
    QString project() const override { return QStringLiteral("/work/app"); }
    ManagedAgentPhase phase() const override { return phase_; }
    QList<ManagedPendingRequest> pendingRequests() const override { return pending_; }
    bool startPending() const override { return false; }
    bool isShutDown() const override { return false; }
    quint64 requestGeneration() const override { return 1; }
    std::shared_ptr<const ManagedHandoff> handoff() const override { return handoff_; }

    ManagedAgentPhase phase_ = ManagedAgentPhase::idle;
    QList<ManagedPendingRequest> pending_;
    std::shared_ptr<const ManagedHandoff> handoff_;
};

// Only the phase varies between rows; the ids, labels and packet are fixed filler that the
// expected words do not depend on.
std::shared_ptr<const ManagedHandoff> statusHandoff(ManagedHandoffPhase phase)
{
    return std::make_shared<ManagedHandoff>(ManagedHandoff{
        .sourceId = QStringLiteral("c1"),
        .targetId = QStringLiteral("c2"),
        .sourceLabel = QStringLiteral("Varnel AI"),
        .targetLabel = QStringLiteral("Codex"),
        .packet = ManagedHandoffPacket(QStringLiteral("목표"), {}),
        .phase = phase,
        .summary = std::nullopt,
        .error = std::nullopt,
    });
}

TEST(ManagedAgentStatus, HandoffThenApprovalThenPhaseDecideTheWord)
{
    using Phase = ManagedAgentPhase;
    using Handoff = ManagedHandoffPhase;
    struct Row {
        const char* name;
        Phase phase;
        bool waiting;
        std::optional<Handoff> handoff;
        const char* label;
    };
    // The rows fix the precedence. Receiving, review and failed hand-offs win over everything
    // else, a waiting request comes next, and the phase decides last. For example, responding with
    // a waiting request gives 확인 대기, but adding a receiving hand-off gives 넘기는 중. A ready hand-off
    // counts as none.
    const Row rows[] = {
        {"starting", Phase::starting, false, std::nullopt, "준비 중"},
        {"sign-in needed", Phase::authenticationRequired, false, std::nullopt, "인증 필요"},
        {"responding", Phase::responding, false, std::nullopt, "진행 중"},
        {"idle", Phase::idle, false, std::nullopt, "대기"},
        {"stopped", Phase::stopped, false, std::nullopt, "멈춤"},
        {"failed", Phase::failed, false, std::nullopt, "실패"},
        {"closed", Phase::closed, false, std::nullopt, "중단됨"},
        {"a request waits while responding", Phase::responding, true, std::nullopt, "확인 대기"},
        {"a request waits even when failed", Phase::failed, true, std::nullopt, "확인 대기"},
        {"handing over beats a waiting request", Phase::responding, true, Handoff::receiving, "넘기는 중"},
        {"review whatever the phase", Phase::closed, true, Handoff::review, "확인 필요"},
        {"review while idle", Phase::idle, false, Handoff::review, "확인 필요"},
        {"failed hand-off", Phase::idle, false, Handoff::failed, "전달 실패"},
        {"a finished hand-off leaves it to the rest", Phase::responding, true, Handoff::ready, "확인 대기"},
        {"a finished hand-off on an idle session", Phase::idle, false, Handoff::ready, "대기"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StatusConversation conversation;
        conversation.phase_ = row.phase;
        // Every row holds a request whose flag is false, so a status that merely tested for a
        // non-empty list would fail the plain phase rows. Only r1, with the flag true, may produce
        // 확인 대기.
        conversation.pending_ = {{QStringLiteral("r0"), false}};
        if (row.waiting)
            conversation.pending_.append({QStringLiteral("r1"), true});
        if (row.handoff)
            conversation.handoff_ = statusHandoff(*row.handoff);
        EXPECT_EQ(managedAgentStatus(conversation), QString::fromUtf8(row.label));
    }
}

class ManagedAgentStatusHostTest : public ManagedHostFixture {};

// Over the program's host: an unsettled file change waits for the person only when the session asked
// for approval first.
TEST_F(ManagedAgentStatusHostTest, AnUnsettledEditWaitsForApprovalOnlyInAnApprovalFirstSession)
{
    for (const bool approvalFirst : {true, false}) {
        SCOPED_TRACE(approvalFirst ? "approval first" : "writes freely");
        // The previous pass completed its gate, so each pass needs a fresh one, in place before
        // the session's edit is emitted, or the edit would not stay unsettled.
        handlingGate = Completer<>();
        handling = Handling::hold;
        const auto conversation = varnel::testing::runTask(
            host->start(std::nullopt, QStringLiteral("/work/app"), QStringLiteral("한 줄 추가"), approvalFirst));
        const auto edit = std::make_shared<core::FileEditRequested>(
            QStringLiteral("edit-1"), core::WriteFileOperation{QStringLiteral("lib/main.dart"), QByteArray("x")});
        // The second pass adds another session to the same runtime, so the last one is the session
        // just started.
        session(int(runtime->sessions.size()) - 1)->emitEvent(edit);
        ASSERT_TRUE(pumpUntil([&] { return !conversation->pendingRequests().isEmpty(); }));
        ASSERT_EQ(conversation->phase(), ManagedAgentPhase::responding);
        // Both passes have a pending request and the responding phase here, so approvalFirst alone
        // accounts for the different words.
        EXPECT_EQ(managedAgentStatus(*conversation), approvalFirst ? QStringLiteral("확인 대기") : QStringLiteral("진행 중"));
        // Opening the gate and waiting for the list to empty keeps this pass's edit from
        // overlapping the next.
        handlingGate.complete();
        ASSERT_TRUE(pumpUntil([&] { return conversation->pendingRequests().isEmpty(); }));
    }
}

} // namespace
} // namespace varnel::project_builder_app
