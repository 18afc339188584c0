/*
 * Fades the published theme from the one on show to a new target. setTargetData() records the
 * start and activates the frame source, onFrame() publishes one interpolated step per frame, and
 * stop() ends the fade. A set from_ is what marks a fade as running.
 */
#include "vexa_kit/theme/animated_theme_scope.h"

#include <algorithm>

namespace varnel::vexa_kit {

AnimatedThemeScope::AnimatedThemeScope(QQuickItem* parent)
    : ThemeScope(parent), clock_(&varnel::SystemClock::instance()), frames_(&ownFrames_)
{
    // frames_ took the address of ownFrames_ before that member was constructed; by this point it
    // exists and can be connected.
    connect(frames_, &FrameSource::frame, this, &AnimatedThemeScope::onFrame);
}

void AnimatedThemeScope::setClock(const varnel::Clock* clock)
{
    clock_ = clock;
}

void AnimatedThemeScope::setFrameSource(FrameSource* frames)
{
    disconnect(frames_, &FrameSource::frame, this, &AnimatedThemeScope::onFrame);
    frames_->setActive(false);
    frames_ = frames;
    connect(frames_, &FrameSource::frame, this, &AnimatedThemeScope::onFrame);
    // A fade in progress carries on with the new source.
    frames_->setActive(running());
}

void AnimatedThemeScope::setDurationMs(int ms)
{
    if (ms == durationMs())
        return;
    duration_ = std::chrono::milliseconds(std::max(0, ms));
    emit durationMsChanged();
}

void AnimatedThemeScope::setTarget(ThemeObject* target)
{
    if (target == target_)
        return;
    target_ = target;
    emit targetChanged();
    // A null target leaves the last theme published and any running fade going.
    if (target)
        setTargetData(target->themeData());
}

void AnimatedThemeScope::setTargetData(const ThemeData& data)
{
    if (targetData_ == data)
        return;
    const bool first = !theme();
    targetData_ = data;
    // With nothing on show there is no start to fade from, and a zero duration means an immediate
    // switch, which also ends a running fade.
    if (first || duration_.count() == 0) {
        stop();
        publish(data);
        return;
    }
    // From whatever is on screen now, so a change in the middle of a fade does not jump.
    from_ = theme()->themeData();
    start_ = clock_->now();
    frames_->setActive(true);
    emit runningChanged();
}

void AnimatedThemeScope::onFrame()
{
    if (!from_ || !targetData_)
        return;
    const auto elapsed = clock_->now() - start_;
    // Both counts have to be in microseconds: 75000 elapsed of 150000 gives 0.5. The clamp holds t
    // at 0 if the clock steps back.
    const double t = std::clamp(double(elapsed.count()) / double(std::chrono::microseconds(duration_).count()), 0.0, 1.0);
    if (t >= 1) {
        // Copied first, because a runningChanged handler called from stop() may replace
        // targetData_.
        const ThemeData end = *targetData_;
        stop();
        publish(end);
        return;
    }
    publish(ThemeData::lerp(*from_, *targetData_, t));
}

void AnimatedThemeScope::stop()
{
    if (!from_)
        return;
    from_.reset();
    frames_->setActive(false);
    emit runningChanged();
}

} // namespace varnel::vexa_kit
