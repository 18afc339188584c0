/*
 * Insets child items by the padding published above and republishes that data as consumed.
 * follow() takes the link and subscribes to it; each change then runs reread(), which publishes
 * first and lays out the children if the padding differs. Added children and size changes reuse
 * the stored padding_.
 */
#include "vexa_kit/media/safe_area.h"

namespace varnel::vexa_kit {

SafeArea::SafeArea(QQuickItem* parent) : QQuickItem(parent)
{
    // Made in C++ with a parent, the scope follows at once; in QML, when it is complete.
    if (parent)
        follow();
}

SafeArea::~SafeArea()
{
    disconnect(aboveChanges_);
}

void SafeArea::componentComplete()
{
    QQuickItem::componentComplete();
    // A second follow() would connect reread() twice.
    if (!above_)
        follow();
}

void SafeArea::follow()
{
    above_ = ScopeLink<MediaDataValue>::at(this);
    aboveChanges_ = connect(above_, &ScopeLinkBase::changed, this, &SafeArea::reread);
    reread();
}

void SafeArea::reread()
{
    const std::optional<MediaData>& above = above_ ? above_->value() : std::nullopt;
    // This comes before the early return because size, ratio or view padding can change while the
    // padding stays equal.
    published_.set(above ? std::optional(above->consumingPadding()) : std::nullopt);
    const MediaPadding padding = above ? above->padding : MediaPadding{};
    if (padding == padding_)
        return;
    padding_ = padding;
    for (QQuickItem* child : childItems())
        layOut(child);
    emit paddingChanged();
}

void SafeArea::layOut(QQuickItem* child) const
{
    child->setPosition({padding_.left, padding_.top});
    // Width 400 with left 20 and right 30 gives 350; width 40 gives 0, not -10.
    child->setSize({qMax(0.0, width() - padding_.left - padding_.right), qMax(0.0, height() - padding_.top - padding_.bottom)});
}

void SafeArea::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemChildAddedChange)
        layOut(value.item);
}

void SafeArea::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        for (QQuickItem* child : childItems())
            layOut(child);
}

} // namespace varnel::vexa_kit
