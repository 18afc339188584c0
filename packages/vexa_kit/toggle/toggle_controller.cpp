/*
 * Reports the toggle's value to the form and drives the lens from frame callbacks. A tap calls
 * `arm`, the owner then sets the new value, and `setValue` starts the lens if the armed flag still
 * stands. Each frame turns elapsed clock time into progress until it reaches 1. Scheduler and
 * clock are looked up on first use, so ones set beforehand take precedence.
 */
#include "vexa_kit/toggle/toggle_controller.h"

#include "vexa_kit/app/vexa_kit_services.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <algorithm>

namespace varnel::vexa_kit {

ToggleController::ToggleController(QObject* parent) : QObject(parent), ticker_([this] { onFrame(); }) {}

ToggleController::~ToggleController() = default;

void ToggleController::componentComplete()
{
    complete_ = true;
    if (auto* item = qobject_cast<QQuickItem*>(parent()))
        formLink_ = new FormFieldLink(item);
    // Reports the value settled during creation, which `setValue` held back until now.
    setFormValue(value_);
}

void ToggleController::setValue(bool value)
{
    if (value_ == value)
        return;
    value_ = value;
    emit valueChanged();
    // Values set while the component is being created neither reach the form nor touch the lens.
    if (!complete_)
        return;
    setFormValue(value_);
    if (armed_)
        startLens();
    else
        stopLens();
}

void ToggleController::setToggleEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    emit toggleEnabledChanged();
}

void ToggleController::setDurationMs(int milliseconds)
{
    // Negative durations count as zero, which means no lens.
    const std::chrono::milliseconds duration{std::max(0, milliseconds)};
    if (duration_ == duration)
        return;
    duration_ = duration;
    emit durationMsChanged();
    if (duration_.count() == 0)
        stopLens();
}

void ToggleController::arm()
{
    if (!armed_) {
        armed_ = true;
        emit armedChanged();
    }
    // Lapses without a rebuild: nothing draws the armed flag.
    scheduler().addPostFrameCallback(this, [this] { armed_ = false; });
}

void ToggleController::startLens()
{
    if (!enabled_ || duration_.count() == 0)
        return;
    // A second armed value during a run starts over from 0; `lensRunningChanged` stays silent
    // because the lens was already running.
    start_ = clock().now();
    setProgress(0);
    const bool wasRunning = ticker_.isActive();
    // Called for its side effect: it gives the ticker a scheduler before the start.
    scheduler();
    ticker_.start();
    if (!wasRunning)
        emit lensRunningChanged();
}

void ToggleController::stopLens()
{
    if (!ticker_.isActive())
        return;
    ticker_.stop();
    emit lensRunningChanged();
}

void ToggleController::onFrame()
{
    const auto elapsed = std::chrono::duration<double, std::milli>(clock().now() - start_).count();
    // With a duration of 200 ms, 50 ms elapsed gives 0.25 and 260 ms is held at 1.
    const double t = duration_.count() > 0 ? std::clamp(elapsed / double(duration_.count()), 0.0, 1.0) : 1.0;
    setProgress(t);
    if (t >= 1)
        stopLens();
}

void ToggleController::setProgress(double progress)
{
    if (progress_ == progress)
        return;
    progress_ = progress;
    emit lensProgressChanged();
}

void ToggleController::setFrameScheduler(FrameScheduler* scheduler)
{
    scheduler_ = scheduler;
    ticker_.setScheduler(scheduler);
}

void ToggleController::setClock(const varnel::Clock* clock)
{
    clock_ = clock;
}

QObject* ToggleController::serviceAnchor() const
{
    // An object created from C++ may have no QML engine of its own, so its parent stands in for
    // the lookup.
    return qmlEngine(this) ? const_cast<ToggleController*>(this) : parent();
}

FrameScheduler& ToggleController::scheduler()
{
    if (!scheduler_) {
        scheduler_ = VexaKitServices::of(serviceAnchor()).frameScheduler();
        if (!scheduler_) {
            ownScheduler_ = std::make_unique<FrameScheduler>();
            scheduler_ = ownScheduler_.get();
        }
        ticker_.setScheduler(scheduler_);
    }
    return *scheduler_;
}

const varnel::Clock& ToggleController::clock()
{
    if (!clock_)
        clock_ = &VexaKitServices::of(serviceAnchor()).clock();
    return *clock_;
}

} // namespace varnel::vexa_kit
