/*
 * Keeps a Qt text input, a TextEditingController and a focus node in step, and reports the text to
 * the form and to QML. Edits travel from the input through inputEdited to the controller; changes
 * made on the controller travel back through pushToInput, and the shared pushing_ flag stops one
 * direction from setting off the other. The controller and node are a caller's or made here. Their
 * setters only record them until componentComplete, which sets up the controller first, then the
 * node, and tries the autofocus last.
 */
#include "vexa_kit/text_field/text_field_controller.h"

#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/interaction/focus_highlight.h"
#include "vexa_kit/text_field/text_input_rules.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QMouseEvent>

#include <algorithm>

namespace varnel::vexa_kit {

TextFieldController::TextFieldController(QObject* parent) : QObject(parent) {}

TextFieldController::~TextFieldController()
{
    // Owned objects go with this one as its children; a caller's are only let go.
    if (watchedWindow_)
        watchedWindow_->removeEventFilter(this);
    // Clears the target only while it is still this input, as a caller's node may have been given
    // another one since.
    if (nodeInUse_ && nodeInUse_->target() == input_)
        nodeInUse_->setTarget(nullptr);
}

void TextFieldController::componentComplete()
{
    complete_ = true;
    const VexaKitServices& services = VexaKitServices::of(this);
    if (!scheduler_)
        scheduler_ = services.frameScheduler();
    highlight_ = services.focusHighlight();
    ring_ = InputFocusRing(highlight_);
    if (highlight_)
        connect(highlight_, &FocusHighlight::highlightModeChanged, this, [this] {
            if (focused())
                emit statesChanged();
        });
    obscured_ = obscureText_;
    if (obscured_) {
        emit obscureTextChanged();
        emit inputMethodChanged();
    }
    if (auto* item = qobject_cast<QQuickItem*>(parent()))
        formLink_ = new FormFieldLink(item);
    initController();
    initFocusNode();
    reportFormValue();
    applyAutofocus();
}

void TextFieldController::setAutofocus(bool on)
{
    if (autofocus_ == on)
        return;
    autofocus_ = on;
    emit autofocusChanged();
}

// Called on completion, on a new input and when the input gets a window, since each may be the
// last thing missing; autofocused_ limits it to one request in the field's life.
void TextFieldController::applyAutofocus()
{
    if (!autofocus_ || autofocused_ || !complete_ || !input_ || !nodeInUse_)
        return;
    if (!input_->window()) {
        connect(input_, &QQuickItem::windowChanged, this, &TextFieldController::applyAutofocus,
                Qt::SingleShotConnection);
        return;
    }
    autofocused_ = true;
    nodeInUse_->requestFocus();
}

void TextFieldController::initController()
{
    if (external_) {
        inUse_ = external_;
    } else {
        // A caller's controller keeps its own text; for an owned one value_ goes before
        // initialValue_, and the text is empty when neither is valid.
        const QVariant first = value_.isValid() ? value_ : initialValue_;
        owned_ = new TextEditingController(first.isValid() ? first.toString() : QString(), this);
        inUse_ = owned_;
    }
    connect(inUse_, &TextEditingController::valueChanged, this, &TextFieldController::controllerValueChanged);
    accepted_ = inUse_->text();
    lastEdited_ = accepted_;
    emit effectiveControllerChanged();
    emit textChanged();
    pushToInput();
}

void TextFieldController::setController(TextEditingController* controller)
{
    if (external_ == controller)
        return;
    external_ = controller;
    emit controllerChanged();
    if (!complete_)
        return;
    // An owned controller takes its connections with it, while a caller's lives on and must be
    // disconnected by hand, or its later changes would still reach this field.
    if (owned_) {
        delete owned_;
    } else if (inUse_) {
        disconnect(inUse_, nullptr, this, nullptr);
    }
    initController();
    reportFormValue();
}

void TextFieldController::initFocusNode()
{
    if (externalNode_) {
        nodeInUse_ = externalNode_;
    } else {
        ownedNode_ = new FocusNode(this);
        nodeInUse_ = ownedNode_;
    }
    nodeInUse_->setTarget(input_);
    connect(nodeInUse_, &FocusNode::hasFocusChanged, this, &TextFieldController::focusChanged);
    ring_.adopt(input_);
    emit effectiveFocusNodeChanged();
    emit statesChanged();
}

void TextFieldController::setFocusNode(FocusNode* node)
{
    if (externalNode_ == node)
        return;
    externalNode_ = node;
    emit focusNodeChanged();
    if (!complete_)
        return;
    if (nodeInUse_) {
        disconnect(nodeInUse_, nullptr, this, nullptr);
        if (nodeInUse_->target() == input_)
            nodeInUse_->setTarget(nullptr);
    }
    if (ownedNode_)
        delete ownedNode_;
    initFocusNode();
}

void TextFieldController::setValue(const QVariant& value)
{
    if (value_ == value)
        return;
    value_ = value;
    emit valueChanged();
    // A value that did not change never overwrites what the user typed.
    if (complete_ && inUse_ && value_.isValid() && value_.toString() != inUse_->text())
        inUse_->setValue(value_.toString(), -1, -1);
}

void TextFieldController::setInitialValue(const QVariant& value)
{
    if (initialValue_ == value)
        return;
    initialValue_ = value;
    emit initialValueChanged();
}

void TextFieldController::setInput(QQuickItem* input)
{
    if (input_ == input)
        return;
    if (input_) {
        disconnect(input_, nullptr, this, nullptr);
        input_->removeEventFilter(this);
    }
    input_ = input;
    if (input_) {
        input_->installEventFilter(this);
        // TextInput and TextEdit share these names; their classes are Qt's private ones.
        connect(input_, SIGNAL(textChanged()), this, SLOT(inputEdited()));
        connect(input_, SIGNAL(selectionStartChanged()), this, SLOT(inputSelectionChanged()));
        connect(input_, SIGNAL(selectionEndChanged()), this, SLOT(inputSelectionChanged()));
        connect(input_, SIGNAL(cursorPositionChanged()), this, SLOT(inputSelectionChanged()));
        connect(input_, SIGNAL(preeditTextChanged()), this, SLOT(inputPreeditChanged()));
    }
    // Before completion this is left to componentComplete. The text is pushed before autofocus is
    // tried, so the input is filled when focus arrives.
    if (complete_) {
        if (nodeInUse_)
            nodeInUse_->setTarget(input_);
        ring_.adopt(input_);
        pushToInput();
        applyAutofocus();
    }
    emit inputChanged();
}

void TextFieldController::setEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (!enabled_)
        pressed_ = false;
    emit statesChanged();
}

