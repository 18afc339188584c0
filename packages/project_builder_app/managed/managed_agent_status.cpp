/*
 * Picks one status text for a conversation by trying its sources in a fixed order and returning at
 * the first that has something to say. The phase label comes last, so it shows only when neither
 * the hand-off nor an approval claims the line.
 */
#include "project_builder_app/managed/managed_agent_status.h"

namespace varnel::project_builder_app {

namespace {

QString managedPhaseLabel(ManagedAgentPhase phase)
{
    switch (phase) {
    case ManagedAgentPhase::starting: return QStringLiteral("준비 중");
    case ManagedAgentPhase::authenticationRequired: return QStringLiteral("인증 필요");
    case ManagedAgentPhase::responding: return QStringLiteral("진행 중");
    case ManagedAgentPhase::idle: return QStringLiteral("대기");
    case ManagedAgentPhase::stopped: return QStringLiteral("멈춤");
    case ManagedAgentPhase::failed: return QStringLiteral("실패");
    case ManagedAgentPhase::closed: return QStringLiteral("중단됨");
    }
    // Reached only by a value outside the enumerators.
    return QStringLiteral("대기");
}

} // namespace

QString managedAgentStatus(const ManagedAgentConversation& conversation)
{
    if (const std::shared_ptr<const ManagedHandoff> handoff = conversation.handoff()) {
        switch (handoff->phase) {
        case ManagedHandoffPhase::receiving: return QStringLiteral("넘기는 중");
        case ManagedHandoffPhase::review: return QStringLiteral("확인 필요");
        case ManagedHandoffPhase::failed: return QStringLiteral("전달 실패");
        // A hand-off that is through leaves the word to the conversation itself.
        case ManagedHandoffPhase::ready: break;
        }
    }
    // This comes before the phase, so a conversation in the responding phase that awaits approval
    // reads "확인 대기", not "진행 중".
    if (conversation.awaitingApproval())
        return QStringLiteral("확인 대기");
    return managedPhaseLabel(conversation.phase());
}

} // namespace varnel::project_builder_app
