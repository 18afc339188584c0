/*
 * Follows a scroll view through its change signals and turns its metrics into thumb geometry and a
 * slider report, and writes offsets back for steps and thumb drags. Each watched change runs
 * track(), which announces new metrics at once but passes the report through deliver(), where it
 * may wait for the end of the frame. A step stores its start, end and start time, and the ticker
 * then writes an eased offset per frame. Those writes change the view, which leads back into
 * track() through the same signals.
 */
#include "vexa_kit/scroll/scrollbar_tracker.h"

#include "vexa_kit/convert/core_cubic_bezier_to_toolkit.h"
#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/scroll/scroll_view_metrics.h"

#include "vexa_core/motion/core_cubic_bezier.h"

#include <algorithm>
#include <cmath>

namespace varnel::vexa_kit {


// The ticker is declared before frames_, so it already exists when frames_ receives its address
// and is destroyed after it.
ScrollbarTracker::ScrollbarTracker(QObject* parent)
    : QObject(parent), stepTicker_([this] { onStepFrame(); }), frames_(this, &stepTicker_)
{
    stepCurve_ = CoreCubicBezierToToolkit::toValue(vexa_core::CoreCubicBezier{.x1 = 0.42, .x2 = 0.58, .y1 = 0, .y2 = 1});
}

ScrollbarTracker::~ScrollbarTracker() = default;

void ScrollbarTracker::setTarget(QQuickItem* target)
{
    if (target == target_)
        return;
    for (const auto& watch : std::as_const(watches_))
        disconnect(watch);
    watches_.clear();
    // A running step holds offsets of the old view, so it must end before the new target is
    // stored.
    stepTicker_.stop();
    target_ = target;
    if (target_) {
        static const char* const signalNames[] = {
                SIGNAL(contentXChanged()),   SIGNAL(contentYChanged()),      SIGNAL(contentWidthChanged()),
                SIGNAL(contentHeightChanged()), SIGNAL(originXChanged()),    SIGNAL(originYChanged()),
                SIGNAL(widthChanged()),      SIGNAL(heightChanged()),        SIGNAL(topMarginChanged()),
                SIGNAL(bottomMarginChanged()), SIGNAL(leftMarginChanged()), SIGNAL(rightMarginChanged()),
                SIGNAL(orientationChanged()), SIGNAL(flickableDirectionChanged())};
        // SIGNAL() puts a code character before the signature: the lookup skips it with + 1, while
        // connect() needs it. Signals the item lacks are passed over, such as orientationChanged
        // on a plain Flickable.
        for (const char* signal : signalNames) {
            if (target_->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(signal + 1)) >= 0)
                watches_ << connect(target_, signal, this, SLOT(track()));
        }
        watches_ << connect(target_, &QObject::destroyed, this, [this] { setReport(std::nullopt); });
    }
    emit targetChanged();
    track();
}

void ScrollbarTracker::setAxis(Axis axis)
{
    if (axis == axis_)
        return;
    axis_ = axis;
    emit targetChanged();
    track();
}

bool ScrollbarTracker::vertical() const
{
    return !target_ || scrollViewIsVertical(target_);
}

ScrollMetrics ScrollbarTracker::metrics() const
{
    return target_ ? scrollViewMetrics(target_, vertical()) : ScrollMetrics{};
}

double ScrollbarTracker::viewport() const
{
    return target_ ? scrollViewViewport(target_, vertical()) : 0;
}

double ScrollbarTracker::size() const
{
    // The total is the scroll range plus the viewport: a range of 0 to 600 with a viewport of 400
    // gives 400 / 1000 = 0.4. Unknown extents give a thumb that fills the track.
    const ScrollMetrics m = metrics();
    if (!m.minimum || !m.maximum)
        return 1;
    const double total = *m.maximum - *m.minimum + viewport();
    return total > 0 ? std::clamp(viewport() / total, 0.0, 1.0) : 1;
}

double ScrollbarTracker::position() const
{
    const ScrollMetrics m = metrics();
    if (!m.minimum || !m.maximum || !m.offset)
        return 0;
    // Uses the same total as size(), so at the end of that range 600 / 1000 = 0.6 and the thumb of
    // 0.4 ends exactly at 1.
    const double total = *m.maximum - *m.minimum + viewport();
    return total > 0 ? (*m.offset - *m.minimum) / total : 0;
}

