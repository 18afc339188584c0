/*
 * Keeps the caller's optional settings apart from the resolved ones and lays the children out from
 * the latter. Each setter or reset changes one optional and calls resolve, which announces the
 * change and asks for a polish. Child changes go through measure, which updates the implicit size
 * and then polishes. Child geometry is written only in updatePolish, so several changes before a
 * frame share one layout pass.
 */
#include "vexa_kit/layout/stacks.h"

#include "vexa_kit/convert/core_alignment_to_toolkit.h"

#include <QGuiApplication>

namespace varnel::vexa_kit {

using namespace vexa_core;

Stacks::Stacks(QQuickItem* parent) : QQuickItem(parent)
{
    resolve();
}

QPointF Stacks::alignment() const
{
    return QPointF(resolved_.alignment.x, resolved_.alignment.y);
}

void Stacks::setAlignment(const QPointF& alignment)
{
    alignment_ = CoreAlignment{alignment.x(), alignment.y()};
    resolve();
}

void Stacks::resetAlignment()
{
    alignment_.reset();
    resolve();
}

void Stacks::setFit(Fit fit)
{
    // Converted by number, so the two enumerations must keep the same order.
    fit_ = CoreStackFit(int(fit));
    resolve();
}

void Stacks::resetFit()
{
    fit_.reset();
    resolve();
}

void Stacks::setClipBehavior(Clip clip)
{
    clip_ = CoreClipBehavior(int(clip));
    resolve();
}

void Stacks::resetClipBehavior()
{
    clip_.reset();
    resolve();
}

Qt::LayoutDirection Stacks::textDirection() const
{
    if (!resolved_.textDirection)
        return QGuiApplication::layoutDirection();
    return *resolved_.textDirection == CoreTextDirection::rtl ? Qt::RightToLeft : Qt::LeftToRight;
}

void Stacks::setTextDirection(Qt::LayoutDirection direction)
{
    direction_ = direction == Qt::RightToLeft ? CoreTextDirection::rtl : CoreTextDirection::ltr;
    resolve();
}

void Stacks::resetTextDirection()
{
    direction_.reset();
    resolve();
}

void Stacks::resolve()
{
    const ResolvedStacks next = resolveStacks(alignment_, clip_, fit_, direction_);
    // An equal result is dropped only once the component is complete; while QML is still creating
    // the item, each call goes through.
    if (next == resolved_ && isComponentComplete())
        return;
    resolved_ = next;
    setClip(resolved_.clipBehavior != CoreClipBehavior::none);
    emit settingsChanged();
    polish();
}

void Stacks::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemChildAddedChange) {
        connect(data.item, &QQuickItem::implicitWidthChanged, this, &Stacks::measure);
        connect(data.item, &QQuickItem::implicitHeightChanged, this, &Stacks::measure);
        if (auto* position = qobject_cast<Position*>(data.item))
            connect(position, &Position::placementChanged, this, [this] { polish(); });
        measure();
    } else if (change == ItemChildRemovedChange) {
        // Drops every connection from the child to this stack, the placement lambda included,
        // since `this` is its context. Otherwise a child moved elsewhere would still trigger
        // layout here, and one added again would be connected twice.
        disconnect(data.item, nullptr, this, nullptr);
        measure();
    }
}

void Stacks::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

void Stacks::measure()
{
    // Width and height are maximised separately: children of 100 by 20 and 40 by 60 give 100 by
    // 60.
    double width = 0, height = 0;
    for (QQuickItem* child : childItems()) {
        if (qobject_cast<Position*>(child))
            continue;
        width = std::max(width, child->implicitWidth());
        height = std::max(height, child->implicitHeight());
    }
    setImplicitSize(width, height);
    // Needed even when the maximum stays the same, since a smaller child may have changed its
    // implicit size.
    polish();
}

void Stacks::updatePolish()
{
    const CoreTextDirection direction = textDirection() == Qt::RightToLeft ? CoreTextDirection::rtl : CoreTextDirection::ltr;
    const QPointF fraction = coreAlignmentToToolkit(resolved_.alignment).fractionIn(direction);
    for (QQuickItem* child : childItems()) {
        if (auto* position = qobject_cast<Position*>(child)) {
            const QSizeF content(position->implicitWidth(), position->implicitHeight());
            const QRectF box = Position::placeIn(position->edges(), size(), content);
            position->setPosition(box.topLeft());
            position->setSize(box.size());
            continue;
        }
        QSizeF childSize = child->size();
        if (resolved_.fit == CoreStackFit::expand)
            childSize = size();
        else if (resolved_.fit == CoreStackFit::loose)
            childSize = QSizeF(std::min(child->implicitWidth(), width()), std::min(child->implicitHeight(), height()));
        child->setSize(childSize);
        // The fraction shares out the free space: a child 50 wide in a stack of 200 at 0.5 lands
        // at 75. A passthrough child of 300 leaves -100, so at 1 it starts at -100 and overhangs
        // the left edge.
        child->setPosition(QPointF(fraction.x() * (width() - childSize.width()), fraction.y() * (height() - childSize.height())));
    }
}

} // namespace varnel::vexa_kit
