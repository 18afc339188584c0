#include "vexa_kit/surface/shown_painted_item.h"

namespace varnel::vexa_kit {

QSGTextureProvider* ShownPaintedItem::textureProvider() const
{
    sampled_ = true;
    return QQuickPaintedItem::textureProvider();
}

QSGNode* ShownPaintedItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data)
{
    if (!isVisible() && !sampled_) {
        delete oldNode;
        // The base keeps a pointer to its node for a texture provider; this clears it, as when the
        // item leaves its window.
        QQuickPaintedItem::releaseResources();
        return nullptr;
    }
    return QQuickPaintedItem::updatePaintNode(oldNode, data);
}

void ShownPaintedItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged)
        update();
}

} // namespace varnel::vexa_kit
