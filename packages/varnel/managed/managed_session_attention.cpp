/*
 * Rescans the conversations at each change of the sessions and reports the moments when one begins
 * to wait for approval or fails. Two sets of conversation ids remember what was already reported,
 * so a repeated signal with the same state stays silent. Leaving the state removes the id and arms
 * the next notice.
 */
#include "varnel/managed/managed_session_attention.h"

namespace varnel::app {

using project_builder_app::ManagedAgentPhase;
using settings_app::DesktopAttention;
using settings_app::DesktopAttentionKind;

namespace {

// One counter for the process: a new app state makes a new attention object, and restarting at 1
// there would repeat ids that the notifications' repeat rule then drops.
quint64 nextAttentionNoticeNumber()
{
    static quint64 counter = 0;
    return ++counter;
}

} // namespace

ManagedSessionAttention::ManagedSessionAttention(ManagedWorkspaceSessions& sessions,
                                                 std::function<void(const DesktopAttention&)> emitNotice)
    : sessions_(sessions), emitNotice_(std::move(emitNotice))
{
    // The lambda holds a bare pointer to this object and has no context object, so the connection
    // must be cut before the object dies; the destructor does that through dispose().
    listening_ = QObject::connect(&sessions_, &ManagedWorkspaceSessions::changed, [this] { check(); });
}

ManagedSessionAttention::~ManagedSessionAttention() { dispose(); }

void ManagedSessionAttention::dispose() { QObject::disconnect(listening_); }

void ManagedSessionAttention::check()
{
    QSet<QString> present;
    for (const auto& conversation : sessions_.host().conversations()) {
        const QString id = conversation->id();
        present.insert(id);

        bool waits = false;
        for (const auto& request : conversation->pendingRequests())
            waits = waits || request.waitsForApproval;
        // Scans that find waiting, waiting, not waiting, waiting give notices at the first and
        // fourth.
        if (!waits) {
            waiting_.remove(id);
        } else if (!waiting_.contains(id)) {
            // Recorded before announcing, so a scan started from within the notice callback does
            // not announce the same wait again.
            waiting_.insert(id);
            announce(id, DesktopAttentionKind::approval, QStringLiteral("파일 변경을 확인해 주세요"),
                     QStringLiteral("에이전트가 파일을 바꾸려고 해요. 앱에서 바뀔 내용을 확인해 주세요."));
        }

        if (conversation->phase() != ManagedAgentPhase::failed) {
            failed_.remove(id);
        } else if (!failed_.contains(id)) {
            failed_.insert(id);
            announce(id, DesktopAttentionKind::failure, QStringLiteral("에이전트 세션이 멈췄어요"),
                     QStringLiteral("앱에서 멈춘 이유를 확인한 뒤 새 세션으로 이어 가 주세요."));
        }
    }
    // Ids of conversations no longer listed are dropped, which keeps the sets from growing with
    // past sessions.
    waiting_.intersect(present);
    failed_.intersect(present);
}

void ManagedSessionAttention::announce(const QString& conversationId, DesktopAttentionKind kind, const QString& title,
                                       const QString& body)
{
    // All parts are filled in one call, so a "%2" inside a conversation id is not taken for a
    // placeholder.
    const DesktopAttention notice{QStringLiteral("agent:%1:%2:%3")
                                      .arg(conversationId, enumName(kind), QString::number(nextAttentionNoticeNumber())),
                                  kind, title, body};
    try {
        emitNotice_(notice);
    } catch (...) {
        // A notice that could not be shown must not stop the next one.
    }
}

} // namespace varnel::app
