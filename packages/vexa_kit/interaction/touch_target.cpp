/*
 * Passes mouse presses that land in the band around a small child on to an item inside that child.
 * `touchTargetHit` is the geometry shared by hit testing, press and release. A press picks the
 * receiver, which is kept until release or loss of the grab. Sizes travel both ways: the first
 * child's implicit size becomes this item's, and this item's actual size is set on that child.
 */
#include "vexa_kit/interaction/touch_target.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <algorithm>
#include <utility>

namespace varnel::vexa_kit {

std::optional<QPointF> touchTargetHit(const QSizeF& size, double minimum, const QPointF& position)
{
    // An empty child gets no band. It would also give the clamp below an upper bound under its
    // lower one.
    if (size.width() <= 0 || size.height() <= 0)
        return std::nullopt;
    // Each side gets half of what is lacking: a width of 16 with a minimum of 24 reaches 4 beyond
    // either edge, and a width of 30 reaches 0.
    const double reachX = std::max(0.0, (minimum - size.width()) / 2);
    const double reachY = std::max(0.0, (minimum - size.height()) / 2);
    if (reachX == 0 && reachY == 0) {
        const bool inside = position.x() >= 0 && position.y() >= 0 && position.x() < size.width() && position.y() < size.height();
        return inside ? std::optional(position) : std::nullopt;
    }
    if (position.x() < -reachX || position.y() < -reachY || position.x() >= size.width() + reachX
        || position.y() >= size.height() + reachY)
        return std::nullopt;
    // The far edge is outside the child, so the clamp stops just short of it: at width 16, a hit
    // at x 18 lands at 15.99.
    return QPointF(std::clamp(position.x(), 0.0, size.width() - 0.01), std::clamp(position.y(), 0.0, size.height() - 0.01));
}

TouchTarget::TouchTarget(QQuickItem* parent) : QQuickItem(parent)
{
    // A QQuickItem accepts no mouse buttons by default, and the press handler would not be called.
    setAcceptedMouseButtons(Qt::AllButtons);
}

void TouchTarget::setMinimum(qreal minimum)
{
    // NaN compares unequal, so it always counts as a change.
    if (minimum == minimum_)
        return;
    minimum_ = minimum;
    emit minimumChanged();
}

bool TouchTarget::contains(const QPointF& point) const
{
    return touchTargetHit(size(), minimum_, point).has_value();
}

namespace {

// The topmost visible, enabled item at `local` (in `item`'s coordinates) that takes the left button.
QQuickItem* touchTargetReceiverAt(QQuickItem* item, QPointF local)
{
    const QList<QQuickItem*> children = item->childItems();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        QQuickItem* child = *it;
        const QPointF inChild = item->mapToItem(child, local);
        if (!child->isVisible() || !child->isEnabled() || !child->contains(inChild))
            continue;
        // Descendants win over the child itself. A branch without a receiver does not block the
        // search, which goes on to the next sibling.
        if (QQuickItem* found = touchTargetReceiverAt(child, inChild))
            return found;
    }
    return (item->acceptedMouseButtons() & Qt::LeftButton) ? item : nullptr;
}

} // namespace

void TouchTarget::mousePressEvent(QMouseEvent* event)
{
    // Only presses the child did not take reach here: those in the band around it.
    QQuickItem* child = childItems().value(0);
    const std::optional<QPointF> hit = touchTargetHit(size(), minimum_, event->position());
    receiver_ = child && hit ? touchTargetReceiverAt(child, mapToItem(child, *hit)) : nullptr;
    if (!receiver_) {
        event->ignore();
        return;
    }
    // The receiver's answer becomes this item's. If it refuses the press, it is dropped so that no
    // release follows.
    event->setAccepted(forward(event, *hit));
    if (!event->isAccepted())
        receiver_ = nullptr;
}

void TouchTarget::mouseReleaseEvent(QMouseEvent* event)
{
    // A release still in the band counts where the press did: at the nearest point inside.
    const std::optional<QPointF> hit = touchTargetHit(size(), minimum_, event->position());
    // Beyond the band the true position is sent, so the receiver can see that the release was
    // outside it.
    if (receiver_)
        forward(event, hit.value_or(event->position()));
    receiver_ = nullptr;
}

void TouchTarget::mouseUngrabEvent()
{
    // The pointer is cleared before sending, so a nested call finds no receiver. After an ordinary
    // release it is already null and nothing is sent.
    if (QQuickItem* receiver = std::exchange(receiver_, nullptr).data()) {
        QEvent ungrab(QEvent::UngrabMouse);
        QCoreApplication::sendEvent(receiver, &ungrab);
    }
}

bool TouchTarget::forward(QMouseEvent* event, QPointF local)
{
    QMouseEvent forwarded(event->type(), mapToItem(receiver_, local), event->scenePosition(), event->globalPosition(),
                          event->button(), event->buttons(), event->modifiers(), event->pointingDevice());
    forwarded.setTimestamp(event->timestamp());
    QCoreApplication::sendEvent(receiver_, &forwarded);
    return forwarded.isAccepted();
}

void TouchTarget::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemChildAddedChange) {
        connect(data.item, &QQuickItem::implicitWidthChanged, this, &TouchTarget::followChild);
        connect(data.item, &QQuickItem::implicitHeightChanged, this, &TouchTarget::followChild);
        followChild();
    }
}

void TouchTarget::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (QQuickItem* child = childItems().value(0))
        child->setSize(newGeometry.size());
}

void TouchTarget::followChild()
{
    if (QQuickItem* child = childItems().value(0))
        setImplicitSize(child->implicitWidth(), child->implicitHeight());
}

} // namespace varnel::vexa_kit
