/*
 * Turns Qt Quick input events into calls on a ClickableController, and the controller's callbacks
 * back into signals invoked on the view object. Services, scope links and handlers are wired in
 * componentComplete; after that a change of theme or reduced motion runs resolveLook again, and a
 * new view runs installHandlers again. The pressed, hovered and focus-highlighted states live in
 * the controller, while the area keeps the settings, the press style and the resolved outline. A
 * change in any of these is announced through stateChanged, on which QML reads the properties
 * anew.
 */
#include "vexa_kit/interaction/clickable_area.h"

#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/interaction/clickable_controller.h"
#include "vexa_kit/interaction/focus_outline_style.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>

namespace varnel::vexa_kit {

namespace {

// Whether a signal of another object has a receiver. QObject answers that for itself only; naming
// the member through a subclass gives a pointer to it that applies to any QObject.
struct ClickableSignalPeek : QObject {
    static bool connected(const QObject* object, const QMetaMethod& signal)
    {
        return (object->*(&ClickableSignalPeek::isSignalConnected))(signal);
    }
};

} // namespace

ClickableArea::ClickableArea(QQuickItem* parent)
    : QQuickItem(parent), controller_(std::make_unique<ClickableController>())
{
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptHoverEvents(true);
    setActiveFocusOnTab(true);
    setCursor(Qt::PointingHandCursor);
}

ClickableArea::~ClickableArea() = default;

void ClickableArea::setView(QObject* view)
{
    if (view == view_)
        return;
    view_ = view;
    emit viewChanged();
    // Before completion the view's handlers may not be connected yet, and componentComplete
    // installs them anyway; only a later change of view has to do it here.
    if (isComponentComplete())
        installHandlers();
}

bool ClickableArea::interactive() const
{
    return controller_->enabled();
}

void ClickableArea::setInteractive(bool on)
{
    if (on == controller_->enabled())
        return;
    controller_->setEnabled(on);
    setCursor(on ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    setActiveFocusOnTab(on);
    emit stateChanged();
}

void ClickableArea::setEnableFeedback(bool on)
{
    if (on == enableFeedback_)
        return;
    enableFeedback_ = on;
    controller_->setEnableFeedback(on);
    emit stateChanged();
}

void ClickableArea::setOffsetOnHover(bool on)
{
    if (on == offsetOnHover_)
        return;
    offsetOnHover_ = on;
    controller_->setOffsetOnHover(on);
    emit stateChanged();
}

bool ClickableArea::isPressed() const
{
    return controller_->pressed();
}

bool ClickableArea::isHovered() const
{
    return controller_->hovered();
}

bool ClickableArea::isFocusHighlighted() const
{
    return controller_->focusHighlighted();
}

// Scale and offset are the targets for the controller's present state, 1 and (0, 0) at rest. The
// disabled opacity, duration and curve are given whatever the state is, so the reader has to apply
// the opacity only while the clickable is disabled.
ClickableLook ClickableArea::look() const
{
    const ResolvedClickable& resolved = controller_->resolved();
    const QPointF offset = controller_->targetOffset();
    return ClickableLook{
        .scale = controller_->targetScale(),
        .offsetX = offset.x(),
        .offsetY = offset.y(),
        .disabledOpacity = resolved.disabledOpacity,
        .pressDurationMs = int(resolved.pressDuration.count()),
        .curve = resolved.curve,
    };
}

void ClickableArea::componentComplete()
{
    QQuickItem::componentComplete();
    // An area made without a QML engine finds its services through its parent instead.
    const QObject* anchor = qmlEngine(this) ? static_cast<QObject*>(this) : parent();
    const VexaKitServices& services = VexaKitServices::of(anchor);
    controller_->setClock(&services.clock());
    controller_->setTimerSource(&services.timerSource());
    controller_->setActivationItem(this);
    highlight_ = services.focusHighlight();
    if (highlight_)
        connect(highlight_, &FocusHighlight::highlightModeChanged, this, &ClickableArea::updateFocusHighlight);
    theme_ = ScopeLink<ThemeValue>::at(this);
    if (theme_)
        connect(theme_, &ScopeLinkBase::changed, this, &ClickableArea::resolveLook);
    reducedMotion_ = ScopeLink<ReducedMotionValue>::at(this);
    if (reducedMotion_)
        connect(reducedMotion_, &ScopeLinkBase::changed, this, &ClickableArea::resolveLook);
    installHandlers();
    resolveLook();
}

void ClickableArea::resolveLook()
{
    const ThemeObject* theme = theme_ ? theme_->value().data() : nullptr;
    // Without a theme the earlier look and outline stay and stateChanged is not emitted. A press
    // style set meanwhile is kept in pressStyle_ and applied by the next call that finds a theme.
    if (!theme)
        return;
    const bool reduced = reducedMotion_ && reducedMotion_->value();
    ResolvedClickable resolved = resolveClickable(theme->themeData(), reduced, std::nullopt);
    // The host's style replaces only these four values; the curve and the focus outline still come
    // from the theme.
    if (pressStyle_) {
        resolved.pressedScale = pressStyle_->pressedScale;
        resolved.pressedOffset = pressStyle_->pressedOffset;
        resolved.disabledOpacity = pressStyle_->disabledOpacity;
        resolved.pressDuration = std::chrono::milliseconds(pressStyle_->pressDurationMs);
    }
    controller_->setResolved(resolved);
    focusOutline_ = FocusOutlineStyle::lookOf(resolveFocusOutline(theme->themeData(), reduced, resolved.focusOutline),
                                              FocusOutlineStyle::Shape::Rectangle);
    emit stateChanged();
}

void ClickableArea::setPressStyle(const std::optional<ClickablePressStyle>& style)
{
    if (pressStyle_ == style)
        return;
    pressStyle_ = style;
    resolveLook();
}

QVariant ClickableArea::pressStyleValue() const
{
    return pressStyle_ ? QVariant::fromValue(*pressStyle_) : QVariant();
}

void ClickableArea::setPressStyleValue(const QVariant& value)
{
    // Anything that does not convert, such as QML's undefined, clears the host's style and brings
    // the theme's values back.
    setPressStyle(value.canConvert<ClickablePressStyle>() ? std::optional(value.value<ClickablePressStyle>())
                                                           : std::nullopt);
}

bool ClickableArea::viewHandles(const char* signal) const
{
    if (!view_)
        return false;
    // The lookup is by exact signature, so parameter types count: an untyped QML signal parameter
    // is a QVariant, hence "hover(QVariant)" and not "hover(bool)". A view without the signal
    // gives -1, which reads as not handled.
    const int index = view_->metaObject()->indexOfSignal(signal);
    return index >= 0 && ClickableSignalPeek::connected(view_, view_->metaObject()->method(index));
}

void ClickableArea::emitOnView(const char* name, std::optional<bool> flag)
{
    if (!view_)
        return;
    // The flag is wrapped in a QVariant because invokeMethod matches argument types too; a plain
    // bool argument would not find the signal that viewHandles looked up.
    if (flag)
        QMetaObject::invokeMethod(view_, name, Q_ARG(QVariant, QVariant(*flag)));
    else
        QMetaObject::invokeMethod(view_, name);
}

// Builds the whole set of handlers afresh and replaces the old one, so nothing asked for by an
// earlier view lingers. A handler left empty tells the controller that the view does not listen:
// with no onPressed, for example, its tap does nothing.
void ClickableArea::installHandlers()
{
    // QML connects a view's handlers while making it, so by now they are known.
    ClickableController::Handlers handlers;
    const bool handlesPress = viewHandles("pressed()");
    if (handlesPress != handlesPress_) {
        // Stored before the signal goes out, so that bindings reading handlesPress in response get
        // the new value.
        handlesPress_ = handlesPress;
        emit handlesPressChanged();
    }
    if (handlesPress_)
        handlers.onPressed = [this] { emitOnView("pressed"); };
    if (viewHandles("doublePressed()"))
        handlers.onDoublePressed = [this] { emitOnView("doublePressed"); };
    if (viewHandles("tapCancel()"))
        handlers.onTapCancel = [this] { emitOnView("tapCancel"); };
    if (viewHandles("pressedChange(QVariant)"))
        handlers.onPressedChange = [this](bool on) { emitOnView("pressedChange", on); };
    if (viewHandles("hover(QVariant)"))
        handlers.onHover = [this](bool on) { emitOnView("hover", on); };
    if (viewHandles("keyboardFocus(QVariant)"))
        handlers.onFocus = [this](bool on) { emitOnView("keyboardFocus", on); };
    // Set whether or not the view has handlers, since the isPressed, isHovered, isFocusHighlighted
    // and look properties depend on it for their updates.
    handlers.changed = [this] { emit stateChanged(); };
    controller_->setHandlers(std::move(handlers));
}

void ClickableArea::mousePressEvent(QMouseEvent* event)
{
    // An ignored press is offered to the items beneath, and its release does not come here.
    if (!controller_->enabled()) {
        event->ignore();
        return;
    }
    // Focus is taken before the press is reported, so a resulting focus change reaches the view
    // ahead of pressedChange.
    forceActiveFocus(Qt::MouseFocusReason);
    controller_->pointerDown(event->buttons(), std::chrono::milliseconds(event->timestamp()));
    event->accept();
}

void ClickableArea::mouseReleaseEvent(QMouseEvent* event)
{
    // Marks that a release is being handled: a handler run from here may make the area lose the
    // mouse, for instance by hiding it, and mouseUngrabEvent must not report that as a cancelled
    // press.
    releasing_ = true;
    // The press is let go before the tap is judged, so an enabled clickable's view gets
    // pressedChange(false) before pressed.
    controller_->pointerUp();
    // Both sides are in the item's own coordinates: on an area 100 wide and 40 high, a release at
    // (50, 10) is a tap and one at (120, 10) a cancel.
    if (contains(event->position()))
        controller_->tap();
    else
        controller_->tapCancel();
    releasing_ = false;
}

void ClickableArea::mouseUngrabEvent()
{
    // After an ordinary release the controller is no longer pressed and there is nothing to
    // cancel. What remains is a press taken away midway, as when a surrounding Flickable starts to
    // drag.
    if (releasing_ || !controller_->pressed())
        return;
    controller_->pointerCancel();
    controller_->tapCancel();
}

void ClickableArea::hoverEnterEvent(QHoverEvent*)
{
    if (controller_->enabled())
        controller_->hoverChanged(true);
}

void ClickableArea::hoverLeaveEvent(QHoverEvent*)
{
    // A leave also counts when the clickable is disabled but still marked as hovered; otherwise
    // one that was disabled under the pointer would stay hovered after the pointer had gone.
    if (controller_->enabled() || controller_->hovered())
        controller_->hoverChanged(false);
}

void ClickableArea::keyPressEvent(QKeyEvent* event)
{
    const bool activation = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    // Enter on the number pad carries the keypad modifier, so that one is let through. With Shift,
    // Ctrl or another modifier the key is ignored and passes on to the parent item.
    if (!activation || event->modifiers() & ~Qt::KeypadModifier || !controller_->enabled()) {
        event->ignore();
        return;
    }
    controller_->activateByKeyboard();
    event->accept();
}

void ClickableArea::focusInEvent(QFocusEvent* event)
{
    QQuickItem::focusInEvent(event);
    updateFocusHighlight();
}

void ClickableArea::focusOutEvent(QFocusEvent* event)
{
    QQuickItem::focusOutEvent(event);
    updateFocusHighlight();
}

void ClickableArea::updateFocusHighlight()
{
    // With no highlight service the mode counts as keyboard, so active focus is then highlighted
    // however it was gained.
    const bool keyboard = !highlight_ || highlight_->highlightIsKeyboard();
    const bool highlighted = hasActiveFocus() && keyboard;
    // The controller calls onFocus even for an unchanged value, so this test is what limits the
    // view's keyboardFocus signal to real changes.
    if (highlighted != controller_->focusHighlighted())
        controller_->focusHighlightChanged(highlighted);
}

} // namespace varnel::vexa_kit