void TextFieldController::setObscureText(bool obscure)
{
    if (obscureText_ == obscure)
        return;
    obscureText_ = obscure;
    emit obscureTextChanged();
}

void TextFieldController::setMaxLength(int maxLength)
{
    if (maxLength_ == maxLength)
        return;
    // Does not cut the present text: the new limit is applied at the next inputEdited, and a
    // negative one means none.
    maxLength_ = maxLength;
    emit maxLengthChanged();
}

void TextFieldController::setSelectAllOnFocus(bool on)
{
    if (selectAllOnFocus_ == on)
        return;
    selectAllOnFocus_ = on;
    emit selectAllOnFocusChanged();
}

void TextFieldController::setKeyboardType(KeyboardType type)
{
    if (keyboardType_ == type)
        return;
    keyboardType_ = type;
    emit inputMethodChanged();
}

void TextFieldController::setTextInputAction(InputAction action)
{
    if (action_ == action)
        return;
    action_ = action;
    emit inputMethodChanged();
}

int TextFieldController::inputMethodHints() const
{
    return textInputMethodHints(TextInputType(keyboardType_), obscured_);
}

void TextFieldController::setHovered(bool hovered)
{
    if (hovered_ == hovered)
        return;
    hovered_ = hovered;
    emit statesChanged();
}

void TextFieldController::pointerDown()
{
    if (!enabled_)
        return;
    // Told first, so that ring_ already knows of the press when the focus request leads to
    // focusChanged.
    ring_.pointerDown();
    // A press anywhere in the box, padding included, focuses the editable text.
    if (nodeInUse_ && !nodeInUse_->hasFocus())
        nodeInUse_->requestFocus();
    if (!pressed_) {
        pressed_ = true;
        emit statesChanged();
    }
}

void TextFieldController::pointerUp()
{
    if (!pressed_)
        return;
    pressed_ = false;
    emit statesChanged();
}

bool TextFieldController::handleEnter()
{
    if (enterBreaksLine(TextInputType(keyboardType_), TextInputAction(action_)))
        return false;
    submit();
    return true;
}

void TextFieldController::submit()
{
    // Composed text is not in the controller's text yet, so it is committed before that text is
    // read for submitted; without this the signal would miss it.
    if (inputComposing())
        QGuiApplication::inputMethod()->commit();
    if (nodeInUse_)
        nodeInUse_->unfocus();
    emit submitted(inUse_ ? inUse_->text() : QString());
}

void TextFieldController::focusChanged()
{
    ring_.focusChanged(input_);
    // The window is watched only while the field is focused, so that eventFilter can report
    // presses elsewhere. The old filter goes first because the input may have moved to another
    // window.
    if (watchedWindow_)
        watchedWindow_->removeEventFilter(this);
    watchedWindow_ = focused() && input_ ? input_->window() : nullptr;
    if (watchedWindow_)
        watchedWindow_->installEventFilter(this);
    if (focused() && selectAllOnFocus_ && scheduler_) {
        scheduler_->addPostFrameCallback(this, [this] {
            if (focused() && inUse_)
                inUse_->selectAll();
        });
    }
    emit statesChanged();
}

