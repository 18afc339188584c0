/*
 * Turns raw enter and exit calls into a debounced report by pairing each delayed callback with a
 * generation counter. Both calls cancel the opposite timer by moving its counter on, update
 * `inside` without delay, then schedule their own report through `after`.
 */
#include "vexa_kit/interaction/hover_controller.h"

#include "vexa_kit/interaction/delayed_call.h"

namespace varnel::vexa_kit {

HoverController::HoverController() = default;

HoverController::~HoverController() = default;

void HoverController::setDelays(std::chrono::milliseconds enter, std::chrono::milliseconds exit)
{
    enterDelay_ = enter;
    exitDelay_ = exit;
}

void HoverController::enter()
{
    ++exitTimer_;
    setInside(true);
    const int enterGeneration = ++enterTimer_;
    after(enterDelay_, enterGeneration, &enterTimer_, [this] {
        reported_ = true;
        if (onHover_)
            onHover_(true);
    });
}

void HoverController::exit()
{
    ++enterTimer_;
    setInside(false);
    const int exitGeneration = ++exitTimer_;
    after(exitDelay_, exitGeneration, &exitTimer_, [this] {
        // A visit shorter than the enter delay, say 300 ms against 500, never reported `true`, so
        // there is nothing to take back.
        if (!reported_)
            return;
        reported_ = false;
        if (onHover_)
            onHover_(false);
    });
}

void HoverController::setInside(bool inside)
{
    if (inside == inside_)
        return;
    inside_ = inside;
    if (insideChanged_)
        insideChanged_();
}

void HoverController::after(std::chrono::milliseconds delay, int generation, const int* current, std::function<void()> then)
{
    // A zero delay runs the report before `enter` or `exit` returns.
    if (delay.count() == 0) {
        then();
        return;
    }
    varnel::TimerSource& timers = timers_ ? *timers_ : varnel::RealTimerSource::instance();
    const auto fire = [generation, current, then] {
        if (*current == generation)
            then();
    };
    callAfterDelay(timers, delay, alive_, fire, QStringLiteral("hover delay"));
}

} // namespace varnel::vexa_kit
