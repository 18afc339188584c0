/*
 * Holds the state behind a chat view on one agent conversation and turns user actions into calls
 * on the host, the file bridge and the callbacks in its inputs. Changes arrive through new inputs,
 * signals from host and bridge, or finished actions, and meet in refresh(), which updates the
 * tray, hand-off notice and message list and then tells the view to read again. Sending, stopping
 * and reading the editor run as detached coroutines; after each wait they check that the view
 * still lives before touching a member. File proposals of the current request are condensed into
 * one approval block, whose gate depends on which proposals were presented.
 */
#include "project_builder_app/managed/managed_agent_chat_view.h"

#include "base/async.h"
#include "project_builder_app/managed/managed_proposal_diff.h"
#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/app/vexa_kit_services.h"

#include <QQuickItem>

namespace varnel::project_builder_app {
namespace {

// Absent feedback counts as not too large, so callers may pass the optional straight through.
bool tooLarge(const std::optional<project_builder::PendingScreenFeedback>& feedback)
{
    return feedback && feedback->message().isTooLarge();
}

} // namespace

// Connects before the first refresh, then asks for an editor read if the panel already follows the
// code. That read waits until a frame scheduler is known, since no view is attached yet at this
// point.
ManagedAgentChatViewState::ManagedAgentChatViewState(ManagedAgentChatView inputs, QObject* parent)
    : QObject(parent),
      inputs_(std::move(inputs)),
      key_(keyFor(inputs_.conversation ? inputs_.conversation->id() : QString())),
      input_(new vexa_kit::TextEditingController(this)),
      menu_(new vexa_kit::PopoverController(this)),
      contextMenu_(new vexa_kit::PopoverController(this)),
      tray_(new WorkspaceChatFeedbackTrayModel(this)),
      handoffNotice_(new ManagedHandoffNoticeModel(this))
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
    if (followingCodePanel())
        scheduleContextReadAction();
}

// Ends the lifetime first, so that a coroutine resumed later finds its guard dead and returns
// without using members.
ManagedAgentChatViewState::~ManagedAgentChatViewState()
{
    // Work still awaiting the host or the editor sees the view gone before any member is.
    ++readGeneration_;
    lifetime_.end();
    menu_->dispose();
    contextMenu_->dispose();
}

// Takes new inputs while keeping what still applies. The comparisons with the old inputs have to
// come before the move, because afterwards the old values are gone.
void ManagedAgentChatViewState::setInputs(ManagedAgentChatView inputs)
{
    // Having seen a diff counts only for the conversation and bridge it was seen in; after a
    // change of either, proposals must be presented again before the gate takes them as seen.
    if (inputs.conversation != inputs_.conversation || inputs.bridge != inputs_.bridge)
        presentedProposals_.clear();
    const bool sameHost = inputs.host == inputs_.host;
    const bool sameBridge = inputs.bridge == inputs_.bridge;
    const bool sameEditor = inputs.editorIdentity == inputs_.editorIdentity;
    const bool wasFollowing = followingCodePanel();
    inputs_ = std::move(inputs);
    if (!sameHost || !sameBridge)
        follow();
    if (!sameEditor)
        forgetEditorSelection();
    refresh();
    // A read is due when the editor changed, or when following has just begun with nothing
    // captured. Inputs that merely repeat the same editor start no new read.
    if (followingCodePanel() && (!sameEditor || (!wasFollowing && !capturedContext_)))
        scheduleContextReadAction();
}

// Drops the captured context and disowns a read still under way. Raising the generation makes that
// read discard its result, and because it then no longer clears reading_, the flag is cleared
// here; otherwise later reads would be turned away.
void ManagedAgentChatViewState::forgetEditorSelection()
{
    ++readGeneration_;
    reading_ = false;
    capturedContext_.reset();
}

// Starts the read that was asked for before there was a scheduler. The exchange clears the waiting
// flag, so one postponed request gives one read; a null scheduler leaves the flag set for the next
// call.
void ManagedAgentChatViewState::setFrameScheduler(vexa_kit::FrameScheduler* frames)
{
    frames_ = frames;
    if (frames_ && std::exchange(readWaitsForFrames_, false))
        scheduleContextReadAction();
}

