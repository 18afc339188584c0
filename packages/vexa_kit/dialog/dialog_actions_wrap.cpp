/*
 * Lays child items out in lines that break when the next one does not fit, each line pushed to the
 * end of the row. Setters, child changes and width changes only request a polish; updatePolish
 * then does the work in one pass: measure, break into lines, place. The laying_ flag marks that
 * pass, so size changes it causes itself do not request another.
 */
#include "vexa_kit/dialog/dialog_actions_wrap.h"

#include <algorithm>

namespace varnel::vexa_kit {

DialogActionsWrap::DialogActionsWrap(QQuickItem* parent) : QQuickItem(parent) {}

DialogActionsWrap::~DialogActionsWrap()
{
    // Qt Quick lets go of the children after this part of the item is gone, and their changes then
    // would reach a wrap that no longer is one.
    for (QQuickItem* child : childItems())
        disconnect(child, nullptr, this, nullptr);
}

void DialogActionsWrap::setSpacing(double spacing)
{
    if (spacing_ == spacing)
        return;
    spacing_ = spacing;
    emit changed();
    polish();
}

void DialogActionsWrap::setLineSpacing(double lineSpacing)
{
    if (lineSpacing_ == lineSpacing)
        return;
    lineSpacing_ = lineSpacing;
    emit changed();
    polish();
}

void DialogActionsWrap::setLayoutDirection(Qt::LayoutDirection direction)
{
    if (direction_ == direction)
        return;
    direction_ = direction;
    emit changed();
    polish();
}

void DialogActionsWrap::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemChildAddedChange) {
        const auto relayout = [this] {
            if (!laying_)
                polish();
        };
        // Only implicit sizes and visibility are followed, since these are what updatePolish
        // reads; the width and height it assigns to a child trigger nothing here.
        connect(value.item, &QQuickItem::implicitWidthChanged, this, relayout);
        connect(value.item, &QQuickItem::implicitHeightChanged, this, relayout);
        connect(value.item, &QQuickItem::visibleChanged, this, relayout);
        polish();
    } else if (change == ItemChildRemovedChange) {
        disconnect(value.item, nullptr, this, nullptr);
        polish();
    }
    QQuickItem::itemChange(change, value);
}

void DialogActionsWrap::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Height plays no part in breaking lines, so only a new width asks for a layout. Setting the
    // implicit width in updatePolish can change the width too, which laying_ keeps from queuing
    // another pass.
    if (newGeometry.width() != oldGeometry.width() && !laying_)
        polish();
}

void DialogActionsWrap::updatePolish()
{
    laying_ = true;
    QList<QQuickItem*> items;
    double natural = 0;
    for (QQuickItem* child : childItems()) {
        if (!child->isVisible())
            continue;
        items.append(child);
        natural += child->implicitWidth() + (items.size() > 1 ? spacing_ : 0);
    }
    // The natural width is that of one unbroken line, and it is also the room available when no
    // width was set explicitly.
    setImplicitWidth(natural);
    const double available = widthValid() ? width() : natural;

    // Lines of indices, filled greedily.
    QList<QList<qsizetype>> lines;
    double used = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const double w = items[i]->implicitWidth();
        // With 100 available, spacing 8 and widths 40, 50 and 30, the second action ends at 98 and
        // stays, while the third would end at 136 and opens a new line. The small tolerance keeps
        // rounding from breaking an exact fit, and an action wider than the row still gets a line
        // to itself.
        if (lines.isEmpty() || (used + spacing_ + w > available + 1e-6 && !lines.last().isEmpty())) {
            lines.append(QList<qsizetype>());
            // Starting one spacing below zero cancels the spacing added before a line's first
            // action.
            used = -spacing_;
        }
        lines.last().append(i);
        used += spacing_ + w;
    }
    double top = 0;
    for (const QList<qsizetype>& line : lines) {
        double lineWidth = -spacing_;
        double lineHeight = 0;
        for (qsizetype i : line) {
            lineWidth += spacing_ + items[i]->implicitWidth();
            lineHeight = std::max(lineHeight, items[i]->implicitHeight());
        }
        double x = available - lineWidth;
        for (qsizetype i : line) {
            QQuickItem* item = items[i];
            item->setSize({item->implicitWidth(), item->implicitHeight()});
            // Mirroring flips each position within the available width: in the 98 wide line above,
            // the first action goes from x 2 to 58 and the second from 50 to 0.
            const double left = direction_ == Qt::RightToLeft ? available - x - item->width() : x;
            item->setPosition({left, top + (lineHeight - item->height()) / 2});
            x += item->width() + spacing_;
        }
        top += lineHeight + lineSpacing_;
    }
    setImplicitHeight(lines.isEmpty() ? 0 : top - lineSpacing_);
    laying_ = false;
}

} // namespace varnel::vexa_kit
