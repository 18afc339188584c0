#include "project_builder_app/managed/managed_agent_chat_view.h"

#include "base/async.h"

namespace varnel::project_builder_app {
namespace {

// The composer's hint while a hand-off is under way; none otherwise.
std::optional<QString> chatComposerHandoffHints(const ManagedAgentConversation& conversation)
{
    const std::shared_ptr<const ManagedHandoff> handoff = conversation.handoff();
    if (!handoff)
        return std::nullopt;
    if (handoff->sourceId == conversation.id() && (conversation.stopping() || conversation.closed()))
        return QStringLiteral("쓰기를 멈춘 세션이에요");
    if (handoff->phase == ManagedHandoffPhase::review || handoff->phase == ManagedHandoffPhase::receiving)
        return QStringLiteral("인수인계 요약을 먼저 확인해 주세요");
    return std::nullopt;
}

bool tooLarge(const std::optional<project_builder::PendingScreenFeedback>& feedback)
{
    return feedback && feedback->message().isTooLarge();
}

} // namespace

ManagedAgentChatViewState::ManagedAgentChatViewState(ManagedAgentChatView inputs, QObject* parent)
    : QObject(parent),
      inputs_(std::move(inputs)),
      key_(keyFor(inputs_.conversation ? inputs_.conversation->id() : QString())),
      input_(new vexa_kit::TextEditingController(this)),
      menu_(new vexa_kit::PopoverController(this)),
      tray_(new WorkspaceChatFeedbackTrayModel(this))
{
    // The tray acts on the conversation shown now, whichever inputs were given when it was built.
    const auto act = [this](const std::function<void(ManagedAgentHost&, const QString&)>& action) {
        if (inputs_.host && inputs_.conversation)
            action(*inputs_.host, inputs_.conversation->id());
    };
    tray_->setCallbacks({
            .includeContext = [act](bool on) { act([on](ManagedAgentHost& host, const QString& id) { host.includeScreenFeedbackContext(id, on); }); },
            .includeScreenshots = [](bool) {},
            .remove = [act](int number) { act([number](ManagedAgentHost& host, const QString& id) { host.removeScreenFeedbackItem(id, number); }); },
            .clear = [act] { act([](ManagedAgentHost& host, const QString& id) { host.clearScreenFeedback(id); }); },
    });
    follow();
    refresh();
}

ManagedAgentChatViewState::~ManagedAgentChatViewState()
{
    // Work still awaiting the host sees the view gone before any member is.
    lifetime_.end();
    menu_->dispose();
}

void ManagedAgentChatViewState::setInputs(ManagedAgentChatView inputs)
{
    if (inputs.conversation != inputs_.conversation || inputs.bridge != inputs_.bridge)
        presentedProposals_.clear();
    const bool sameHost = inputs.host == inputs_.host;
    const bool sameBridge = inputs.bridge == inputs_.bridge;
    inputs_ = std::move(inputs);
    if (!sameHost || !sameBridge)
        follow();
    refresh();
}

void ManagedAgentChatViewState::follow()
{
    disconnect(hostConnection_);
    disconnect(bridgeConnection_);
    if (inputs_.host)
        hostConnection_ = connect(inputs_.host, &ManagedAgentHost::changed, this, &ManagedAgentChatViewState::refresh);
    if (inputs_.bridge)
        bridgeConnection_ = connect(inputs_.bridge.get(), &ManagedAgentFileBridge::changed, this,
                                    &ManagedAgentChatViewState::refresh);
}

void ManagedAgentChatViewState::setCapturedContext(std::optional<ManagedEditorContext> context)
{
    capturedContext_ = std::move(context);
    refresh();
}

void ManagedAgentChatViewState::refresh()
{
    const ManagedAgentConversation* conversation = inputs_.conversation.get();
    tray_->setFeedback(conversation ? conversation->pendingFeedback() : std::nullopt);
    // A copy of the list as it is now: the host may replace it while the view draws.
    const QList<ManagedAgentMessage> messages = conversation ? conversation->messages() : QList<ManagedAgentMessage>{};
    QVariantList values = messageValues(messages);
    if (values != messages_) {
        messages_ = std::move(values);
        emit messagesChanged();
    }
    emit changed();
}

QVariantList ManagedAgentChatViewState::messageValues(const QList<ManagedAgentMessage>& messages) const
{
    QVariantList out;
    for (qsizetype i = 0; i < messages.size(); ++i) {
        const ManagedAgentMessage& message = messages[i];
        out.append(QVariantMap{
                {QStringLiteral("index"), int(i)},
                {QStringLiteral("id"), message.id},
                {QStringLiteral("text"), message.text},
                {QStringLiteral("fromUser"), message.fromUser},
                {QStringLiteral("hasFeedback"), message.feedback.has_value()},
                {QStringLiteral("feedback"), message.feedback ? workspaceChatFeedbackMap(*message.feedback) : QVariantMap()},
        });
    }
    return out;
}

bool ManagedAgentChatViewState::hasHandoff() const
{
    return inputs_.conversation && inputs_.conversation->handoff() != nullptr;
}

QString ManagedAgentChatViewState::errorText() const
{
    if (localError_)
        return *localError_;
    return inputs_.conversation ? inputs_.conversation->error().value_or(QString()) : QString();
}

bool ManagedAgentChatViewState::hasPendingFeedback() const
{
    return inputs_.conversation && inputs_.conversation->pendingFeedback().has_value();
}

bool ManagedAgentChatViewState::busy() const
{
    return sending_ || !inputs_.host || !inputs_.conversation || !inputs_.host->canSend(*inputs_.conversation);
}

bool ManagedAgentChatViewState::sendBlocked() const
{
    return inputs_.conversation && tooLarge(inputs_.conversation->pendingFeedback());
}

QString ManagedAgentChatViewState::hint() const
{
    if (inputs_.conversation)
        if (std::optional<QString> handoff = chatComposerHandoffHints(*inputs_.conversation))
            return *handoff;
    return hasPendingFeedback() ? QStringLiteral("추가로 알려 줄 내용이 있나요? (선택)") : QStringLiteral("할 일을 적어 주세요");
}

QString ManagedAgentChatViewState::status() const
{
    return inputs_.conversation && inputs_.status ? inputs_.status(*inputs_.conversation) : QString();
}

bool ManagedAgentChatViewState::handoffShown() const
{
    const ManagedAgentConversation* conversation = inputs_.conversation.get();
    return conversation && inputs_.host && !conversation->stopping() && !conversation->closed()
            && inputs_.host->hasHandoffTarget(*conversation);
}

bool ManagedAgentChatViewState::handoffEnabled() const
{
    return handoffShown() && inputs_.host->canHandoff(*inputs_.conversation);
}

bool ManagedAgentChatViewState::stopShown() const
{
    const ManagedAgentConversation* conversation = inputs_.conversation.get();
    return conversation && (conversation->startPending() || !conversation->closed());
}

QString ManagedAgentChatViewState::stopLabel() const
{
    return stopping_ ? QStringLiteral("정리 중…") : QStringLiteral("중지");
}

QCoro::Task<void> ManagedAgentChatViewState::sendAction()
{
    const QString text = input_->text().trimmed();
    if (sending_ || reading_)
        co_return;
    const QPointer<ManagedAgentHost> host = inputs_.host;
    const std::shared_ptr<ManagedAgentConversation> conversation = inputs_.conversation;
    if (!host || !conversation)
        co_return;
    const std::optional<project_builder::PendingScreenFeedback> waiting = conversation->pendingFeedback();
    if ((text.isEmpty() && !waiting) || tooLarge(waiting) || !host->canSend(*conversation))
        co_return;

    const LifetimeGuard guard = lifetime_.guard();
    sending_ = true;
    localError_.reset();
    refresh();
    bool failed = false;
    try {
        const std::optional<ManagedEditorContext> context = capturedContext_;
        if (context && inputs_.validateContext) {
            QCoro::Task<void> validating = inputs_.validateContext(*context);
            co_await std::move(validating);
        }
        if (!guard.alive())
            co_return;
        const std::shared_ptr<ManagedAgentConversation> current = inputs_.conversation ? inputs_.conversation : conversation;
        const std::optional<project_builder::PendingScreenFeedback> feedback = current->pendingFeedback();
        if (!host)
            throw StateError(sendFailedText);
        if (!(text.isEmpty() && !feedback) && !tooLarge(feedback)) {
            if (input_->text().trimmed() == text)
                input_->clear();
            const QString id = current->id();
            const QString sent = text.isEmpty() ? feedbackOnlyText : text;
            QCoro::Task<void> turn = host->send(id, sent, context, feedback);
            co_await std::move(turn);
            if (guard.alive() && current->phase() == ManagedAgentPhase::failed && input_->text().isEmpty())
                input_->setText(text);
        }
    } catch (...) {
        failed = true;
    }
    if (!guard.alive())
        co_return;
    if (failed) {
        localError_ = sendFailedText;
        if (input_->text().isEmpty())
            input_->setText(text);
    }
    sending_ = false;
    refresh();
}

QCoro::Task<void> ManagedAgentChatViewState::stopAction()
{
    if (stopping_)
        co_return;
    const QPointer<ManagedAgentHost> host = inputs_.host;
    const std::shared_ptr<ManagedAgentConversation> conversation = inputs_.conversation;
    if (!host || !conversation)
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    stopping_ = true;
    refresh();
    bool failed = false;
    try {
        const QString id = conversation->id();
        QCoro::Task<void> stopping = host->stop(id);
        co_await std::move(stopping);
    } catch (...) {
        failed = true;
    }
    if (!guard.alive())
        co_return;
    if (failed)
        localError_ = stopFailedText;
    stopping_ = false;
    refresh();
}

void ManagedAgentChatViewState::retryAction()
{
    if (!inputs_.conversation || inputs_.conversation->phase() != ManagedAgentPhase::idle || sending_)
        return;
    const QList<ManagedAgentMessage> messages = inputs_.conversation->messages();
    for (auto message = messages.crbegin(); message != messages.crend(); ++message) {
        if (!message->fromUser)
            continue;
        const int end = int(message->text.size());
        input_->setValue(message->text, end, end);
        emit focusInputRequested();
        return;
    }
}

void ManagedAgentChatViewState::send()
{
    detach(sendAction(), QStringLiteral("managed chat send"));
}

void ManagedAgentChatViewState::chooseNewSession()
{
    menu_->close();
    if (inputs_.newSession)
        inputs_.newSession();
}

void ManagedAgentChatViewState::chooseHandoff()
{
    if (!handoffEnabled())
        return;
    menu_->close();
    emit openHandoff();
}

void ManagedAgentChatViewState::chooseBuilder()
{
    menu_->close();
    if (inputs_.showBuilder && inputs_.conversation)
        inputs_.showBuilder(inputs_.conversation->project());
}

void ManagedAgentChatViewState::chooseStop()
{
    if (stopping_ || !stopShown())
        return;
    menu_->close();
    detach(stopAction(), QStringLiteral("managed chat stop"));
}

void ManagedAgentChatViewState::openReview()
{
    if (!inputs_.openReview)
        return;
    const QPointer<ManagedAgentChatViewState> self(this);
    inputs_.openReview([self](QSet<QString> presented) {
        if (!self)
            return;
        self->presentedProposals_.unite(presented);
        self->refresh();
    });
}

} // namespace varnel::project_builder_app
