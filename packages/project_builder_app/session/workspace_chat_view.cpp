/*
 * Presents one chat controller as values a panel can bind to and passes the panel's actions back
 * to it. A controller notification runs refresh, which updates the tray, replaces the stored turns
 * if they differ, and then emits changed so that the remaining getters are read again. Those
 * getters mostly ask the controller directly; only the turn list and its count come from the
 * stored copy. Sending, retrying and restoring hand a task to detach without waiting for it. The
 * controller is held weakly, so code here checks it for null before use.
 */
#include "project_builder_app/session/workspace_chat_view.h"

#include "base/async.h"
#include "project_builder_app/session/workspace_chat_change_card.h"

namespace varnel::project_builder_app {

using project_builder::BuilderRequest;

// The key is fixed here from the session id; a null controller gives the bare prefix
// "workspace-chat-".
WorkspaceChatView::WorkspaceChatView(WorkspaceChatController* controller, QString projectPath, ReadinessCheck ready,
                                     QObject* parent)
    : QObject(parent),
      controller_(controller),
      key_(keyFor(controller ? controller->sessionId() : QString())),
      projectPath_(std::move(projectPath)),
      ready_(std::move(ready)),
      input_(new vexa_kit::TextEditingController(this)),
      tray_(new WorkspaceChatFeedbackTrayModel(this))
{
    // Filled before the connection below exists, so loading the stored draft is not written back
    // to the controller.
    if (controller_)
        input_->setText(controller_->draft());
    // Comparing the texts means a value change that leaves the text alone, such as a moved caret,
    // sets no draft.
    connect(input_, &vexa_kit::TextEditingController::valueChanged, this, [this] {
        if (controller_ && !controller_->disposed() && controller_->draft() != input_->text())
            controller_->setDraft(input_->text());
    });
    // Each option callback fills only its own argument and passes nullopt for the other one.
    tray_->setCallbacks({
            .includeContext = [this](bool on) { if (controller_) controller_->setFeedbackOptions(on, std::nullopt); },
            .includeScreenshots = [this](bool on) { if (controller_) controller_->setFeedbackOptions(std::nullopt, on); },
            .remove = [this](int number) { if (controller_) controller_->removeFeedbackItem(number); },
            .clear = [this] { if (controller_) controller_->clearFeedback(); },
    });
    if (controller_)
        connect(controller_, &WorkspaceChatController::changed, this, &WorkspaceChatView::refresh);
    // Fills the view without waiting for a first notification, and records the seen values so that
    // a later jump needs a real change.
    refresh();
}

WorkspaceChatView::~WorkspaceChatView() = default;

void WorkspaceChatView::setTitle(const QString& title)
{
    if (title_ == title)
        return;
    title_ = title;
    emit titleChanged();
}

bool WorkspaceChatView::canApplyEdits() const { return controller_ && ready_ && ready_(); }

WorkspaceChatController::CanWrite WorkspaceChatView::canWrite() const
{
    // The check may be called after this view is gone, so it holds a QPointer and then answers
    // false. Readiness is asked at each call, not captured here.
    return [self = QPointer<const WorkspaceChatView>(this)] { return self && self->canApplyEdits(); };
}

void WorkspaceChatView::refresh()
{
    // Typing sets the controller's draft; stopping here keeps such a change from rebuilding the
    // turns and re-reading the properties.
    if (controller_ && controller_->draftOnlyChange())
        return;
    tray_->setFeedback(controller_ ? controller_->pendingFeedback() : std::nullopt);
    QVariantList turns = turnValues();
    // The stored list must be current before changed is emitted, because canRetry is notified by
    // changed but counts the stored turns.
    if (turns != turns_) {
        turns_ = std::move(turns);
        emit turnsChanged();
    }
    emit changed();
    if (!controller_)
        return;
    // Only the number of turns is compared, not their contents. Going from 2 turns to 3 jumps; a
    // reply altered with the same count, phase and error does not.
    const bool moved = controller_->turns().size() != seenTurns_ || controller_->phase() != seenPhase_
            || controller_->error() != seenError_;
    seenTurns_ = controller_->turns().size();
    seenPhase_ = controller_->phase();
    seenError_ = controller_->error();
    if (moved)
        emit jumpToEndRequested();
}

QVariantList WorkspaceChatView::turnValues() const
{
    QVariantList out;
    if (!controller_)
        return out;
    const QList<WorkspaceChatTurn>& turns = controller_->turns();
    // An empty optional equals no index. With undoable 2 and redoable empty, only the turn at
    // index 2 gets canToggle. The index put in each map is the one restore expects back.
    const std::optional<int> undoable = controller_->undoable();
    const std::optional<int> redoable = controller_->redoable();
    for (int i = 0; i < turns.size(); ++i) {
        const WorkspaceChatTurn& turn = turns[i];
        // A message of feedback alone shows as its card without a bubble.
        const bool feedbackOnly = turn.feedback && turn.prompt == WorkspaceChatTurn::feedbackOnlyPrompt;
        out.append(QVariantMap{
                {QStringLiteral("index"), i},
                {QStringLiteral("prompt"), turn.prompt},
                {QStringLiteral("showBubble"), !feedbackOnly},
                {QStringLiteral("hasFeedback"), turn.feedback.has_value()},
                {QStringLiteral("feedback"), turn.feedback ? workspaceChatFeedbackMap(*turn.feedback) : QVariantMap()},
                {QStringLiteral("reply"), turn.reply},
                {QStringLiteral("hasChange"), turn.edit.has_value()},
                {QStringLiteral("files"), turn.edit ? workspaceChatChangeFiles(*turn.edit) : QString()},
                {QStringLiteral("undone"), turn.undone},
                {QStringLiteral("canToggle"), undoable == i || redoable == i},
        });
    }
    return out;
}

int WorkspaceChatView::turnCount() const { return int(turns_.size()); }

bool WorkspaceChatView::busy() const { return controller_ && isBusy(controller_->phase()); }

// True when the last turn carries feedback or an edit, which marks the request as one about
// changing the app.
bool WorkspaceChatView::changeContext() const
{
    if (!controller_ || controller_->turns().isEmpty())
        return false;
    const WorkspaceChatTurn& last = controller_->turns().last();
    return last.feedback.has_value() || last.edit.has_value();
}

bool WorkspaceChatView::preparing() const
{
    // While busy, exactly one of preparing and progress holds. A plain question shows as preparing
    // until the phase becomes editing or its turn gains an edit; a turn with feedback shows
    // progress from the start.
    return busy() && controller_->phase() != WorkspaceChatPhase::editing && !changeContext();
}

bool WorkspaceChatView::progress() const { return busy() && !preparing(); }

int WorkspaceChatView::progressStep() const
{
    if (!controller_)
        return 0;
    // The result is the index of the current row: planning gives 1, so row 0 is done, row 1
    // current and row 2 still to do.
    switch (controller_->phase()) {
    case WorkspaceChatPhase::planning:
        return 1;
    case WorkspaceChatPhase::editing:
        return 2;
    default:
        return 0;
    }
}

bool WorkspaceChatView::hasError() const { return controller_ && controller_->error().has_value(); }

QString WorkspaceChatView::errorTitle() const
{
    return changeContext() ? QStringLiteral("이 수정은 하지 못했어요") : QStringLiteral("요청을 완료하지 못했어요");
}

QString WorkspaceChatView::errorText() const { return hasError() ? *controller_->error() : QString(); }

// A feedback turn can be repeated only from the request the controller kept, whereas a plain turn
// can be rebuilt from its prompt.
bool WorkspaceChatView::cannotRetry() const
{
    return controller_ && !controller_->turns().isEmpty() && controller_->turns().last().feedback
            && !controller_->hasLastRequest();
}

bool WorkspaceChatView::canRetry() const { return !busy() && turnCount() > 0 && !cannotRetry(); }

bool WorkspaceChatView::canRephrase() const
{
    return controller_ && !controller_->turns().isEmpty() && controller_->turns().last().hasNote();
}

bool WorkspaceChatView::hasPendingFeedback() const { return controller_ && controller_->pendingFeedback().has_value(); }

bool WorkspaceChatView::sendBlocked() const
{
    return hasPendingFeedback() && controller_->pendingFeedback()->message().isTooLarge();
}

QString WorkspaceChatView::hint() const
{
    if (busy())
        return QStringLiteral("응답을 기다리고 있어요");
    if (!hasPendingFeedback())
        return QStringLiteral("궁금한 점이나 바꾸고 싶은 점을 말해 주세요");
    return QStringLiteral("추가로 알려 줄 내용이 있나요? (선택)");
}

void WorkspaceChatView::draft(const QString& text)
{
    // Setting the text also stores it as the controller's draft, through the connection made in
    // the constructor.
    input_->setText(text);
    emit focusInputRequested();
}

void WorkspaceChatView::send(const QString& text)
{
    if (!controller_ || busy())
        return;
    const QString trimmed = text.trimmed();
    // Blank text is enough when feedback is waiting: "  " trims to an empty request and is still
    // submitted, but without feedback nothing happens.
    if (trimmed.isEmpty() && !hasPendingFeedback())
        return;
    // Clearing also empties the controller's draft, so the trimmed copy has to be taken first.
    input_->clear();
    BuilderRequest request{.request = trimmed, .projectPath = projectPath_, .selections = {},
                           .feedbackContext = std::nullopt, .includeScreenshots = false};
    detach(controller_->submit(std::move(request), canWrite()), QStringLiteral("workspace chat send"));
}

void WorkspaceChatView::retry()
{
    if (!controller_ || controller_->turns().isEmpty())
        return;
    const WorkspaceChatTurn& last = controller_->turns().last();
    // A plain turn gets a new request made from its prompt. For a feedback turn none is passed,
    // since one built here would have no selections.
    if (!last.feedback) {
        BuilderRequest request{.request = last.prompt, .projectPath = projectPath_, .selections = {},
                               .feedbackContext = std::nullopt, .includeScreenshots = false};
        detach(controller_->retry(canWrite(), std::move(request)), QStringLiteral("workspace chat retry"));
    } else {
        detach(controller_->retry(canWrite()), QStringLiteral("workspace chat retry"));
    }
}

void WorkspaceChatView::rephrase()
{
    if (controller_ && !controller_->turns().isEmpty())
        draft(controller_->turns().last().prompt);
}

void WorkspaceChatView::restore(int index)
{
    if (!controller_ || busy())
        return;
    detach(controller_->restore(index, canWrite(), projectPath_), QStringLiteral("workspace chat restore"));
}

} // namespace varnel::project_builder_app
