/*
 * Moves one toast by feeding six animated values through toastFrame and applying the resulting
 * offset, scale and opacity to this item. Changes of index, visibility, expansion, drag or closing
 * state go through retarget, which sets the targets; every animated step then calls place. The
 * toast leaves when a fling ends at either side or when Showing reaches 0 while the handle is
 * closing, and both paths meet in closed. Hovering and dragging stop the close timer. After
 * construction, start must run to set the first targets and begin the timer.
 */
#include "vexa_kit/toast/toast_entry_layout.h"

#include "vexa_kit/interaction/delayed_call.h"
#include "vexa_kit/toast/toast_handle.h"
#include "vexa_kit/toast/toast_layer.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <cmath>

namespace varnel::vexa_kit {

namespace {

using namespace std::chrono_literals;

// How long a released drag takes to spring back or fling away.
constexpr std::chrono::milliseconds kToastSwipeDuration = 150ms;

double toastNumber(const AnimatedValueBuilder& value)
{
    return value.current().toDouble();
}

} // namespace

ToastEntryLayout::ToastEntryLayout(ToastLayer* layer, ToastHandle* handle, int firstIndex, const Services& services)
    : layer_(layer), handle_(handle), services_(services), index_(firstIndex)
{
    setObjectName(QStringLiteral("varnel.vexa_kit.toast_layer.entry"));
    setAcceptHoverEvents(true);
    setTransformOrigin(QQuickItem::Center);
    const bool dismissible = handle->entry()->dismissible;
    // A toast that is not dismissible takes no presses and filters none from its view, so no drag
    // can begin.
    setAcceptedMouseButtons(dismissible ? Qt::LeftButton : Qt::NoButton);
    setFiltersChildMouseEvents(dismissible);

    const ToastEntry& entry = *handle->entry();
    for (int which = 0; which < ValueCount; ++which) {
        auto* animated = new AnimatedValueBuilder(this);
        animated->setFrameScheduler(services_.scheduler);
        animated->setClock(services_.clock);
        const bool swipe = which == Drag || which == Fling;
        animated->setDuration(int((swipe ? kToastSwipeDuration : entry.duration).count()));
        animated->setCurve(swipe ? QEasingCurve(QEasingCurve::Linear) : entry.curve);
        // Index begins at the toast's own place, so it does not slide there from 0. Showing begins
        // at 0 and is aimed at 1, which makes the entrance.
        animated->setInitialValue(which == Index ? double(firstIndex) : 0.0);
        connect(animated, &AnimatedValueBuilder::currentChanged, this, &ToastEntryLayout::place);
        values_[which] = animated;
    }
    // A fling value that settles back at 0 must not remove the toast; 1 and -1 are the two sides
    // it can leave by.
    connect(values_[Fling], &AnimatedValueBuilder::end, this, [this](const QVariant& target) {
        if (std::abs(target.toDouble()) == 1)
            closed();
    });
    connect(values_[Showing], &AnimatedValueBuilder::end, this, [this](const QVariant& target) {
        if (target.toDouble() == 0 && handle_ && handle_->isClosing())
            closed();
    });
    connect(handle, &ToastHandle::isClosingChanged, this, &ToastEntryLayout::retarget);
}

ToastEntryLayout::~ToastEntryLayout()
{
    // The close timer dies with the layout.
    *alive_ = false;
    alive_.reset();
}

void ToastEntryLayout::start()
{
    retarget();
    for (AnimatedValueBuilder* animated : values_)
        animated->componentComplete();
    // The time shown includes the entrance: with the default durations, 500 of the 5000 ms pass
    // while it plays.
    startCloseTimer();
}

void ToastEntryLayout::setView(QQuickItem* view)
{
    view_ = view;
    place();
}

void ToastEntryLayout::setIndex(int index)
{
    if (index == index_)
        return;
    index_ = index;
    retarget();
}

void ToastEntryLayout::setStackVisible(bool visible)
{
    if (visible == stackVisible_)
        return;
    stackVisible_ = visible;
    retarget();
}

void ToastEntryLayout::setExpanded(bool expanded)
{
    if (expanded == expanded_)
        return;
    expanded_ = expanded;
    retarget();
}

void ToastEntryLayout::setFrameInputs(const ToastFrameInputs& inputs)
{
    inputs_ = inputs;
    place();
}

void ToastEntryLayout::setBase(const QRectF& base)
{
    if (base == base_)
        return;
    base_ = base;
    place();
}

ToastMotion ToastEntryLayout::motion() const
{
    // The values are positional, so their order must match the fields of ToastMotion.
    return {toastNumber(*values_[Fling]),   toastNumber(*values_[Drag]),    toastNumber(*values_[Expand]),
            toastNumber(*values_[Index]),   toastNumber(*values_[Showing]), toastNumber(*values_[Visible])};
}

ToastFrame ToastEntryLayout::frame() const
{
    return toastFrame(motion(), inputs_);
}

void ToastEntryLayout::retarget()
{
    const bool closing = handle_ && handle_->isClosing();
    // During a drag the duration is 0, so the toast keeps up with the pointer; otherwise it takes
    // the swipe time to spring back. It is set before the value it applies to.
    value(Drag).setDuration(dragging_ && !closing ? 0 : int(kToastSwipeDuration.count()));
    value(Drag).setValue(closing ? 0.0 : dragOffset_);
    value(Fling).setValue(closing ? 0.0 : double(dismissTarget_.value_or(0)));
    value(Index).setValue(double(index_));
    // A toast closed in mid-drag stays shown until the drag ends, when dragEnd calls here again
    // and Showing heads for 0.
    value(Showing).setValue(closing && !dragging_ ? 0.0 : 1.0);
    value(Visible).setValue(stackVisible_ ? 1.0 : 0.0);
    value(Expand).setValue(expanded_ ? 1.0 : 0.0);
}

void ToastEntryLayout::place()
{
    const ToastFrame f = frame();
    setSize(base_.size());
    // The sizes part is a fraction of the base: 0.5 across a width of 300 moves the toast 150, on
    // top of the plain pixel offset.
    setPosition(base_.topLeft() + f.pixels
                + QPointF(f.sizes.x() * base_.width(), f.sizes.y() * base_.height()));
    setScale(f.scale);
    setOpacity(f.opacity);
    if (view_)
        view_->setSize(base_.size());
}

void ToastEntryLayout::closed()
{
    // More than one animation may end for the same toast; removed_ lets just the first ask the
    // layer to remove it.
    if (removed_ || !layer_ || !handle_)
        return;
    removed_ = true;
    layer_->removeEntry(handle_->entry().get());
}

void ToastEntryLayout::startCloseTimer()
{
    if (!handle_)
        return;
    // A pending callback is not withdrawn but outdated. Started as 1, cancelled to 2 and started
    // again as 3, the first callback compares 1 with 3 and does nothing.
    const int generation = ++timerGeneration_;
    timerRunning_ = true;
    varnel::TimerSource& timers = services_.timers ? *services_.timers : varnel::RealTimerSource::instance();
    callAfterDelay(timers, handle_->entry()->showDuration, alive_, [this, generation] {
        if (generation != timerGeneration_)
            return;
        timerRunning_ = false;
        if (handle_)
            handle_->close();
    }, QStringLiteral("toast close timer"));
}

void ToastEntryLayout::cancelCloseTimer()
{
    ++timerGeneration_;
    timerRunning_ = false;
}

void ToastEntryLayout::dragStart()
{
    dragging_ = true;
    cancelCloseTimer();
    retarget();
}

void ToastEntryLayout::dragUpdate(double dx)
{
    if (!dragging_ || width() <= 0)
        return;
    // The offset is kept as a fraction of the toast's width: 30 pixels on a width of 300 add 0.1.
    dragOffset_ += dx / width();
    retarget();
}

void ToastEntryLayout::dragEnd()
{
    // A release and a lost grab can both arrive for one drag; the second stops here.
    if (!dragging_)
        return;
    dragging_ = false;
    // The toast must pass half its width to be flung: 0.6 leaves to the right, while exactly 0.5
    // springs back and restarts the timer. A flung toast keeps its drag offset, so the fling
    // carries on from there.
    if (dragOffset_ < -0.5) {
        dismissTarget_ = -1;
    } else if (dragOffset_ > 0.5) {
        dismissTarget_ = 1;
    } else {
        dragOffset_ = 0;
        startCloseTimer();
    }
    retarget();
}

void ToastEntryLayout::hoverEnterEvent(QHoverEvent* event)
{
    cancelCloseTimer();
    if (layer_)
        layer_->toastHovered(this, true);
    event->ignore();
}

void ToastEntryLayout::hoverLeaveEvent(QHoverEvent* event)
{
    // Leaving starts the full show time again, not what was left of it.
    startCloseTimer();
    if (layer_)
        layer_->toastHovered(this, false);
    event->ignore();
}

bool ToastEntryLayout::movesSideways(QPointF delta) const
{
    // With a drag distance of 10, a move of (12, 5) counts, but (12, 15) is mostly vertical and
    // does not.
    return std::abs(delta.x()) > QGuiApplication::styleHints()->startDragDistance() && std::abs(delta.x()) > std::abs(delta.y());
}

void ToastEntryLayout::mousePressEvent(QMouseEvent* event)
{
    pressAt_ = event->scenePosition();
    event->accept();
}

void ToastEntryLayout::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->scenePosition();
    if (!dragging_ && pressAt_ && movesSideways(at - *pressAt_)) {
        // Measuring from the press makes the first update include the distance covered before the
        // drag was recognised.
        lastDragAt_ = *pressAt_;
        dragStart();
    }
    if (dragging_) {
        dragUpdate(at.x() - lastDragAt_.x());
        lastDragAt_ = at;
    }
}

