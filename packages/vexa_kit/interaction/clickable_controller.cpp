/*
 * Keeps the pressed, hovered and focus state of one clickable and decides when input amounts to a
 * press or a double press. A pointer press runs through pointerDown, which notes its time, then
 * pointerUp, and then tap or tapCancel; tap relies on the time noted before. Keyboard activation
 * goes straight to handlePress, which both ways share and which also informs the enclosing
 * activation scope. State changes are announced through the changed handler, separately from the
 * callbacks meant for the view.
 */
#include "vexa_kit/interaction/clickable_controller.h"

#include "vexa_kit/interaction/delayed_call.h"
#include "vexa_kit/interaction/clickable_activation_scope.h"

namespace varnel::vexa_kit {

using namespace std::chrono_literals;

namespace {

constexpr std::chrono::microseconds kDoublePressWindow{300'000};

} // namespace

ClickableController::ClickableController() = default;

ClickableController::~ClickableController() = default;

void ClickableController::pointerDown(Qt::MouseButtons buttons, std::chrono::milliseconds eventTime)
{
    if (!enabled_)
        return;
    if (buttons & Qt::LeftButton) {
        // A zero time means the event carries no timestamp, so the clock supplies one. The flag
        // records the source, because the two may count from different origins and their
        // difference would mean nothing.
        if (eventTime.count() != 0) {
            lastPointerDown_ = Stamp{eventTime, true};
        } else {
            const varnel::Clock& clock = clock_ ? *clock_ : varnel::SystemClock::instance();
            lastPointerDown_ = Stamp{clock.now().time_since_epoch(), false};
        }
    }
    pressDown();
}

void ClickableController::pointerUp()
{
    if (enabled_)
        pressUp();
}

void ClickableController::tap()
{
    // Without a press handler a tap is not recognised at all, so a pointer double press needs
    // onPressed as well as onDoublePressed.
    if (!enabled_ || !handlers_.onPressed)
        return;
    handlePress(lastPointerDown_);
}

void ClickableController::tapCancel()
{
    if (!enabled_)
        return;
    pressUp();
    if (handlers_.onTapCancel)
        handlers_.onTapCancel();
}

void ClickableController::activateByKeyboard()
{
    // No stamp: keyboard presses never pair up, and they clear the last press.
    handlePress(std::nullopt);
    // The handlers just run may have disabled the clickable, in which case no pressed look is
    // shown.
    if (!enabled_)
        return;
    pressDown();
    varnel::TimerSource& timers = timers_ ? *timers_ : varnel::RealTimerSource::instance();
    // A key activation has no release of its own here, so the pressed state is ended after the
    // press duration.
    callAfterDelay(timers, resolved_.pressDuration, alive_, [this] { pressUp(); }, QStringLiteral("clickable press pulse"));
}

void ClickableController::hoverChanged(bool hovered)
{
    if (hovered != hovered_) {
        hovered_ = hovered;
        if (handlers_.changed)
            handlers_.changed();
    }
    if (handlers_.onHover)
        handlers_.onHover(hovered);
}

void ClickableController::focusHighlightChanged(bool highlighted)
{
    if (highlighted != focusHighlighted_) {
        focusHighlighted_ = highlighted;
        if (handlers_.changed)
            handlers_.changed();
    }
    if (handlers_.onFocus)
        handlers_.onFocus(highlighted);
}

double ClickableController::targetScale() const
{
    return enabled_ && enableFeedback_ && pressed_ ? resolved_.pressedScale : 1.0;
}

QPointF ClickableController::targetOffset() const
{
    const bool visualPressed = enabled_ && enableFeedback_ && pressed_;
    // Hovering can bring on the same offset as a press, whereas targetScale reacts to presses
    // only.
    const bool active = visualPressed || (offsetOnHover_ && enabled_ && enableFeedback_ && hovered_);
    return active ? resolved_.pressedOffset : QPointF();
}

void ClickableController::handlePress(const std::optional<Stamp>& stamp)
{
    if (!enabled_)
        return;
    std::optional<std::chrono::microseconds> interval;
    if (stamp && lastPress_ && stamp->fromEvent == lastPress_->fromEvent)
        interval = stamp->time - lastPress_->time;
    lastPress_ = stamp;
    // Presses at 1000 and 1250 ms are 250,000 µs apart and make a count of 2; at 1000 and 1300 ms
    // the window is already over and the count restarts at 1. So it does for a negative interval,
    // when the clock has gone back.
    if (!interval || interval->count() < 0 || *interval >= kDoublePressWindow)
        pressCount_ = 1;
    else
        ++pressCount_;
    // The double press takes the place of the second onPressed. Resetting to 0 makes a quick third
    // press count as 1, a single press again; without a double-press handler the count runs on and
    // each press calls onPressed.
    if (pressCount_ == 2 && handlers_.onDoublePressed) {
        handlers_.onDoublePressed();
        pressCount_ = 0;
        activateScope();
        return;
    }
    if (!handlers_.onPressed)
        return;
    // The clickable's own handler runs first, and the enclosing scope learns of the press
    // afterwards.
    handlers_.onPressed();
    activateScope();
}

void ClickableController::pressDown()
{
    if (!pressed_) {
        pressed_ = true;
        if (handlers_.changed)
            handlers_.changed();
    }
    // Called even when the state was already pressed, unlike changed; pressUp does the same with
    // false.
    if (handlers_.onPressedChange)
        handlers_.onPressedChange(true);
}

void ClickableController::pressUp()
{
    if (pressed_) {
        pressed_ = false;
        if (handlers_.changed)
            handlers_.changed();
    }
    if (handlers_.onPressedChange)
        handlers_.onPressedChange(false);
}

void ClickableController::activateScope()
{
    if (activationItem_)
        ClickableActivationScope::activate(activationItem_);
}

} // namespace varnel::vexa_kit
