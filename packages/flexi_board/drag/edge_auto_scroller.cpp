/*
 * Turns the pointer's distance from an area's edges into a signed velocity and applies it on a
 * timer. Pointer updates only choose the velocity and start or stop the loop; the scrolling itself
 * happens in the ticks, which read the latest velocity. A shared flag ties each loop to the
 * scroller that started it.
 */
#include "flexi_board/drag/edge_auto_scroller.h"

#include "base/async.h"

namespace varnel::flexi_board {

// One running tick loop. Stopping marks it dead, so a sleep already under way wakes to nothing.
struct EdgeAutoScroller::Tick {
    bool alive = true;
};

namespace {

// Parameters are taken by value so that they live in the coroutine's frame across the sleeps.
QCoro::Task<void> runEdgeScrollTicks(varnel::TimerSource* timers, std::shared_ptr<bool> alive, std::function<void()> tick)
{
    while (*alive) {
        co_await timers->sleep(EdgeAutoScroller::tickPeriod);
        // The flag may have been cleared during the sleep, and the callback must not run after
        // that.
        if (!*alive)
            co_return;
        tick();
    }
}

} // namespace

EdgeAutoScroller::EdgeAutoScroller(ScrollPosition* position, FlexiBoardPhysics physics, Qt::Orientation axis, varnel::TimerSource& timers)
    : position_(position), physics_(std::move(physics)), axis_(axis), timers_(timers)
{
}

EdgeAutoScroller::~EdgeAutoScroller() { stop(); }

void EdgeAutoScroller::updatePointer(QPointF position, QRectF area)
{
    if (!position_ || !position_->isAttached())
        return;
    const bool horizontal = axis_ == Qt::Horizontal;
    const qreal lead = horizontal ? position.x() - area.left() : position.y() - area.top();
    const qreal extent = horizontal ? area.width() : area.height();

    const auto& p = physics_;
    if (lead < p.edgeBandFar) {
        // With bands of 20, 40 and 60, a lead of 30 gives minus the middle speed. A pointer before
        // the area has a negative lead and gets the near speed.
        velocity_ = lead < p.edgeBandNear ? -p.edgeSpeedNear : lead < p.edgeBandMid ? -p.edgeSpeedMid : -p.edgeSpeedFar;
    } else if (lead > extent - p.edgeBandFar) {
        const qreal trail = extent - lead;
        velocity_ = trail < p.edgeBandNear ? p.edgeSpeedNear : trail < p.edgeBandMid ? p.edgeSpeedMid : p.edgeSpeedFar;
    } else {
        velocity_ = 0;
    }

    if (velocity_ == 0) {
        stop();
        return;
    }
    // A running loop picks up the new velocity at its next tick; a second loop would scroll twice
    // per period.
    if (tick_)
        return;
    tick_ = std::make_shared<Tick>();
    // The loop holds only the flag: the scroller stops (and clears it) before it goes.
    auto alive = std::shared_ptr<bool>(tick_, &tick_->alive);
    detach(runEdgeScrollTicks(&timers_, alive, [this] { onTick(); }), QStringLiteral("the board's edge auto-scroll"));
}

void EdgeAutoScroller::stop()
{
    if (tick_)
        tick_->alive = false;
    tick_.reset();
    velocity_ = 0;
}

void EdgeAutoScroller::onTick()
{
    if (!position_ || !position_->isAttached() || velocity_ == 0) {
        stop();
        return;
    }
    const qreal current = position_->offset();
    const qreal target = qBound(position_->minScrollExtent(), current + velocity_, position_->maxScrollExtent());
    // At either end the clamped target equals the offset, so nothing jumps while the loop keeps
    // ticking.
    if (target != current)
        position_->jumpTo(target);
}

} // namespace varnel::flexi_board
