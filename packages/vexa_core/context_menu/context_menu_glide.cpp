/*
 * Tracks one pointer from press to release and reports through callbacks. While unfinished, move
 * and release first pass through updateGliding, which latches once the pointer is far enough from
 * the origin. highlightedIndex_ remembers what was last reported, so onHighlight_ fires only on
 * changes, and finished_ closes the gesture for good.
 */
#include "vexa_core/context_menu/context_menu_glide.h"

#include <cmath>
#include <utility>

namespace varnel::vexa_core {

namespace {

// Small movements right after the press are a tap, not a glide.
constexpr double pressDiscRadius = 18.0;

} // namespace

CoreContextMenuGlide::CoreContextMenuGlide(double originX, double originY, MeasureTargets measureTargets,
                                           Highlight onHighlight, Activate onActivate, Dismiss onDismiss)
    : originX_(originX)
    , originY_(originY)
    , measureTargets_(std::move(measureTargets))
    , onHighlight_(std::move(onHighlight))
    , onActivate_(std::move(onActivate))
    , onDismiss_(std::move(onDismiss))
{
}

void CoreContextMenuGlide::updateGliding(double x, double y)
{
    // The test is strict and latching: a point exactly 18 away is still a tap, and coming back
    // into the disc later does not undo a glide.
    if (!gliding_ && std::hypot(x - originX_, y - originY_) > pressDiscRadius)
        gliding_ = true;
}

void CoreContextMenuGlide::move(double x, double y)
{
    if (finished_)
        return;
    updateGliding(x, y);
    if (!gliding_)
        return;
    const std::optional<int> index = targetAt(measureTargets_(), x, y);
    if (index != highlightedIndex_) {
        highlightedIndex_ = index;
        onHighlight_(index);
    }
}

void CoreContextMenuGlide::release(double x, double y)
{
    if (finished_)
        return;
    // Set before any callback runs, so a callback that calls back into this gesture finds it
    // already over.
    finished_ = true;
    updateGliding(x, y);
    if (!gliding_)
        return;
    const QList<CoreGlideTarget> targets = measureTargets_();
    const std::optional<int> index = targetAt(targets, x, y);
    clearHighlight();
    // An empty measurement ends the gesture with neither activation nor dismissal.
    if (targets.isEmpty())
        return;
    if (index)
        onActivate_(*index);
    else
        onDismiss_();
}

void CoreContextMenuGlide::cancel()
{
    if (finished_)
        return;
    finished_ = true;
    clearHighlight();
}

void CoreContextMenuGlide::clearHighlight()
{
    if (!highlightedIndex_)
        return;
    // Reset before the callback so that highlightedIndex() already agrees with what it is told.
    highlightedIndex_.reset();
    onHighlight_(std::nullopt);
}

std::optional<int> CoreContextMenuGlide::targetAt(const QList<CoreGlideTarget>& targets, double x, double y)
{
    for (qsizetype i = 0; i < targets.size(); ++i) {
        if (targets.at(i).box.holds(x, y))
            return targets.at(i).enabled ? std::optional<int>(int(i)) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace varnel::vexa_core
