/*
 * Keeps an item's registration in step with its id, its data and the controller above it, leaving
 * the actual calls to the subclass. Changes of controller or id unregister the old pairing before
 * registering the new one. Registration waits until the component is complete, and measuring waits
 * until after a frame.
 */
#include "vexa_kit/drag/drag_participant.h"

namespace varnel::vexa_kit {

DragParticipant::DragParticipant(QQuickItem* parent) : QQuickItem(parent), follower_(new DragScopeFollower(this))
{
    connect(follower_, &DragScopeFollower::controllerReplaced, this, [this](DragScopeController* previous) {
        unregisterFrom(previous, id_);
        reregister();
        rebuild();
    });
    connect(follower_, &DragScopeFollower::dragChanged, this, [this] { rebuild(); });
}

void DragParticipant::setDragId(const QString& id)
{
    if (id == id_)
        return;
    // Must run before `id_` changes, or the old id would stay registered.
    unregisterFrom(follower_->controller(), id_);
    id_ = id;
    reregister();
    rebuild();
    emit dragIdChanged();
}

void DragParticipant::setNode(const QVariant& node)
{
    if (node == node_)
        return;
    node_ = node;
    reregister();
    emit nodeChanged();
}

void DragParticipant::reregister()
{
    if (registrable())
        registerWith(*follower_->controller());
}

void DragParticipant::scheduleMeasure()
{
    if (!registrable())
        return;
    follower_->afterFrame([this] {
        // Asked again because the id or the controller may have gone since the request.
        if (registrable())
            measure(*follower_->controller());
    });
}

void DragParticipant::leaveScope()
{
    // Disconnected first, so no later signal can register the item again.
    disconnect(follower_, nullptr, this, nullptr);
    unregisterFrom(follower_->controller(), id_);
}

void DragParticipant::componentComplete()
{
    QQuickItem::componentComplete();
    follower_->lookUp();
    reregister();
    rebuild();
}

void DragParticipant::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    scheduleMeasure();
}

void DragParticipant::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // Entering a window can make a box measurable without any change of geometry.
    if (change == ItemSceneChange)
        scheduleMeasure();
}

} // namespace varnel::vexa_kit
