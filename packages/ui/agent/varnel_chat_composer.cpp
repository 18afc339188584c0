/*
 * Decides whether a chat message may be sent and turns the button and the Enter key into send
 * requests. The free functions decide from plain values, and the logic object feeds them its flags
 * and the controller's text and composing range. The button calls send directly, while Enter
 * arrives through the event filter on the input. Both end in sendRequested, and clearing the text
 * is left to whoever receives it.
 */
#include "ui/agent/varnel_chat_composer.h"

#include <QInputMethodEvent>
#include <QQuickWindow>

namespace varnel::ui {

bool varnelChatComposerCanSend(const VarnelChatComposerFlags& flags, const QString& text, bool composing)
{
    // allowEmpty waives just the blank check, so busy, a block or an open composition still
    // prevents sending.
    return !flags.busy && !flags.sendBlocked && (flags.allowEmpty || !text.trimmed().isEmpty()) && !composing;
}

std::optional<QString> varnelChatComposerSend(const VarnelChatComposerFlags& flags, const QString& text, bool composing)
{
    if (!varnelChatComposerCanSend(flags, text, composing))
        return std::nullopt;
    return text;
}

std::optional<QString> varnelChatComposerSendByKey(const VarnelChatComposerFlags& flags, const QString& text, bool composing)
{
    // Checked ahead of the shared rule because allowEmpty would let blank text through. With it
    // set, the button can send two spaces but Enter cannot.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return varnelChatComposerSend(flags, text, composing);
}

bool varnelChatComposerIsSendKey(const QKeyEvent& event)
{
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    const Qt::KeyboardModifiers held = event.modifiers() & ~Qt::KeypadModifier;
    return (held & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier)) == Qt::NoModifier;
}

VarnelChatComposerLogic::VarnelChatComposerLogic(QObject* parent) : QObject(parent) {}

void VarnelChatComposerLogic::setController(vexa_kit::TextEditingController* controller)
{
    if (controller_ == controller)
        return;
    // Drops the old controller's connections to this object, so its later edits no longer trigger
    // a refresh.
    if (controller_)
        disconnect(controller_, nullptr, this, nullptr);
    controller_ = controller;
    if (controller_)
        connect(controller_, &vexa_kit::TextEditingController::valueChanged, this, &VarnelChatComposerLogic::refresh);
    emit controllerChanged();
    refresh();
}

void VarnelChatComposerLogic::setInput(QQuickItem* input)
{
    if (input_ == input)
        return;
    if (input_)
        input_->removeEventFilter(this);
    input_ = input;
    if (input_)
        input_->installEventFilter(this);
    // The mark belongs to a composition in the previous field. Clearing it also takes the filter
    // off that field's window.
    setCommitPending(false);
    emit inputChanged();
}

void VarnelChatComposerLogic::setFlag(bool VarnelChatComposerFlags::*flag, bool on)
{
    if (flags_.*flag == on)
        return;
    flags_.*flag = on;
    emit flagsChanged();
    refresh();
}

bool VarnelChatComposerLogic::canSend() const { return varnelChatComposerCanSend(flags_, text(), composing()); }

// canSend_ holds the last announced value and serves to detect a change, while canSend() computes
// its answer afresh.
void VarnelChatComposerLogic::refresh()
{
    const bool now = canSend();
    if (now == canSend_)
        return;
    canSend_ = now;
    emit canSendChanged();
}

void VarnelChatComposerLogic::setCommitPending(bool on)
{
    if (commitPending_ == on)
        return;
    commitPending_ = on;
    // While marked, a press anywhere in the window ends the mark, not only one in the field.
    if (watchedWindow_)
        watchedWindow_->removeEventFilter(this);
    // The window is looked up each time a mark is set, as the field may have moved to another one.
    // A field outside any window leaves nothing to watch.
    watchedWindow_ = on && input_ ? input_->window() : nullptr;
    if (watchedWindow_)
        watchedWindow_->installEventFilter(this);
    emit commitPendingChanged();
}

QString VarnelChatComposerLogic::text() const { return controller_ ? controller_->text() : QString(); }

bool VarnelChatComposerLogic::composing() const
{
    // An empty range means no composition, wherever it lies.
    return controller_ && controller_->composingStart() != controller_->composingEnd();
}

bool VarnelChatComposerLogic::inputPreediting() const
{
    // An item without a preeditText property yields an empty string and so counts as not
    // composing.
    return input_ && !input_->property("preeditText").toString().isEmpty();
}

void VarnelChatComposerLogic::send()
{
    if (const std::optional<QString> message = varnelChatComposerSend(flags_, text(), composing()))
        emit sendRequested(*message);
}

void VarnelChatComposerLogic::sendByKey()
{
    if (const std::optional<QString> message = varnelChatComposerSendByKey(flags_, text(), composing()))
        emit sendRequested(*message);
}

void VarnelChatComposerLogic::inputMethodEvent(const QInputMethodEvent& event)
{
    // Seen before the field applies it, so the field still shows the composition it ends.
    const bool endsComposition = inputPreediting() && event.preeditString().isEmpty() && !event.commitString().isEmpty();
    // A preedit "한" followed by an event that commits "한" with no new preedit sets the mark. If
    // the event also opens the next syllable, typing goes on and the mark is cleared. An event
    // with neither text leaves it as it was.
    if (endsComposition)
        setCommitPending(true);
    else if (!event.preeditString().isEmpty() || !event.commitString().isEmpty())
        setCommitPending(false);
}

bool VarnelChatComposerLogic::eventFilter(QObject* watched, QEvent* event)
{
    // The window is merely observed: a press clears the mark and still reaches its target.
    if (watched == watchedWindow_ && watched != input_) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin)
            setCommitPending(false);
        return false;
    }
    if (watched != input_)
        return false;
    switch (event->type()) {
    case QEvent::InputMethod:
        inputMethodEvent(*static_cast<QInputMethodEvent*>(event));
        return false;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool sendKey = varnelChatComposerIsSendKey(*key);
        // Tested before the send rule, because by now the composition has ended and the echoed
        // Enter would pass as an ordinary one. Returning true keeps it from the field, which would
        // otherwise handle it.
        if (commitPending_) {
            setCommitPending(false);
            if (sendKey) {
                key->accept();
                return true;
            }
            return false;
        }
        if (!sendKey)
            return false;
        // Enter is consumed even when nothing may be sent, so a blank or busy composer does not
        // gain a line break.
        key->accept();
        sendByKey();
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        setCommitPending(false);
        return false;
    default:
        return false;
    }
}

} // namespace varnel::ui
