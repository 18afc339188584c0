#pragma once
// Scrolls one area (a canvas sideways, a column's card list up and down) while the dragging
// pointer rests near its edge: the band the pointer is in gives a signed speed in px per tick, and
// a 16 ms periodic tick jumps the offset by it until the pointer leaves the bands, the area
// detaches or `stop()` is called. Ticks come from the injected timer source.

#include "base/clock.h"
#include "flexi_board/drag/scroll_position.h"
#include "flexi_board/model/flexi_board_physics.h"

#include <QPointF>
#include <QRectF>
#include <chrono>
#include <memory>

namespace varnel::flexi_board {

class EdgeAutoScroller {
public:
    static constexpr std::chrono::milliseconds tickPeriod{16};

    // `position` must outlive the scroller or be stopped first; the scroller stops on destruction.
    EdgeAutoScroller(ScrollPosition* position, FlexiBoardPhysics physics, Qt::Orientation axis,
                     varnel::TimerSource& timers = varnel::RealTimerSource::instance());
    ~EdgeAutoScroller();
    EdgeAutoScroller(const EdgeAutoScroller&) = delete;
    EdgeAutoScroller& operator=(const EdgeAutoScroller&) = delete;

    // `area` is the area's rectangle in window coordinates. Sets the velocity from the bands and
    // starts the tick, or stops it at velocity 0. Does nothing while the position is detached.
    void updatePointer(QPointF position, QRectF area);
    // Cancels the tick and sets the velocity to 0.
    void stop();

    qreal velocity() const { return velocity_; }
    bool isTicking() const { return tick_ != nullptr; }
    Qt::Orientation axis() const { return axis_; }

private:
    struct Tick;
    void onTick();

    ScrollPosition* position_;
    FlexiBoardPhysics physics_;
    Qt::Orientation axis_;
    varnel::TimerSource& timers_;
    qreal velocity_ = 0;
    std::shared_ptr<Tick> tick_;
};

} // namespace varnel::flexi_board