void ScrollbarTracker::track()
{
    emit metricsChanged();
    if (!target_)
        return;
    // For a single-axis bar the comparison holds when both sides agree: Vertical with a vertical
    // view, or Horizontal with a horizontal one.
    const bool accepted = axis_ == Both || (axis_ == Vertical) == vertical();
    if (accepted)
        deliver(scrollbarReport(metrics()));
}

void ScrollbarTracker::deliver(const ScrollbarPositionReport& report)
{
    // Listeners must not be told in the middle of a frame; the last report waits for its end.
    if (frames_.scheduler().phase() != FrameSchedulerPhase::inFrame) {
        // A callback queued earlier may still run; emptying the pending report keeps it from
        // replacing this newer one.
        pending_.reset();
        setReport(report);
        return;
    }
    // Later reports in the same frame overwrite this one: 10, 12, then 15 percent reach listeners
    // as 15 alone.
    pending_ = report;
    if (deliveryScheduled_)
        return;
    deliveryScheduled_ = true;
    frames_.scheduler().addPostFrameCallback(this, [this] {
        // Cleared before listeners run, so a report they cause can schedule its own callback.
        deliveryScheduled_ = false;
        if (pending_)
            setReport(std::exchange(pending_, std::nullopt));
    });
}

void ScrollbarTracker::setReport(const std::optional<ScrollbarPositionReport>& report)
{
    // Scrolling that leaves the whole percent unchanged stays silent.
    if (report == report_)
        return;
    report_ = report;
    emit reportChanged();
}

QString ScrollbarTracker::valueText() const
{
    return report_ ? scrollbarSliderValues(*report_).value : QString();
}

bool ScrollbarTracker::canIncrease() const
{
    return report_ && scrollbarSliderValues(*report_).increased.has_value();
}

QString ScrollbarTracker::increasedValue() const
{
    return report_ ? scrollbarSliderValues(*report_).increased.value_or(QString()) : QString();
}

bool ScrollbarTracker::canDecrease() const
{
    return report_ && scrollbarSliderValues(*report_).decreased.has_value();
}

QString ScrollbarTracker::decreasedValue() const
{
    return report_ ? scrollbarSliderValues(*report_).decreased.value_or(QString()) : QString();
}

void ScrollbarTracker::step(int direction)
{
    if (!target_)
        return;
    const ScrollMetrics m = metrics();
    const std::optional<double> to = scrollbarStepTarget(m, direction);
    if (!to)
        return;
    stepDuration_ = MotionRules::resolveMotionDuration(target_, std::chrono::milliseconds(100));
    if (stepDuration_.count() == 0) {
        // Without animation, an earlier step still running would overwrite the offset written
        // here.
        stepTicker_.stop();
        writeOffset(*to);
        return;
    }
    // The offset is known here, since scrollbarStepTarget() gives no target without it. A step
    // taken during another starts from the present offset: with a range of 600, stepping again at
    // 30 aims at 90, not 120.
    stepFrom_ = *m.offset;
    stepTo_ = *to;
    stepStart_ = frames_.clock().now();
    frames_.scheduler();
    stepTicker_.start();
}

void ScrollbarTracker::onStepFrame()
{
    const auto elapsed = frames_.clock().now() - stepStart_;
    const auto total = std::chrono::duration_cast<std::chrono::microseconds>(stepDuration_);
    // Raw counts are divided, so both must be in the same unit, here microseconds: 50000 of 100000
    // gives 0.5. The total is not zero, because step() starts the ticker only for a non-zero
    // duration.
    const double t = std::clamp(double(elapsed.count()) / double(total.count()), 0.0, 1.0);
    writeOffset(stepFrom_ + (stepTo_ - stepFrom_) * stepCurve_.valueForProgress(t));
    if (t >= 1)
        stepTicker_.stop();
}

void ScrollbarTracker::scrollTo(double position)
{
    const ScrollMetrics m = metrics();
    if (!m.minimum || !m.maximum || !(*m.maximum > *m.minimum))
        return;
    const double total = *m.maximum - *m.minimum + viewport();
    // Inverts position(): with a range of 0 to 600 and a total of 1000, 0.3 gives 300, while 0.9
    // gives 900 and is held at 600.
    writeOffset(std::clamp(*m.minimum + position * total, *m.minimum, *m.maximum));
}

void ScrollbarTracker::writeOffset(double offset)
{
    // The view may be destroyed during a step; the QPointer is then null and the remaining frames
    // write nothing.
    if (target_)
        setScrollViewOffset(target_, vertical(), offset);
}

} // namespace varnel::vexa_kit
