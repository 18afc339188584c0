/*
 * Derives progress from the time elapsed since `start_` instead of adding up frame steps, so late
 * or dropped frames do not slow the loop. Setting the period or completing the component goes
 * through `configure`, which restarts or stops the ticker; each tick then calls `onFrame`.
 * Scheduler and clock are looked up on first use unless set before.
 */
#include "vexa_kit/progress/loading_animation.h"

#include "vexa_kit/app/vexa_kit_services.h"

#include <QtQml/qqml.h>
#include <cmath>

namespace varnel::vexa_kit {

LoadingAnimation::LoadingAnimation(QObject* parent) : QObject(parent), ticker_([this] { onFrame(); }) {}

LoadingAnimation::~LoadingAnimation() = default;

void LoadingAnimation::setPeriod(int milliseconds)
{
    milliseconds = std::max(0, milliseconds);
    if (period_ == milliseconds)
        return;
    period_ = milliseconds;
    // Runs before the signal because `running` shares periodChanged and must already have its new
    // value.
    configure();
    emit periodChanged();
}

void LoadingAnimation::setFrameScheduler(FrameScheduler* scheduler)
{
    scheduler_ = scheduler;
    ticker_.setScheduler(scheduler);
}

void LoadingAnimation::setClock(const varnel::Clock* clock)
{
    clock_ = clock;
    // Readings of two clocks need not be comparable, so a running loop starts again from the new
    // clock's now.
    if (ticker_.isActive())
        start_ = clock_->now();
}

void LoadingAnimation::componentComplete()
{
    complete_ = true;
    configure();
    emit periodChanged();
}

void LoadingAnimation::configure()
{
    // Until QML has set every input (or a C++ owner called componentComplete) nothing starts.
    if (!complete_)
        return;
    // `onFrame` divides by the period, so the ticker must not run at zero.
    if (period_ == 0) {
        ticker_.stop();
        setProgress(0);
        return;
    }
    start_ = clock().now();
    setProgress(0);
    if (FrameScheduler* frames = scheduler())
        ticker_.setScheduler(frames);
    ticker_.start();
}

void LoadingAnimation::onFrame()
{
    const double elapsed = std::chrono::duration<double, std::milli>(clock().now() - start_).count();
    // With a period of 1000, 2250 ms elapsed gives 250 / 1000 = 0.25; a clock reading before
    // `start_` counts as 0.
    setProgress(std::fmod(std::max(0.0, elapsed), double(period_)) / period_);
}

void LoadingAnimation::setProgress(double progress)
{
    if (progress_ == progress)
        return;
    progress_ = progress;
    emit progressChanged();
}

QObject* LoadingAnimation::serviceAnchor() const
{
    // An object without a QML engine of its own looks up the services through its parent.
    return qmlEngine(this) ? const_cast<LoadingAnimation*>(this) : parent();
}

FrameScheduler* LoadingAnimation::scheduler()
{
    if (!scheduler_) {
        scheduler_ = VexaKitServices::of(serviceAnchor()).frameScheduler();
        if (!scheduler_) {
            ownScheduler_ = std::make_unique<FrameScheduler>();
            scheduler_ = ownScheduler_.get();
        }
    }
    return scheduler_;
}

const varnel::Clock& LoadingAnimation::clock()
{
    if (!clock_)
        clock_ = &VexaKitServices::of(serviceAnchor()).clock();
    return *clock_;
}

} // namespace varnel::vexa_kit