// The first scheduler found is kept: attaching another view later does not replace it.
void ManagedAgentChatViewState::attachView(QQuickItem* view)
{
    if (view && !frames_)
        setFrameScheduler(vexa_kit::VexaKitServices::of(view).frameScheduler());
}

// Puts the read off until after a frame. Several calls without a scheduler collapse into the one
// flag and thus into a single later read.
void ManagedAgentChatViewState::scheduleContextReadAction()
{
    if (!frames_) {
        readWaitsForFrames_ = true;
        return;
    }
    frames_->addPostFrameCallback(this, [this] { detach(readContextAction(), QStringLiteral("managed chat selection read")); });
}

// Captures the editor's context and stores it if no newer event has overtaken the read. A failure
// sets the error text but leaves an earlier captured context in place.
QCoro::Task<void> ManagedAgentChatViewState::readContextAction()
{
    // A request during a running read is dropped, not queued.
    if (reading_ || !inputs_.captureEditorContext)
        co_return;
    // Marks this read as the latest. If it runs as generation 4 and the editor changes meanwhile,
    // the counter moves to 5, and the result that arrives for 4 is thrown away.
    const quint64 generation = ++readGeneration_;
    const LifetimeGuard guard = lifetime_.guard();
    // The guard is asked first because readGeneration_ is itself a member and must not be read
    // once the view is gone.
    const auto current = [&] { return guard.alive() && readGeneration_ == generation; };
    reading_ = true;
    refresh();
    // Held here, so that a capture written as a coroutine lambda outlives its own wait.
    const std::function<QCoro::Task<std::optional<ManagedEditorContext>>()> capture = inputs_.captureEditorContext;
    try {
        QCoro::Task<std::optional<ManagedEditorContext>> capturing = capture();
        std::optional<ManagedEditorContext> context = co_await std::move(capturing);
        if (current()) {
            capturedContext_ = std::move(context);
            localError_.reset();
            refresh();
        }
    } catch (...) {
        if (current()) {
            localError_ = readFailedText;
            refresh();
        }
    }
    // An overtaken read must leave the flag alone, since by now it may belong to a newer read.
    if (current()) {
        reading_ = false;
        refresh();
    }
}

void ManagedAgentChatViewState::readContext()
{
    detach(readContextAction(), QStringLiteral("managed chat selection read"));
}

void ManagedAgentChatViewState::chooseRereadContext()
{
    contextMenu_->close();
    readContext();
}

void ManagedAgentChatViewState::chooseClearContext()
{
    contextMenu_->close();
    setCapturedContext(std::nullopt);
}

QString ManagedAgentChatViewState::contextLabel() const
{
    return capturedContext_ ? QStringLiteral("기준: ") + capturedContext_->label() : QString();
}

QString ManagedAgentChatViewState::captureLabel() const
{
    return reading_ ? QStringLiteral("기준 코드 읽는 중…") : QStringLiteral("선택 영역 읽기");
}

// Stricter than busy(): in the code panel a running read also holds back sending, as sendAction()
// would return without doing anything.
bool ManagedAgentChatViewState::codeSendEnabled() const
{
    return !busy() && !reading_;
}

QString ManagedAgentChatViewState::codeHint() const
{
    if (inputs_.conversation)
        if (std::optional<QString> handoff = managedHandoffPlaceholder(*inputs_.conversation))
            return *handoff;
    return QStringLiteral("이 파일에 대해 묻거나 고쳐 달라고 하세요");
}

// Tells whether a hand-off target exists at all; canHandoff() adds whether the host would accept
// it now. It also proves host and conversation non-null for that second call.
bool ManagedAgentChatViewState::handoffTarget() const
{
    return inputs_.host && inputs_.conversation && inputs_.host->hasHandoffTarget(*inputs_.conversation);
}

bool ManagedAgentChatViewState::canHandoff() const
{
    return handoffTarget() && inputs_.host->canHandoff(*inputs_.conversation);
}

void ManagedAgentChatViewState::chooseCodeHandoff()
{
    if (canHandoff())
        emit openHandoff();
}

// Old connections are cut before new ones are made, so refresh() does not run twice per signal or
// for a host no longer shown. Needs inputs_ to hold the new host and bridge already.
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

