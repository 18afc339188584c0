/*
 * Turns presses and drags into targets for a motion object and steps that object by the time
 * between frames until it settles. Layout changes such as extent or spacing pass through
 * reconfigure(), which does nothing until componentComplete() has set up the scheduler and clock.
 * New targets go through moveTo(), which also wakes the ticker and publishes the swell. A press
 * records the pointer and where it grabbed the item, a drag moves the lens with it, and a release
 * or cancel sends the lens back to the selection.
 */
#include "vexa_kit/navigation_bar/glass_navigation_track.h"

#include "vexa_kit/app/vexa_kit_services.h"

#include <algorithm>
#include <cmath>

namespace varnel::vexa_kit {

GlassNavigationTrack::GlassNavigationTrack(QObject* parent) : QObject(parent), ticker_([this] { tick(); }) {}

GlassNavigationTrack::~GlassNavigationTrack()
{
    ticker_.stop();
    // The swell outlives the track (the bar owns it): leave the bar at rest.
    if (swell_ && swell_->scale() != 1) {
        // The callback can run after the track is gone, so it captures a guarded pointer to the
        // swell instead of `this` and skips a swell that died in the meantime.
        QPointer<GlassBarSwell> swell = swell_;
        if (scheduler_)
            scheduler_->addPostFrameCallback(swell, [swell] {
                if (swell)
                    swell->update(1, 0.5);
            });
        else
            swell->update(1, 0.5);
    }
}

vexa_core::CoreGlassNavigationMotion& GlassNavigationTrack::motion() const
{
    // Built on first use, so the lens begins at the index selected at that moment, or at item 0
    // when the index is -1. The const getters come through here too, which is why the member is
    // mutable.
    if (!motion_)
        motion_.emplace(std::max(0, selectedIndex_));
    return *motion_;
}

GlassTrackAxis GlassNavigationTrack::axis() const
{
    return GlassTrackAxis{.extent = extent_, .count = itemCount(), .spacing = spacing_, .rightToLeft = rightToLeft_};
}

void GlassNavigationTrack::setItemCount(int count)
{
    // A count of 3 becomes three enabled flags and a negative count an empty list, so the flags
    // stay the only record of how many items there are.
    setEnabledFlags(QList<bool>(std::max(0, count), true));
}

void GlassNavigationTrack::setEnabledFlags(const QList<bool>& flags)
{
    if (flags == enabled_)
        return;
    enabled_ = flags;
    if (!complete_)
        return;
    // A press or drag under way was measured on the old items, so it is dropped and the lens heads
    // back to the selection.
    clearPointer();
    moveTo(false, std::max(0, selectedIndex_));
    reconfigure();
}

void GlassNavigationTrack::setSelectedIndex(int index)
{
    if (index == selectedIndex_)
        return;
    selectedIndex_ = index;
    if (!complete_)
        return;
    // The pill glides to the new selection; a drag under way is dropped.
    clearPointer();
    // -1 (no selection) is no place on the track, so the lens aims at item 0 instead.
    moveTo(false, std::max(0, index));
    reconfigure();
}

void GlassNavigationTrack::setItemSpacing(double spacing)
{
    if (spacing == spacing_)
        return;
    spacing_ = spacing;
    reconfigure();
}

void GlassNavigationTrack::setExtent(double extent)
{
    if (extent == extent_)
        return;
    extent_ = extent;
    reconfigure();
}

void GlassNavigationTrack::setRightToLeft(bool on)
{
    if (on == rightToLeft_)
        return;
    rightToLeft_ = on;
    reconfigure();
}

void GlassNavigationTrack::setReducedMotion(bool on)
{
    if (on == reducedMotion_)
        return;
    reducedMotion_ = on;
    reconfigure();
}

void GlassNavigationTrack::setSwell(GlassBarSwell* swell)
{
    if (swell == swell_)
        return;
    swell_ = swell;
    emit configurationChanged();
}

void GlassNavigationTrack::setFrameScheduler(FrameScheduler* scheduler)
{
    scheduler_ = scheduler;
    ticker_.setScheduler(scheduler);
}

void GlassNavigationTrack::setClock(const varnel::Clock* clock)
{
    clock_ = clock;
}

void GlassNavigationTrack::componentComplete()
{
    const VexaKitServices& services = VexaKitServices::of(this);
    // Only what is still unset comes from the services, so a scheduler or clock handed in earlier
    // stays in use.
    if (!scheduler_)
        setFrameScheduler(services.frameScheduler());
    if (!clock_)
        clock_ = &services.clock();
    // Must come before reconfigure(), which returns early while this is false.
    complete_ = true;
    reconfigure();
}

void GlassNavigationTrack::reconfigure()
{
    if (!complete_)
        return;
    const GlassTrackAxis a = axis();
    // Hands over the pitch, one item plus one gap: an extent of 320 with four items and a spacing
    // of 8 gives items of 74 and a pitch of 82.
    motion().configure(reducedMotion_, a.itemLength() + a.spacing);
    if (reducedMotion_) {
        // wake() only refuses to start a ticker under reduced motion; one already running when the
        // setting comes on has to be stopped here.
        ticker_.stop();
        lastTick_.reset();
    } else if (!motion().isSettled()) {
        wake();
    }
    publishSwell();
    emit configurationChanged();
    emit motionChanged();
}

void GlassNavigationTrack::moveTo(bool active, double target)
{
    motion().moveTo(target, active);
    wake();
    publishSwell();
    emit motionChanged();
}

void GlassNavigationTrack::wake()
{
    // A running ticker is left alone, so a new target in mid-glide keeps the last timestamp and
    // loses no frame time.
    if (reducedMotion_ || !complete_ || ticker_.isActive())
        return;
    lastTick_.reset();
    ticker_.start();
}

void GlassNavigationTrack::tick()
{
    if (!clock_)
        return;
    const varnel::Timestamp now = clock_->now();
    // The first tick after a wake has no earlier timestamp and advances by zero. Otherwise the
    // idle time since the last glide would count as one huge step.
    const double step = lastTick_ ? std::chrono::duration<double>(now - *lastTick_).count() : 0;
    lastTick_ = now;
    motion().advance(step);
    if (motion().isSettled()) {
        ticker_.stop();
        lastTick_.reset();
    }
    publishSwell();
    emit motionChanged();
}

QVariant GlassNavigationTrack::scopePosition() const
{
    if (motion().activation() > 0 || dragPosition_)
        return motion().position().value;
    return {};
}

bool GlassNavigationTrack::indicatorsShown() const
{
    return dragPosition_.has_value() || itemEnabled(selectedIndex_);
}

void GlassNavigationTrack::clearPointer()
{
    activePointer_.reset();
    dragging_ = false;
    dragPosition_.reset();
}

void GlassNavigationTrack::pointerDown(double coordinate, int buttons, int pointId)
{
    // One pointer holds the lens at a time. The buttons are compared as a whole, so left and right
    // pressed together are refused as well.
    if (activePointer_ || buttons != Qt::LeftButton || itemCount() == 0)
        return;
    const double p = glassTrackPosition(axis(), laidOut(coordinate));
    const int index = glassNearestIndex(p, itemCount());
    if (!itemEnabled(index))
        return;
    activePointer_ = pointId;
    dragPosition_ = index;
    // Remembers how far from the item's centre the press fell, so the lens does not jump under the
    // finger: a press at 1.3 grabs item 1 with an offset of 0.3, and moving to 1.8 puts the lens
    // at 1.5.
    grabOffset_ = p - index;
    moveTo(true, index);
}

void GlassNavigationTrack::pointerUp(int pointId)
{
    // A release during a drag belongs to dragEnd(), which still needs the drag position that
    // cancel() would clear.
    if (activePointer_ == pointId && !dragging_)
        cancel();
}

void GlassNavigationTrack::pointerCancel(int pointId)
{
    if (activePointer_ == pointId)
        cancel();
}

void GlassNavigationTrack::cancel()
{
    if (!activePointer_ && !dragPosition_)
        return;
    clearPointer();
    moveTo(false, std::max(0, selectedIndex_));
}

void GlassNavigationTrack::dragStart(double coordinate)
{
    if (!activePointer_)
        return;
    dragging_ = true;
    move(coordinate);
}

void GlassNavigationTrack::dragUpdate(double coordinate)
{
    move(coordinate);
}

void GlassNavigationTrack::move(double coordinate)
{
    if (!activePointer_)
        return;
    const double target = glassRubberBand(glassTrackPosition(axis(), laidOut(coordinate)) - grabOffset_, itemCount());
    dragPosition_ = target;
    moveTo(true, target);
}

void GlassNavigationTrack::dragEnd()
{
    // Read before clearPointer() empties the drag position. Without a drag position there is no
    // index, and nothing is reported below.
    const std::optional<int> index =
            dragPosition_ ? std::optional(glassNearestIndex(*dragPosition_, itemCount())) : std::nullopt;
    clearPointer();
    // The lens glides back to the old selection until the owner hands over the new one.
    moveTo(false, std::max(0, selectedIndex_));
    // Reported last, so an owner that sets the new selection from its handler finds the pointer
    // state already cleared.
    if (index && itemEnabled(*index) && *index != selectedIndex_)
        emit selected(*index);
}

QRectF GlassNavigationTrack::indicatorBox(double crossExtent, bool lens) const
{
    return glassIndicatorBox(axis(), crossExtent, activation(), energy(), position(), lens);
}

QColor GlassNavigationTrack::pillColor(const QColor& colour) const
{
    QColor c = colour;
    // Scales the colour's own alpha instead of replacing it: an alpha of 0.8 at activation 0.25
    // becomes 0.6.
    c.setAlphaF(float(colour.alphaF() * (1 - activation())));
    return c;
}

QColor GlassNavigationTrack::lensBorderColor(const QColor& onSurface, bool highContrast) const
{
    QColor c = onSurface;
    c.setAlphaF(float(std::clamp((highContrast ? 0.7 : 0.22) * activation(), 0.0, 1.0)));
    return c;
}

QColor GlassNavigationTrack::lensSheenColor(int end) const
{
    QColor c(Qt::white);
    c.setAlphaF(float(std::clamp((end == 0 ? 0.14 : 0.015) * activation(), 0.0, 1.0)));
    return c;
}

QPointF GlassNavigationTrack::lensSheenPoint(int end) const
{
    // At rest the ends lie at (-0.7, -1) and (0.7, 1). A direction of 1 shifts both by 0.3, to
    // -0.4 and 1.0 across; right-to-left shifts them the other way.
    const double lean = direction() * 0.3 * (rightToLeft_ ? -1 : 1);
    return end == 0 ? QPointF(lean - 0.7, -1) : QPointF(lean + 0.7, 1);
}

double GlassNavigationTrack::laidOut(double coordinate) const
{
    if (!swell_ || swell_->scale() == 1 || capsuleExtent_ <= 0)
        return coordinate;
    // The pointer reaches the track through the swell's scale; push it back out so that it is
    // measured against the bar at rest.
    const QPointF inCapsule(coordinate + capsuleOffset_, 0);
    // The swell origin is a fraction of the capsule, so the point moves into capsule coordinates
    // and back again. With offset 10, capsule 200, origin 0.5 and scale 1.1, coordinate 140 lies
    // at 150, is pushed out to 155 and returns as 145.
    return unswelledPoint(inCapsule, QSizeF(capsuleExtent_, 0), swell_->origin(), swell_->scale(), true).x()
            - capsuleOffset_;
}

void GlassNavigationTrack::publishSwell()
{
    if (!swell_ || extent_ <= 0 || capsuleExtent_ <= 0)
        return;
    const GlassTrackAxis a = axis();
    // The lens centre measured from the leading edge: items of 74 with a spacing of 8 put position
    // 1 at 37 + 82 = 119. Right-to-left mirrors it within the extent before the capsule offset is
    // added.
    const double along = a.itemLength() / 2 + position() * (a.itemLength() + a.spacing);
    const double centre = capsuleOffset_ + (rightToLeft_ ? extent_ - along : along);
    // The bar grows toward the finger: it scales about a point on the far side of its middle.
    swell_->update(barScale(), vexa_core::CoreGlassNavigationMotion::barSwellOrigin(centre / capsuleExtent_));
}

void GlassNavigationTrack::setCapsuleOffset(double offset)
{
    if (offset == capsuleOffset_)
        return;
    capsuleOffset_ = offset;
    // The offset places the swell but does not change the pitch, so the motion needs no
    // reconfiguring.
    publishSwell();
    emit configurationChanged();
}

void GlassNavigationTrack::setCapsuleExtent(double extent)
{
    if (extent == capsuleExtent_)
        return;
    capsuleExtent_ = extent;
    publishSwell();
    emit configurationChanged();
}

} // namespace varnel::vexa_kit
