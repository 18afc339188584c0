/*
 * Turns a gap's sizes, the theme's scaling and the gap's place in the item tree into the implicit
 * size its parent lays out by. Style, parent and theme changes all end in `relayout`, which does
 * nothing until the component is complete. It finds the axis with `directionAt`, resolves both
 * extents and publishes them.
 */
#include "vexa_kit/layout/gap.h"

#include "vexa_kit/layout/gap_style.h"

#include <QQmlInfo>

namespace varnel::vexa_kit {

namespace {

bool gapParentIsPositioner(const QQuickItem* item)
{
    // These classes are private to Qt Quick, so they are matched by their meta-object names.
    return item && (item->inherits("QQuickRow") || item->inherits("QQuickColumn"));
}

std::optional<Qt::Orientation> gapFlexAxisOf(const QQuickItem* item)
{
    if (item->inherits("QQuickRow") || item->inherits("QQuickRowLayout"))
        return Qt::Horizontal;
    if (item->inherits("QQuickColumn") || item->inherits("QQuickColumnLayout"))
        return Qt::Vertical;
    return std::nullopt;
}

std::optional<Qt::Orientation> gapScrollAxisOf(const QQuickItem* item)
{
    if (!item->inherits("QQuickFlickable"))
        return std::nullopt;
    // ListView and its kin say their axis; a plain flickable scrolls sideways only when told so.
    const QVariant orientation = item->property("orientation");
    // The property is invalid on a plain flickable, which has no such property.
    if (orientation.isValid())
        return orientation.toInt() == Qt::Horizontal ? Qt::Horizontal : Qt::Vertical;
    constexpr int horizontalFlick = 1;
    // Automatic and two-way flicking both count as vertical.
    return item->property("flickableDirection").toInt() == horizontalFlick ? Qt::Horizontal : Qt::Vertical;
}

} // namespace

Gap::Gap(QQuickItem* parent) : QQuickItem(parent) {}

void Gap::setSize(qreal size)
{
    setFields(size, crossSize_);
}

void Gap::resetSize()
{
    setFields(std::nullopt, crossSize_);
}

void Gap::setCrossSize(qreal size)
{
    setFields(size_, size);
}

void Gap::resetCrossSize()
{
    setFields(size_, std::nullopt);
}

void Gap::setStyle(const std::optional<vexa_core::CoreGapStyle>& style)
{
    setFields(style ? style->size : std::nullopt, style ? style->crossSize : std::nullopt);
}

void Gap::setFields(std::optional<double> size, std::optional<double> crossSize)
{
    // Unset and zero differ here although both read as 0 from the getters: setting 0 on an unset
    // size changes the gap from its default 4 to nothing. Comparing both fields together also lets
    // `setStyle` signal once.
    if (size == size_ && crossSize == crossSize_)
        return;
    size_ = size;
    crossSize_ = crossSize;
    emit styleChanged();
    relayout();
}

std::optional<Qt::Orientation> Gap::directionAt(QQuickItem* gap)
{
    QQuickItem* parent = gap ? gap->parentItem() : nullptr;
    if (!parent)
        return std::nullopt;
    if (auto axis = gapFlexAxisOf(parent))
        return axis;
    // Only scrolling ancestors count from here on; a row or column further up than the parent does
    // not set the axis. The walk is needed because a flickable's children sit in its content item,
    // not directly in it.
    for (QQuickItem* above = parent; above; above = above->parentItem()) {
        if (auto axis = gapScrollAxisOf(above))
            return axis;
    }
    return std::nullopt;
}

void Gap::componentComplete()
{
    // The base call comes first because `relayout` returns early until the item counts as
    // complete.
    QQuickItem::componentComplete();
    theme_ = ScopeLink<ThemeValue>::at(this);
    if (theme_)
        connect(theme_, &ScopeLinkBase::changed, this, &Gap::relayout);
    relayout();
}

void Gap::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemParentHasChanged && isComponentComplete())
        relayout();
}

void Gap::relayout()
{
    if (!isComponentComplete())
        return;
    const std::optional<Qt::Orientation> direction = directionAt(this);
    if (!direction) {
        // Without a parent the gap is being made or taken down; it is placed once it has one. A
        // placement is reported once, not again on each theme change.
        if (parentItem() && parentItem() != reportedAt_) {
            // Remembering the parent, not just a flag, lets a move to another unsuitable parent
            // warn again.
            reportedAt_ = parentItem();
            qmlWarning(this) << kPlacementError;
        }
        layoutSize_ = QSizeF();
        setImplicitSize(0, 0);
        return;
    }
    const ThemeObject* theme = theme_ ? theme_->value().data() : nullptr;
    const std::optional<vexa_core::CoreGapStyle> style = vexa_core::CoreGapStyle{.size = size_, .crossSize = crossSize_};
    // Without a theme the sizes are used unscaled.
    const ResolvedGap resolved = theme ? resolveGap(theme->themeData(), style) : resolveGap(1.0, style);
    const double cross = resolved.crossAxisExtent.value_or(0);
    layoutSize_ = *direction == Qt::Horizontal ? QSizeF(resolved.mainAxisExtent, cross) : QSizeF(cross, resolved.mainAxisExtent);
    constexpr double positionedCross = 0.01;
    // For a default gap in a Column at scaling 1, the implicit size is 0.01 by 4 while
    // `layoutSize_` stays 0 by 4.
    const double shownCross = gapParentIsPositioner(parentItem()) ? std::max(cross, positionedCross) : cross;
    if (*direction == Qt::Horizontal)
        setImplicitSize(resolved.mainAxisExtent, shownCross);
    else
        setImplicitSize(shownCross, resolved.mainAxisExtent);
}

} // namespace varnel::vexa_kit