// Brings the child models in line with the inputs and then notifies the view. Anything that alters
// state shown by a getter has to end here, since the getters compute their answers on demand.
void ManagedAgentChatViewState::refresh()
{
    const ManagedAgentConversation* conversation = inputs_.conversation.get();
    tray_->setFeedback(conversation ? conversation->pendingFeedback() : std::nullopt);
    handoffNotice_->setSource({inputs_.host, inputs_.conversation, inputs_.bridge, inputs_.selectSession});
    // A copy of the list as it is now: the host may replace it while the view draws.
    const QList<ManagedAgentMessage> messages = conversation ? conversation->messages() : QList<ManagedAgentMessage>{};
    QVariantList values = messageValues(messages);
    // The list has a signal of its own, sent only when its contents differ, so a change of mere
    // status does not make the view rebuild its messages. The member is replaced before the
    // signal, so listeners read the new list.
    if (values != messages_) {
        messages_ = std::move(values);
        emit messagesChanged();
    }
    emit changed();
}

// Flattens the messages into maps for the view. A message without feedback gets an empty map under
// "feedback", so the key is present either way and "hasFeedback" tells the two apart.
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

// An error of this view's own hides the conversation's error until the next send starts or an
// editor read succeeds, as these clear it.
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

// A missing host or conversation counts as busy, so the view offers no sending until both are
// there.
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
        if (std::optional<QString> handoff = managedHandoffPlaceholder(*inputs_.conversation))
            return *handoff;
    return hasPendingFeedback() ? QStringLiteral("추가로 알려 줄 내용이 있나요? (선택)") : QStringLiteral("할 일을 적어 주세요");
}

QString ManagedAgentChatViewState::status() const
{
    return inputs_.conversation && inputs_.status ? inputs_.status(*inputs_.conversation) : QString();
}

// Unlike handoffTarget(), this also hides the entry while the conversation is stopping or closed.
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

// A closed conversation can still be stopped while its start is pending.
bool ManagedAgentChatViewState::stopShown() const
{
    const ManagedAgentConversation* conversation = inputs_.conversation.get();
    return conversation && (conversation->startPending() || !conversation->closed());
}

QString ManagedAgentChatViewState::stopLabel() const
{
    return stopping_ ? QStringLiteral("정리 중…") : QStringLiteral("중지");
}

