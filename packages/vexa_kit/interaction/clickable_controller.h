#pragma once
// The behaviour of the kit's pressable primitive, without a window: pointer, tap and keyboard input
// become the pressed, hovered and focus-highlighted flags and the host's callbacks. A second press
// within 300 000 µs of the first is a double press when the host takes one; presses timed by event
// stamps never pair with presses timed by the clock; Enter and Space press without a stamp and pulse
// the pressed look for the press duration. Disabled, it takes no input at all.

#include "base/clock.h"
#include "vexa_kit/interaction/clickable_style.h"

#include <QQuickItem>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::vexa_kit {

class ClickableController {
public:
    // Absent callbacks are empty functions; an absent `onPressed` means taps are not recognised.
    struct Handlers {
        std::function<void()> onPressed;
        std::function<void()> onDoublePressed;
        std::function<void()> onTapCancel;
        std::function<void(bool)> onPressedChange;
        std::function<void(bool)> onHover;
        std::function<void(bool)> onFocus;
        // A flag changed: the host draws again.
        std::function<void()> changed;
    };

    // Where a press time came from: the pointer event's own stamp, or the clock.
    struct Stamp {
        std::chrono::microseconds time;
        bool fromEvent = false;
    };

    ClickableController();
    ~ClickableController();

    void setHandlers(Handlers handlers) { handlers_ = std::move(handlers); }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    void setEnableFeedback(bool on) { enableFeedback_ = on; }
    void setOffsetOnHover(bool on) { offsetOnHover_ = on; }
    void setResolved(const ResolvedClickable& resolved) { resolved_ = resolved; }
    const ResolvedClickable& resolved() const { return resolved_; }
    // Not owned; must outlive the controller. Defaults: the system clock and timers.
    void setClock(const varnel::Clock* clock) { clock_ = clock; }
    void setTimerSource(varnel::TimerSource* timers) { timers_ = timers; }
    // The item whose nearest ClickableActivationScope a press activates.
    void setActivationItem(QQuickItem* item) { activationItem_ = item; }

    // Input.
    void pointerDown(Qt::MouseButtons buttons, std::chrono::milliseconds eventTime);
    void pointerUp();
    void pointerCancel() { pointerUp(); }
    void tap();
    void tapCancel();
    void activateByKeyboard();
    void hoverChanged(bool hovered);
    void focusHighlightChanged(bool highlighted);

    bool pressed() const { return pressed_; }
    bool hovered() const { return hovered_; }
    bool focusHighlighted() const { return focusHighlighted_; }
    // The press feedback's targets.
    double targetScale() const;
    QPointF targetOffset() const;
    const std::optional<Stamp>& lastPointerDown() const { return lastPointerDown_; }

private:
    void handlePress(const std::optional<Stamp>& stamp);
    void pressDown();
    void pressUp();
    void activateScope();

    Handlers handlers_;
    bool enabled_ = true;
    bool enableFeedback_ = true;
    bool offsetOnHover_ = false;
    ResolvedClickable resolved_;
    const varnel::Clock* clock_ = nullptr;
    varnel::TimerSource* timers_ = nullptr;
    QPointer<QQuickItem> activationItem_;

    bool pressed_ = false;
    bool hovered_ = false;
    bool focusHighlighted_ = false;
    std::optional<Stamp> lastPointerDown_;
    std::optional<Stamp> lastPress_;
    int pressCount_ = 0;
    // Lets a pulse that outlives the controller see that it is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace varnel::vexa_kit
