/*
 * Pairs a left press inside the item with the next release and emits tap when the two lie close
 * enough.
 */
#include "vexa_kit/popover/trigger_tap_detector.h"

#include <QLineF>

namespace varnel::vexa_kit {

TriggerTapDetector::TriggerTapDetector(QQuickItem* parent) : RawPointerItem(parent) {}

void TriggerTapDetector::pointerPressed(QPointF scenePosition, Qt::MouseButton button)
{
    down_.reset();
    if (button != Qt::LeftButton || !isVisible() || !isEnabled())
        return;
    const QPointF local = mapFromScene(scenePosition);
    if (contains(local))
        down_ = local;
}

void TriggerTapDetector::pointerReleased(QPointF scenePosition)
{
    const std::optional<QPointF> down = std::exchange(down_, std::nullopt);
    // Measured in the item's own coordinates: from (10, 10) to (22, 19) is 15, a tap; to (30, 10)
    // is 20, none.
    if (down && QLineF(*down, mapFromScene(scenePosition)).length() <= slop)
        emit tap();
}

} // namespace varnel::vexa_kit