// Sends the typed text, the captured context and waiting feedback as one turn. The context is
// validated first, and as the user may type or switch conversation during that wait, the state is
// looked at again before sending. On failure the text returns to the input unless something new
// was typed there.
QCoro::Task<void> ManagedAgentChatViewState::sendAction()
{
    const QString text = input_->text().trimmed();
    if (sending_ || reading_)
        co_return;
    // Weak, because the host may be destroyed while validation is awaited; the conversation is
    // kept alive by its shared pointer.
    const QPointer<ManagedAgentHost> host = inputs_.host;
    const std::shared_ptr<ManagedAgentConversation> conversation = inputs_.conversation;
    if (!host || !conversation)
        co_return;
    const std::optional<project_builder::PendingScreenFeedback> waiting = conversation->pendingFeedback();
    // Empty text is fine as long as feedback waits: "   " trims to nothing and is sent with
    // feedback, but refused without it.
    if ((text.isEmpty() && !waiting) || tooLarge(waiting) || !host->canSend(*conversation))
        co_return;

    // Taken before the first wait, while the view certainly exists. From here sending_ turns away
    // a second send until this one ends.
    const LifetimeGuard guard = lifetime_.guard();
    sending_ = true;
    localError_.reset();
    refresh();
    bool failed = false;
    try {
        // A copy, so that the context validated is the same one sent, even if a new capture
        // replaces the member in between.
        const std::optional<ManagedEditorContext> context = capturedContext_;
        const std::function<QCoro::Task<void>(ManagedEditorContext)> validate = inputs_.validateEditorContext;
        if (context && validate) {
            QCoro::Task<void> validating = validate(*context);
            co_await std::move(validating);
        }
        if (!guard.alive())
            co_return;
        // After the wait, the conversation shown now receives the turn; the one from the start
        // serves only if none is shown any more.
        const std::shared_ptr<ManagedAgentConversation> current = inputs_.conversation ? inputs_.conversation : conversation;
        const std::optional<project_builder::PendingScreenFeedback> feedback = current->pendingFeedback();
        // Joins the common failure path below, which shows the error and gives the text back.
        if (!host)
            throw StateError(sendFailedText);
        // Feedback may have been removed or have grown during validation. If nothing sendable is
        // left, the turn is skipped without an error and the view just becomes ready again.
        if (!(text.isEmpty() && !feedback) && !tooLarge(feedback)) {
            // Clears the input only if it still holds what is being sent; text edited during
            // validation stays.
            if (input_->text().trimmed() == text)
                input_->clear();
            const QString id = current->id();
            const QString sent = text.isEmpty() ? feedbackOnlyText : text;
            QCoro::Task<void> turn = host->send(id, sent, context, feedback);
            co_await std::move(turn);
            // A turn can end in the failed phase without throwing. The text is restored here too,
            // but no local error is set, so the conversation's own error can show.
            if (guard.alive() && current->phase() == ManagedAgentPhase::failed && input_->text().isEmpty())
                input_->setText(text);
        }
    } catch (...) {
        failed = true;
    }
    // Covers both outcomes of the try block: the view may have gone during the turn, whether it
    // succeeded or threw.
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

// Asks the host to stop the conversation that was shown at the start, even if another one is shown
// by the time the wait ends. stopping_ keeps a second stop out and changes the label meanwhile.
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

// Puts the user's latest message back into the input for editing and does not send it. Works only
// in the idle phase with no send running, and does nothing when the user has written no message.
void ManagedAgentChatViewState::retryAction()
{
    if (!inputs_.conversation || inputs_.conversation->phase() != ManagedAgentPhase::idle || sending_)
        return;
    const QList<ManagedAgentMessage> messages = inputs_.conversation->messages();
    for (auto message = messages.crbegin(); message != messages.crend(); ++message) {
        if (!message->fromUser)
            continue;
        // Start and end of the selection are equal, which places the cursor behind the text: for
        // "abc" both are 3.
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

// Opens the review either through the callback in the inputs or as a page owned by this object.
// Both ways get the same callback, which records the proposals actually presented and so feeds the
// approval gate.
void ManagedAgentChatViewState::openReviewAction()
{
    if (!inputs_.bridge)
        return;
    // The callbacks may be kept longer than this view lives, so they hold it weakly.
    const QPointer<ManagedAgentChatViewState> self(this);
    ManagedAgentChatView::PresentedCallback presented = [self](QSet<QString> ids) {
        if (!self)
            return;
        // Adds to the ids seen earlier, so proposals can be presented over several visits: after
        // {a} and then {b}, both count.
        self->presentedProposals_.unite(ids);
        self->refresh();
    };
    if (inputs_.openReview) {
        inputs_.openReview(std::move(presented));
        return;
    }
    const QList<QString> texts = inputs_.messageTexts();
    std::function<void()> onReturn;
    // Only the code panel gets a way back from the page; elsewhere the callback stays empty.
    if (inputs_.codePanel)
        onReturn = [self] {
            if (self)
                self->closeReviewPage();
        };
    // Removes a page still open, so that at most one exists.
    closeReviewPage();
    reviewPage_ = new ManagedFileReviewPage(inputs_.bridge, inputs_.conversation ? inputs_.conversation->id() : QString(),
                                            texts.isEmpty() ? std::nullopt : std::optional<QString>(texts.first()),
                                            std::move(presented), std::move(onReturn), this);
    emit reviewPageChanged();
}

void ManagedAgentChatViewState::closeReviewPage()
{
    if (!reviewPage_)
        return;
    // The page may be the one asking to close; it goes once its call has returned.
    reviewPage_->deleteLater();
    reviewPage_ = nullptr;
    emit reviewPageChanged();
}

// Keeps the proposals that match both the session and its present request generation. Once the
// generation moves on, proposals of earlier requests drop out of the approval block.
QList<ManagedFileProposal> ManagedAgentChatViewState::currentProposals(const ManagedAgentFileBridge& bridge) const
{
    QList<ManagedFileProposal> current;
    if (!inputs_.conversation)
        return current;
    const QString id = inputs_.conversation->id();
    const quint64 generation = inputs_.conversation->requestGeneration();
    for (const ManagedFileProposal& proposal : bridge.proposals())
        if (proposal.context.sessionId() == id && proposal.context.generation() == generation)
            current.append(proposal);
    return current;
}

// Condenses the current proposals into one block. As long as any of them is pending, the block
// lists just those and waits for a decision; only when none is left does it report the outcome.
// With one applied and one pending, the result is a waiting block with one row.
std::optional<ManagedApprovalBlock> ManagedAgentChatViewState::approvalAction(const ManagedAgentFileBridge* bridge,
                                                                             bool codeForm) const
{
    if (!bridge)
        return std::nullopt;
    const QList<ManagedFileProposal> current = currentProposals(*bridge);
    if (current.isEmpty())
        return std::nullopt;
    // A proposal without its review has no diff to count; it shows its first path as an edit.
    const auto diffOf = [](const ManagedFileProposal& proposal) -> std::optional<ManagedProposalDiff> {
        if (!proposal.review)
            return std::nullopt;
        return ManagedProposalDiff::of(proposal);
    };

    ManagedApprovalBlock block;
    int added = 0;
    int removed = 0;
    bool allText = true;
    for (const ManagedFileProposal& proposal : current) {
        if (!proposal.pending())
            continue;
        const std::optional<ManagedProposalDiff> diff = diffOf(proposal);
        // Gives rows such as "M  lib/a.dart". Without paths, value(0) yields an empty string
        // instead of failing.
        block.rows.append((diff ? diff->status() : QStringLiteral("M")) + QStringLiteral("  ")
                          + (diff ? diff->path() : proposal.paths.value(0)));
        block.waitingIds.append(proposal.id);
        allText = allText && diff && diff->isText();
        added += diff ? diff->added() : 0;
        removed += diff ? diff->removed() : 0;
    }
    if (!block.waitingIds.isEmpty()) {
        // Line counts appear only if every waiting proposal has a text diff; a single one without
        // would make the sum misleading.
        if (allText)
            block.note = QStringLiteral("+%1 -%2").arg(added).arg(removed);
        // One unseen proposal is enough to fail: with a and b waiting and only a presented, the
        // gate is built with false and 2.
        bool allPresented = true;
        for (const QString& id : block.waitingIds)
            allPresented = allPresented && presentedProposals_.contains(id);
        block.gate = ui::VarnelApprovalGate(allPresented, int(block.waitingIds.size()));
        return block;
    }

    int applied = 0, rejected = 0, failed = 0, applying = 0;
    // The first pass shares these variables, so they start afresh for the outcome.
    added = removed = 0;
    allText = true;
    QSet<QString> paths;
    for (const ManagedFileProposal& proposal : current) {
        switch (proposal.phase) {
        case ManagedEditPhase::applied: ++applied; break;
        case ManagedEditPhase::rejected: ++rejected; break;
        case ManagedEditPhase::failed:
        // Held proposals are counted as failed, so they also raise the warning below.
        case ManagedEditPhase::held: ++failed; break;
        case ManagedEditPhase::applying: ++applying; break;
        case ManagedEditPhase::pending: break;
        }
        // A set, because several proposals may touch the same file, which should count once.
        if (proposal.review)
            for (const workspace::WorkspaceReviewedPath& reviewed : proposal.review->paths())
                paths.insert(reviewed.relativePath);
        const std::optional<ManagedProposalDiff> diff = diffOf(proposal);
        allText = allText && diff && diff->isText();
        added += diff ? diff->added() : 0;
        removed += diff ? diff->removed() : 0;
    }
    const int count = int(current.size());
    if (codeForm) {
        block.kind = ManagedApprovalBlock::Kind::counts;
        block.title = QStringLiteral("파일 변경 %1건 · 적용 %2 · 거절 %3 · 실패 %4").arg(count).arg(applied).arg(rejected).arg(failed);
        return block;
    }
    const int files = int(paths.size());
    // Uniform outcomes get their own block, anything mixed falls to the last branch. Of three
    // proposals with two applied and one held, applied is 2 and not 3, so the status reads 2
    // applied, 0 rejected, 1 failed, 0 applying, with a warning.
    if (applied == count) {
        block.kind = ManagedApprovalBlock::Kind::applied;
        // The sum is shown only when files and proposals are equal in number. Two proposals on one
        // file give 1 against 2, and the line counts are left out.
        const QString size = files == count && allText ? QStringLiteral(" (+%1 -%2)").arg(added).arg(removed) : QString();
        block.title = QStringLiteral("파일 %1개를 바꿨어요").arg(files) + size;
        block.message = QStringLiteral("실제 파일에 적용했어요. 변경 내용을 확인할 수 있어요.");
    } else if (rejected == count) {
        block.kind = ManagedApprovalBlock::Kind::rejected;
        block.title = QStringLiteral("변경을 거절했어요. 파일은 그대로예요");
        block.message = inputs_.conversation->provider().displayName
                + QStringLiteral(" 세션에서 원하는 방향을 적어 다시 요청할 수 있어요.");
        block.retryEnabled = inputs_.conversation->phase() == ManagedAgentPhase::idle;
    } else {
        block.kind = ManagedApprovalBlock::Kind::changeStatus;
        block.title = applying > 0 ? QStringLiteral("파일 변경을 적용하고 있어요") : QStringLiteral("파일 변경 결과를 확인해 주세요");
        block.message = QStringLiteral("적용 %1 · 거절 %2 · 실패 %3 · 적용 중 %4").arg(applied).arg(rejected).arg(failed).arg(applying);
        block.warning = failed > 0;
    }
    return block;
}

// Hands the block to the view as a map. Without a block only an empty "kind" is set, so the view
// must check that before reading other keys.
QVariantMap ManagedAgentChatViewState::approval() const
{
    const std::optional<ManagedApprovalBlock> block = approvalAction(inputs_.bridge.get(), inputs_.codePanel);
    if (!block)
        return {{QStringLiteral("kind"), QString()}};
    // Indexed by the numeric value of the kind, so these names must stay in the order of the
    // enumerators.
    static const QStringList kinds{QStringLiteral("waiting"), QStringLiteral("counts"), QStringLiteral("applied"),
                                   QStringLiteral("rejected"), QStringLiteral("changeStatus")};
    return {
            {QStringLiteral("kind"), kinds.value(int(block->kind))},
            {QStringLiteral("rows"), block->rows},
            {QStringLiteral("gate"), QVariant::fromValue(block->gate)},
            {QStringLiteral("note"), block->note ? QVariant(*block->note) : QVariant()},
            {QStringLiteral("title"), block->title},
            {QStringLiteral("message"), block->message},
            {QStringLiteral("warning"), block->warning},
            {QStringLiteral("retryEnabled"), block->retryEnabled},
    };
}

// Applies one decision to all waiting proposals. The block is worked out anew here, so the
// decision rests on the present state and not on what was last drawn.
void ManagedAgentChatViewState::decideWaiting(bool allow)
{
    // A reference of its own keeps the bridge alive through the loop, even if a decision leads to
    // new inputs.
    const std::shared_ptr<ManagedAgentFileBridge> bridge = inputs_.bridge;
    if (!bridge)
        return;
    const std::optional<ManagedApprovalBlock> block = approvalAction(bridge.get(), inputs_.codePanel);
    if (!block || block->kind != ManagedApprovalBlock::Kind::waiting)
        return;
    // Approval needs the gate's consent; rejection is possible without having seen the diffs.
    if (allow && !block->gate.canApprove())
        return;
    // A proposal no longer waiting is refused by the bridge and left as it is.
    for (const QString& id : block->waitingIds)
        bridge->decide(id, allow);
}

// Shows the hand-off for the conversation of this moment; its inputs are gathered at the call, so
// later changes of inputs_ do not replace them.
void ManagedAgentChatViewState::showHandoff(QQuickItem* context)
{
    if (!inputs_.conversation)
        return;
    detach(showManagedHandoff(context, {inputs_.host, inputs_.conversation, inputs_.bridge, inputs_.selectSession}),
           QStringLiteral("managed chat hand-off"));
}

} // namespace varnel::project_builder_app