bool TextFieldController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == input_ && event->type() == QEvent::InputMethod && !inInputMethodEvent_) {
        // The filter runs before the input handles the event. Until the queued call clears it, the
        // flag keeps inputEdited from cutting text in the middle of that handling, and keeps a
        // further event from queuing a second call; then inputEdited runs on the settled text.
        inInputMethodEvent_ = true;
        QMetaObject::invokeMethod(
                this,
                [this] {
                    inInputMethodEvent_ = false;
                    inputEdited();
                },
                Qt::QueuedConnection);
    }
    if (watched == watchedWindow_ && event->type() == QEvent::MouseButtonPress) {
        const QPointF point = static_cast<QMouseEvent*>(event)->scenePosition();
        // Tested against the whole parent item, so a press on its padding is not outside. The
        // press is only reported and still goes on to its target.
        auto* field = qobject_cast<QQuickItem*>(parent());
        if (field && !field->contains(field->mapFromScene(point)))
            emit tappedOutside(point);
    }
    return QObject::eventFilter(watched, event);
}

QString TextFieldController::inputText() const
{
    return input_ ? input_->property("text").toString() : QString();
}

bool TextFieldController::inputComposing() const
{
    return input_ && !input_->property("preeditText").toString().isEmpty();
}

void TextFieldController::inputEdited()
{
    if (pushing_ || !inUse_)
        return;
    QString text = inputText();
    const bool composing = inputComposing();
    int cursor = input_->property("cursorPosition").toInt();
    // The limit waits for the input method: cutting text under a composition would break it.
    if (!composing && !inInputMethodEvent_ && maxLength_ >= 0) {
        const QString limited = limitTextLength(accepted_, acceptedCollapsed_, text, maxLength_);
        if (limited != text) {
            // If the limit gave back the accepted text, the cursor returns to the controller's
            // extent, which still holds the position before the edit because inputSelectionChanged
            // skips while the texts differ. Otherwise it goes to the end of the limited text. In 5
            // characters an extent of 3 stays 3, and -1 becomes 0.
            const int restored = limited == accepted_ ? inUse_->selectionExtent() : int(limited.size());
            text = limited;
            cursor = std::clamp(restored, 0, int(text.size()));
            pushing_ = true;
            input_->setProperty("text", text);
            input_->setProperty("cursorPosition", cursor);
            pushing_ = false;
        }
    }
    accepted_ = text;
    const int start = input_->property("selectionStart").toInt();
    const int end = input_->property("selectionEnd").toInt();
    acceptedCollapsed_ = start == end;
    const int preedit = int(input_->property("preeditText").toString().size());
    pushing_ = true;
    // Without a selection both ends are the cursor. The preedit is not part of the text, so its
    // range is counted from the cursor: cursor 4 with 2 composed characters gives 4 to 6.
    inUse_->setValue(text, start == end ? cursor : start, start == end ? cursor : end,
                     composing ? cursor : -1, composing ? cursor + preedit : -1);
    pushing_ = false;
    // Cursor moves and preedit changes leave the text equal and are not signalled, and pushToInput
    // sets lastEdited_ so that text set by the program is not reported as an edit.
    if (text != lastEdited_) {
        lastEdited_ = text;
        emit edited(text);
    }
}

void TextFieldController::inputSelectionChanged()
{
    // The input may move its cursor before inputEdited has passed on a new text. A selection for a
    // text the controller does not have yet is skipped here, and inputEdited sends both together.
    if (pushing_ || !inUse_ || !input_ || inputText() != inUse_->text())
        return;
    const int start = input_->property("selectionStart").toInt();
    const int end = input_->property("selectionEnd").toInt();
    const int cursor = input_->property("cursorPosition").toInt();
    // The cursor is the moving end: a selection from 2 to 5 with the cursor at 2 was made
    // backwards, so base is 5 and extent 2.
    const int base = start == end ? cursor : (cursor == start ? end : start);
    pushing_ = true;
    inUse_->setValue(inUse_->text(), base, cursor, inUse_->composingStart(), inUse_->composingEnd());
    pushing_ = false;
    if (!inputComposing())
        acceptedCollapsed_ = start == end;
}

void TextFieldController::inputPreeditChanged()
{
    // The end of a composition is when the limit may cut.
    inputEdited();
}

void TextFieldController::controllerValueChanged()
{
    reportFormValue();
    emit textChanged();
    // While pushing_ is set the change came from the input, which already shows it, so nothing is
    // written back, though the form and textChanged are still told.
    if (!pushing_)
        pushToInput();
}

void TextFieldController::pushToInput()
{
    if (!input_ || !inUse_)
        return;
    // The input's own signals for these writes come back to inputEdited and inputSelectionChanged,
    // which return at once while this is set.
    pushing_ = true;
    if (inputText() != inUse_->text())
        input_->setProperty("text", inUse_->text());
    // Without a valid selection the cursor is left where the input puts it. Offsets past the text
    // are clamped: base 9 in 4 characters becomes 4.
    if (inUse_->hasValidSelection()) {
        const int length = int(inUse_->text().size());
        const int base = std::clamp(inUse_->selectionBase(), 0, length);
        const int extent = std::clamp(inUse_->selectionExtent(), 0, length);
        QMetaObject::invokeMethod(input_, "select", Q_ARG(int, base), Q_ARG(int, extent));
    }
    pushing_ = false;
    accepted_ = inUse_->text();
    lastEdited_ = accepted_;
}

void TextFieldController::reportFormValue()
{
    if (inUse_)
        form_.setFormValue(FormValueSupplier::textValue(inUse_->text()));
}

} // namespace varnel::vexa_kit
