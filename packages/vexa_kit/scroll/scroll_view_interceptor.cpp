/*
 * Watches the window's mouse events and turns a held middle button into scrolling on each frame. A
 * press records the position and start time and starts the ticker; moves only update the current
 * position. Each tick converts the offset and elapsed time into a step for the view under the
 * press point. Whether press_ holds a value is the running state that the other methods test.
 */
#include "vexa_kit/scroll/scroll_view_interceptor.h"

#include "vexa_kit/scroll/scroll_view_metrics.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <limits>

namespace varnel::vexa_kit {

ResolvedScrollViewInterceptor resolveScrollViewInterceptor(const std::optional<vexa_core::CoreScrollViewInterceptorStyle>&)
{
    // The style has no fields, so every chain folds to the fixed values.
    return {};
}

double autoScrollStep(double offset, const ResolvedScrollViewInterceptor& style, qint64 ms)
{
    if (ms <= 0)
        return 0;
    const double d = offset * style.sensitivity;
    // At 16 ms, an offset of 200 gives d = 4 and a step of 64 × 16 / 256 = 4. An offset of 300
    // gives d = 6 and 13.5, cut to the cap of 10.
    const double cap = style.maxStep * double(ms) / 16;
    return std::clamp(d * d * d * double(ms) / 256, -cap, cap);
}

ScrollViewInterceptor::ScrollViewInterceptor(QQuickItem* parent)
    : QQuickItem(parent), cursor_(new QQuickItem(this)), ticker_([this] { tick(); }), frames_(this, &ticker_)
{
    cursor_->setObjectName(QStringLiteral("varnel.vexa_kit.scrollInterceptor.cursor"));
    cursor_->setCursor(Qt::SizeAllCursor);
    // z orders siblings only, so this puts the overlay above the interceptor's other children.
    cursor_->setZ(std::numeric_limits<float>::max());
    cursor_->setVisible(false);
    style_ = resolveScrollViewInterceptor(std::nullopt);
}

ScrollViewInterceptor::~ScrollViewInterceptor()
{
    if (watched_)
        watched_->removeEventFilter(this);
}

void ScrollViewInterceptor::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change != ItemSceneChange)
        return;
    // The filter moves with the item from its old window to the new one. Without a window no
    // release event would arrive, so scrolling ends here.
    if (watched_)
        watched_->removeEventFilter(this);
    watched_ = value.window;
    if (watched_)
        watched_->installEventFilter(this);
    else
        stop();
}

void ScrollViewInterceptor::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    cursor_->setSize(newGeometry.size());
}

bool ScrollViewInterceptor::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // buttons() must equal the middle button alone, so pressing it while another button is
        // held does not start scrolling.
        if (mouse->buttons() == Qt::MiddleButton && !autoScrolling())
            start(mouse->scenePosition());
        break;
    }
    case QEvent::MouseMove:
        if (autoScrolling())
            current_ = static_cast<QMouseEvent*>(event)->scenePosition();
        break;
    case QEvent::MouseButtonRelease:
        // The button is not checked, so releasing a different one ends scrolling too.
        stop();
        break;
    default:
        break;
    }
    return QQuickItem::eventFilter(watched, event);
}

void ScrollViewInterceptor::start(QPointF at)
{
    press_ = at;
    current_ = at;
    lastElapsed_ = {};
    started_ = frames_.clock().now();
    // Called for its side effect: it gives the ticker a scheduler before start().
    frames_.scheduler();
    ticker_.start();
    cursor_->setVisible(true);
    emit autoScrollingChanged();
}

void ScrollViewInterceptor::stop()
{
    if (!autoScrolling())
        return;
    ticker_.stop();
    press_.reset();
    cursor_->setVisible(false);
    emit autoScrollingChanged();
}

void ScrollViewInterceptor::tick()
{
    if (!press_)
        return;
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(frames_.clock().now() - started_);
    const qint64 ms = (elapsed - lastElapsed_).count() / 1000;
    lastElapsed_ = elapsed;
    // A tick shorter than a millisecond leaves the view and lastStep_ as they were.
    if (ms == 0)
        return;
    const QPointF offset = current_ - *press_;
    lastStep_ = {autoScrollStep(offset.x(), style_, ms), autoScrollStep(offset.y(), style_, ms)};
    dispatch(lastStep_);
}

void ScrollViewInterceptor::dispatch(QPointF step)
{
    if (!watched_)
        return;
    // The view is looked up again on each tick, so the target follows changes in the item tree.
    // press_ holds a value here because tick() has checked it.
    if (QQuickItem* view = scrollViewAt(watched_->contentItem(), *press_))
        scrollViewBy(view, step);
}

} // namespace varnel::vexa_kit
