/*
 * Converts the display features in the nearest media data into a fold layout, and works out where
 * an item sits relative to those folds. The attached object keeps a copy of the layout and
 * rebuilds it when its media link reports a change; the static functions compute theirs afresh on
 * each call. Placing an item means climbing its parents until one has the window's size, adding up
 * positions on the way and leaving out movement caused by scrolling.
 */
#include "vexa_kit/window/fold_scope.h"

#include <cmath>

namespace varnel::vexa_kit {

namespace {

vexa_core::CoreFoldState foldStateOfPosture(DisplayFeature::State state)
{
    switch (state) {
    case DisplayFeature::State::postureFlat:
        return vexa_core::CoreFoldState::flat;
    case DisplayFeature::State::postureHalfOpened:
        return vexa_core::CoreFoldState::halfOpened;
    default:
        return vexa_core::CoreFoldState::unknown;
    }
}

bool isFoldViewport(const QQuickItem* item, const QSizeF& size)
{
    return std::abs(item->width() - size.width()) < 0.5 && std::abs(item->height() - size.height()) < 0.5;
}

enum class FoldScrollAxis { none, vertical, horizontal };

// The axis a Flickable scrolls along when `item` is its content item.
FoldScrollAxis foldScrollAxisOfContent(const QQuickItem* item)
{
    const QQuickItem* flickable = item ? item->parentItem() : nullptr;
    if (!flickable || !flickable->inherits("QQuickFlickable")
        || flickable->property("contentItem").value<QQuickItem*>() != item)
        return FoldScrollAxis::none;
    // Qt numbers these directions as bits: 1 is horizontal, 2 is vertical and 3 is both, which is
    // why the two overflow tests below can be combined with an or.
    int direction = flickable->property("flickableDirection").toInt();
    if (direction == 0) { // automatic: along whichever extent the content exceeds
        const bool across = flickable->property("contentWidth").toReal() > flickable->width();
        const bool down = flickable->property("contentHeight").toReal() > flickable->height();
        direction = (across ? 1 : 0) | (down ? 2 : 0);
        // Content that fits both ways has no overflow to judge by, so it is treated as vertical.
        if (direction == 0)
            direction = 2;
    }
    return direction == 2 ? FoldScrollAxis::vertical : direction == 1 ? FoldScrollAxis::horizontal : FoldScrollAxis::none;
}

// Drops the part of the offset that lies along the scroll: on a vertical axis (20, 500) becomes
// (20, 0).
QPointF foldAcrossScroll(FoldScrollAxis axis, QPointF offset)
{
    switch (axis) {
    case FoldScrollAxis::vertical:
        return {offset.x(), 0};
    case FoldScrollAxis::horizontal:
        return {0, offset.y()};
    default:
        return {};
    }
}

} // namespace

FoldScope::FoldScope(QObject* attachee) : QObject(attachee), link_(ScopeLink<MediaDataValue>::at(attachee))
{
    if (link_)
        connect(link_, &ScopeLinkBase::changed, this, &FoldScope::reread);
    reread();
}

// The new object is parented to the attachee and so is destroyed with it.
FoldScope* FoldScope::qmlAttachedProperties(QObject* object) { return new FoldScope(object); }

void FoldScope::reread()
{
    vexa_core::CoreFoldLayout next = ofMedia(link_ ? link_->value() : std::nullopt);
    // Many media data changes leave the folds alone; stopping here spares QML bindings a needless
    // update. The layout is stored before the signal, so handlers read the new one.
    if (next == layout_)
        return;
    layout_ = std::move(next);
    emit changed();
}

vexa_core::CoreFoldLayout FoldScope::ofMedia(const std::optional<MediaData>& media)
{
    if (!media)
        return {{}, 0, 0};
    QList<vexa_core::CoreFold> folds;
    for (const DisplayFeature& feature : media->displayFeatures) {
        // Features of other types do not divide the window, so they must not create segments.
        if (feature.type != DisplayFeature::Type::fold && feature.type != DisplayFeature::Type::hinge)
            continue;
        const QRectF& b = feature.bounds;
        folds.append({{b.left(), b.top(), b.width(), b.height()}, foldStateOfPosture(feature.state)});
    }
    return {folds, media->size.width(), media->size.height()};
}

vexa_core::CoreFoldLayout FoldScope::of(QQuickItem* item) { return ofMedia(MediaDataScope::maybeOf(item)); }

QQuickItem* FoldScope::viewportOf(QQuickItem* item, const QSizeF& size)
{
    // The search starts at the item itself, so an item as large as the window is its own viewport.
    for (QQuickItem* at = item; at; at = at->parentItem())
        if (isFoldViewport(at, size))
            return at;
    return nullptr;
}

QRectF FoldScope::rectOf(QQuickItem* item, const QSizeF& size)
{
    QPointF offset;
    // Take an item at (20, 500) directly in the content of a vertical Flickable that sits at (100,
    // 50) and is scrolled by 300. The item adds (20, 0), the content item at y = -300 is skipped
    // and the Flickable adds (100, 50), giving (120, 50) at any scroll offset. Only the step
    // directly below the content item is reduced; deeper items add their full position.
    for (QQuickItem* at = item; at && !isFoldViewport(at, size); at = at->parentItem()) {
        const FoldScrollAxis scrolled = foldScrollAxisOfContent(at->parentItem());
        if (scrolled != FoldScrollAxis::none)
            offset += foldAcrossScroll(scrolled, at->position());
        else if (foldScrollAxisOfContent(at) != FoldScrollAxis::none)
            continue; // the content item's own position is the scroll offset
        else
            offset += at->position();
    }
    return {offset, item->size()};
}

} // namespace varnel::vexa_kit
