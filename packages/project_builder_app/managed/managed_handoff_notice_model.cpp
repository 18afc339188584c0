/*
 * Works out what the hand-off notice says and which of its buttons act. The answers are read from
 * the conversation's current hand-off whenever they are asked for, and change signals of the host
 * and the bridge are passed on as the model's own, so views read again. The checks build on one
 * another: failed leads to failureActions, which leads to retryEnabled and originalEnabled. The
 * actions test their check again before they call the host, the dialog flow or the session
 * selector, so a press that comes too late does nothing.
 */
#include "project_builder_app/managed/managed_handoff_notice_model.h"

#include "base/async.h"

namespace varnel::project_builder_app {

namespace {

using HandoffPhase = ManagedHandoffPhase;

bool handoffSideShutDown(const ManagedAgentConversation& conversation) { return conversation.stopping() || conversation.closed(); }

// The id is taken by value so that it lives in the coroutine for as long as the host works.
QCoro::Task<void> continueHandoffIgnoringErrors(ManagedAgentHost* host, QString id)
{
    try {
        QCoro::Task<void> continued = host->continueHandoff(id);
        co_await std::move(continued);
    } catch (...) {
        // The host records the outcome on the hand-off; the notice shows that.
    }
}

} // namespace

std::optional<QString> managedHandoffPlaceholder(const ManagedAgentConversation& conversation)
{
    const std::shared_ptr<const ManagedHandoff> handoff = conversation.handoff();
    if (!handoff)
        return std::nullopt;
    // Tested before the phase: when a hand-off is in review and its source has closed, the source
    // says it stopped writing, while the receiving session asks for the summary to be confirmed.
    if (conversation.id() == handoff->sourceId && handoffSideShutDown(conversation))
        return QStringLiteral("쓰기를 멈춘 세션이에요");
    if (handoff->phase == HandoffPhase::review || handoff->phase == HandoffPhase::receiving)
        return QStringLiteral("인수인계 요약을 먼저 확인해 주세요");
    return std::nullopt;
}

ManagedHandoffNoticeModel::ManagedHandoffNoticeModel(QObject* parent) : QObject(parent) {}

void ManagedHandoffNoticeModel::setSource(ManagedHandoffSource source)
{
    // An unchanged host keeps its connection. A new one is connected after the old is cut, so one
    // change is not passed on twice and a former host no longer triggers updates.
    if (source.host != host_.data()) {
        disconnect(hostConnection_);
        if (source.host)
            hostConnection_ = connect(source.host, &ManagedAgentHost::changed, this, &ManagedHandoffNoticeModel::changed);
    }
    if (source.bridge != source_.bridge) {
        disconnect(bridgeConnection_);
        if (source.bridge)
            bridgeConnection_ = connect(source.bridge.get(), &ManagedAgentFileBridge::changed, this, &ManagedHandoffNoticeModel::changed);
    }
    source_ = std::move(source);
    host_ = source_.host;
    emit changed();
}

std::shared_ptr<const ManagedHandoff> ManagedHandoffNoticeModel::handoff() const
{
    return source_.conversation ? source_.conversation->handoff() : nullptr;
}

ManagedHandoffSource ManagedHandoffNoticeModel::current() const
{
    ManagedHandoffSource live = source_;
    // host_ turns null when the host is destroyed, while the raw pointer stored in source_ does
    // not. With it showManagedHandoff stops at its null check.
    live.host = host_;
    return live;
}

bool ManagedHandoffNoticeModel::isSource() const
{
    const auto h = handoff();
    // A hand-off can only have come from a conversation, so the conversation is not null once h is
    // set.
    return h && source_.conversation->id() == h->sourceId;
}

bool ManagedHandoffNoticeModel::shutDown() const { return source_.conversation && handoffSideShutDown(*source_.conversation); }

bool ManagedHandoffNoticeModel::hostStarting() const
{
    // The host says no more than this about a start under way: a conversation still opening.
    if (!host_)
        return false;
    for (const auto& conversation : host_->conversations())
        if (conversation && conversation->startPending())
            return true;
    return false;
}

bool ManagedHandoffNoticeModel::receiving() const
{
    const auto h = handoff();
    return h && h->phase == HandoffPhase::receiving;
}

bool ManagedHandoffNoticeModel::failed() const
{
    const auto h = handoff();
    return h && h->phase == HandoffPhase::failed;
}

// A failed hand-off can be acted on from the source side only, and only while that conversation is
// still open.
bool ManagedHandoffNoticeModel::failureActions() const { return failed() && isSource() && !shutDown(); }

bool ManagedHandoffNoticeModel::retryEnabled() const { return failureActions() && !hostStarting(); }

bool ManagedHandoffNoticeModel::originalEnabled() const
{
    // hostStarting also answers false when there is no host, so the host needs its own test before
    // it is used below.
    if (!failureActions() || hostStarting() || !host_)
        return false;
    return host_->canSend(*source_.conversation) || host_->canHandoff(*source_.conversation);
}

bool ManagedHandoffNoticeModel::navigation() const
{
    const auto h = handoff();
    return h && (h->phase == HandoffPhase::review || h->phase == HandoffPhase::ready);
}

QString ManagedHandoffNoticeModel::navigateLabel() const
{
    // The label names the other side, matching the id that navigate selects.
    return isSource() ? QStringLiteral("이어받은 세션으로") : QStringLiteral("원래 세션 열기");
}

QString ManagedHandoffNoticeModel::alertTitle() const
{
    const auto h = handoff();
    if (!h)
        return {};
    switch (h->phase) {
    case HandoffPhase::receiving: return h->targetLabel + QStringLiteral(" 에 넘기고 있어요");
    case HandoffPhase::failed: return h->targetLabel + QStringLiteral(" 에 넘기지 못했어요");
    case HandoffPhase::review:
    case HandoffPhase::ready:
        // Both sessions hold the same hand-off, so the side decides the wording: the source learns
        // it is read-only, the receiver where it came from.
        return isSource() ? h->sourceLabel + QStringLiteral(" 의 원래 세션이에요 (읽기 전용)")
                          : h->sourceLabel + QStringLiteral(" 세션에서 이어받았어요");
    }
    return {};
}

QString ManagedHandoffNoticeModel::alertBody() const
{
    const auto h = handoff();
    if (!h)
        return {};
    switch (h->phase) {
    case HandoffPhase::receiving: return QStringLiteral("응답을 확인할 때까지 두 세션의 파일·명령 실행을 멈춰요.");
    case HandoffPhase::failed: return h->error.value_or(QStringLiteral("응답을 확인하지 못했어요."));
    case HandoffPhase::review:
    case HandoffPhase::ready:
        return isSource() ? h->targetLabel + QStringLiteral(" 로 이어받은 뒤 쓰기를 멈췄어요. 기록은 그대로 볼 수 있어요.")
                          : QStringLiteral("원래 세션은 쓰기를 멈췄고, 언제든 다시 열어 볼 수 있어요.");
    }
    return {};
}

bool ManagedHandoffNoticeModel::summaryShown() const
{
    const auto h = handoff();
    return h && h->summary.has_value();
}

QStringList ManagedHandoffNoticeModel::summaryTexts() const
{
    const auto h = handoff();
    if (!h || !h->summary)
        return {};
    // The order is fixed: completed, remaining, rules, files. The list is empty without a summary.
    return {h->summary->completed, h->summary->remaining, h->summary->rules, h->summary->files};
}

bool ManagedHandoffNoticeModel::reviewButtons() const
{
    const auto h = handoff();
    return h && h->summary && h->phase == HandoffPhase::review;
}

// During review the source side has the buttons too, but disabled; confirming and revising belong
// to the receiving session.
bool ManagedHandoffNoticeModel::reviewEnabled() const { return reviewButtons() && !isSource() && !shutDown(); }

void ManagedHandoffNoticeModel::retry(QQuickItem* context)
{
    // The conversation still carries the failed hand-off, so the dialog starts from that packet
    // and not from a newly derived one.
    if (retryEnabled())
        detach(showManagedHandoff(context, current(), false), QStringLiteral("handing a conversation over again"));
}

void ManagedHandoffNoticeModel::original()
{
    if (!originalEnabled())
        return;
    // The id and the selector are copied first, because dismissing may signal a change, and a
    // listener that sets another source would replace source_ before the selection below.
    const QString id = source_.conversation->id();
    const std::function<void(QString)> select = source_.selectSession;
    try {
        host_->dismissHandoffFailure(id);
    } catch (...) {
        // Already dismissed or moved on; the conversation is still the one to show.
    }
    if (select)
        select(id);
}

void ManagedHandoffNoticeModel::navigate()
{
    const auto h = handoff();
    if (!h || !navigation() || !source_.selectSession)
        return;
    // For a hand-off from A to B, the source A opens B and the receiver B opens A.
    source_.selectSession(isSource() ? h->targetId : h->sourceId);
}

void ManagedHandoffNoticeModel::continueHandoff()
{
    if (reviewEnabled() && host_)
        detach(continueHandoffIgnoringErrors(host_, source_.conversation->id()), QStringLiteral("confirming a hand-off"));
}

void ManagedHandoffNoticeModel::revise(QQuickItem* context)
{
    // The true flag leaves the built-in agent as the only one in the dialog and sends the result
    // to reviseHandoff.
    if (reviewEnabled())
        detach(showManagedHandoff(context, current(), true), QStringLiteral("revising a hand-off"));
}

} // namespace varnel::project_builder_app