void ToastEntryLayout::mouseReleaseEvent(QMouseEvent*)
{
    pressAt_.reset();
    dragEnd();
}

void ToastEntryLayout::mouseUngrabEvent()
{
    // Losing the grab ends the drag as a release does, so the toast is not left hanging partway.
    pressAt_.reset();
    dragEnd();
}

bool ToastEntryLayout::childMouseEventFilter(QQuickItem*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton)
            pressAt_ = press->scenePosition();
        // The view still gets the press, so its own controls keep working until a drag begins.
        return false;
    }
    case QEvent::MouseButtonRelease: {
        pressAt_.reset();
        // Read before dragEnd clears it. A release that ends a drag is withheld from the view, so
        // it does not count as a click there; a plain release passes through.
        const bool wasDragging = dragging_;
        dragEnd();
        return wasDragging;
    }
    case QEvent::MouseMove: break;
    default: return false;
    }
    if (!pressAt_)
        return false;
    auto* move = static_cast<QMouseEvent*>(event);
    if (!dragging_) {
        if (!movesSideways(move->scenePosition() - *pressAt_))
            return false;
        // The toast takes the press over from the view under it, which sees it cancelled.
        move->setExclusiveGrabber(move->points().first(), this);
        lastDragAt_ = *pressAt_;
        dragStart();
    }
    // Moves may still pass the view on their way; the toast follows them here either way.
    dragUpdate(move->scenePosition().x() - lastDragAt_.x());
    lastDragAt_ = move->scenePosition();
    move->ignore();
    return true;
}

} // namespace varnel::vexa_kit
