/*
 * Lays out dialog actions in lines whose cells come from the core's `place`.
 * `DialogActionsStretchMeasure` does the arithmetic on plain child sizes and touches no items,
 * which lets the dry queries and the real layout share it. The item collects its visible children,
 * measures them, and applies the result in `updatePolish`. Changes to children, width or settings
 * do not lay out at once but request a polish. Cells, children and items are matched by index
 * throughout, so their order must stay the same.
 */
#include "vexa_kit/dialog/dialog_actions_stretch_layout.h"

#include "vexa_core/component/contracts/dialog/core_dialog_actions_stretch.h"

#include <algorithm>
#include <cmath>

namespace varnel::vexa_kit {

using vexa_core::CoreDialogActionsStretch;
using vexa_core::CoreDialogStretchAction;
using vexa_core::CoreDialogStretchCell;

namespace {

QList<CoreDialogStretchCell> stretchCellsOf(const QList<DialogStretchChild>& children, double spacing, double width)
{
    QList<CoreDialogStretchAction> actions;
    actions.reserve(children.size());
    for (const DialogStretchChild& child : children)
        actions.append({.minWidth = std::min(child.minWidth, width), .maxWidth = child.maxWidth});
    return CoreDialogActionsStretch::place(actions, spacing, width);
}

// Each child's top: lines stacked `lineSpacing` apart, each as high as its tallest child, the
// others centred in it.
QList<double> stretchTopsOf(const QList<CoreDialogStretchCell>& cells, const QList<DialogStretchChild>& children,
                            double lineSpacing)
{
    QList<double> lineHeights;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const int line = cells[i].line;
        // Grows the list until this line's index exists, since cells carry a line number rather
        // than arriving grouped.
        while (lineHeights.size() <= line)
            lineHeights.append(0);
        lineHeights[line] = std::max(lineHeights[line], children[i].height);
    }
    QList<double> lineTops;
    double top = 0;
    for (double height : lineHeights) {
        lineTops.append(top);
        top += height + lineSpacing;
    }
    QList<double> tops;
    // With line spacing 8, heights 40 and 30 on the first line and 20 on the second give line tops
    // 0 and 48, and child tops 0, 5 and 48.
    for (qsizetype i = 0; i < cells.size(); ++i)
        tops.append(lineTops[cells[i].line] + (lineHeights[cells[i].line] - children[i].height) / 2);
    return tops;
}

} // namespace

double DialogActionsStretchMeasure::naturalRowWidth(const QList<DialogStretchChild>& children) const
{
    // Without this return the formula below would yield minus one spacing for no children.
    if (children.isEmpty())
        return 0;
    double widest = 0;
    for (const DialogStretchChild& child : children)
        widest = std::max(widest, child.maxWidth);
    const auto n = double(children.size());
    // Each child gets the widest child's width: maxima of 80, 100 and 60 with spacing 8 need 3 ×
    // 100 + 2 × 8 = 316.
    return n * widest + spacing * (n - 1);
}

double DialogActionsStretchMeasure::rowWidth(const QList<DialogStretchChild>& children,
                                             std::optional<double> available) const
{
    // A finite width is taken in full, even beyond the natural width; an unset or infinite one
    // falls back to the natural width.
    if (available && std::isfinite(*available))
        return *available;
    return naturalRowWidth(children);
}

QList<DialogStretchPlacement> DialogActionsStretchMeasure::place(const QList<DialogStretchChild>& children,
                                                                 double rowWidth, Qt::LayoutDirection direction) const
{
    const QList<CoreDialogStretchCell> cells = stretchCellsOf(children, spacing, rowWidth);
    const QList<double> tops = stretchTopsOf(cells, children, lineSpacing);
    QList<DialogStretchPlacement> placed;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const CoreDialogStretchCell& cell = cells[i];
        // Right-to-left mirrors the cell within the row: left 0 and width 100 in a row of 300 give
        // x = 200. Lines and tops do not change.
        const double x = direction == Qt::RightToLeft ? rowWidth - cell.left - cell.width : cell.left;
        placed.append({cell.line, QRectF(x, tops[i], cell.width, children[i].height)});
    }
    return placed;
}

double DialogActionsStretchMeasure::heightAt(const QList<DialogStretchChild>& children, double rowWidth) const
{
    if (children.isEmpty())
        return 0;
    const QList<CoreDialogStretchCell> cells = stretchCellsOf(children, spacing, rowWidth);
    double total = 0;
    double tallest = 0;
    int line = cells.isEmpty() ? 0 : cells.first().line;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        // A change of line number closes the previous line, so cells of one line must be adjacent.
        // Heights 40 and 30, then 20 on the next line, with line spacing 8 give 48 + 20 = 68; the
        // last line is added at the return, without spacing.
        if (cells[i].line != line) {
            total += tallest + lineSpacing;
            tallest = 0;
            line = cells[i].line;
        }
        tallest = std::max(tallest, children[i].height);
    }
    return total + tallest;
}

std::optional<double> DialogActionsStretchMeasure::baseline(const QList<DialogStretchChild>& children,
                                                            double rowWidth) const
{
    std::optional<double> highest;
    // Direction moves cells only sideways, so left-to-right serves for both.
    const QList<DialogStretchPlacement> placed = place(children, rowWidth, Qt::LeftToRight);
    for (qsizetype i = 0; i < placed.size(); ++i) {
        if (!children[i].baseline)
            continue;
        const double at = placed[i].rect.top() + *children[i].baseline;
        // The smallest distance from the top wins: tops 0 and 5 with baselines 25 and 18 give 25
        // and 23, so the result is 23.
        highest = highest ? std::min(*highest, at) : at;
    }
    return highest;
}

double DialogActionsStretchMeasure::minIntrinsicWidth(const QList<DialogStretchChild>& children) const
{
    double widest = 0;
    for (const DialogStretchChild& child : children)
        widest = std::max(widest, child.minWidth);
    return widest;
}

DialogActionsStretchLayout::DialogActionsStretchLayout(QQuickItem* parent) : QQuickItem(parent) {}

void DialogActionsStretchLayout::setSpacing(double spacing)
{
    // An equal value returns early, so neither the signal nor a new layout follows unless
    // something changed.
    if (spacing == measure_.spacing)
        return;
    measure_.spacing = spacing;
    emit spacingChanged();
    markNeedsLayout();
}

void DialogActionsStretchLayout::setLineSpacing(double lineSpacing)
{
    if (lineSpacing == measure_.lineSpacing)
        return;
    measure_.lineSpacing = lineSpacing;
    emit lineSpacingChanged();
    markNeedsLayout();
}

void DialogActionsStretchLayout::setLayoutDirection(Qt::LayoutDirection direction)
{
    if (direction == direction_)
        return;
    direction_ = direction;
    emit layoutDirectionChanged();
    markNeedsLayout();
}

double DialogActionsStretchLayout::maxIntrinsicWidth() const
{
    return measure_.naturalRowWidth(measured());
}

double DialogActionsStretchLayout::intrinsicHeight(double width) const
{
    const QList<DialogStretchChild> children = measured();
    const double w = std::isfinite(width) ? width : measure_.naturalRowWidth(children);
    return measure_.heightAt(children, w);
}

QSizeF DialogActionsStretchLayout::dryLayout(double maxWidth) const
{
    // Works on the children's present implicit heights and gives them no new widths, unlike
    // `updatePolish`.
    const QList<DialogStretchChild> children = measured();
    if (children.isEmpty())
        return {0, 0};
    const double w = measure_.rowWidth(children, maxWidth);
    return {w, measure_.heightAt(children, w)};
}

std::optional<double> DialogActionsStretchLayout::dryBaseline(double maxWidth) const
{
    const QList<DialogStretchChild> children = measured();
    if (children.isEmpty())
        return std::nullopt;
    return measure_.baseline(children, measure_.rowWidth(children, maxWidth));
}

QList<QQuickItem*> DialogActionsStretchLayout::actions() const
{
    QList<QQuickItem*> shown;
    // Hidden children are left out entirely, so they take neither a cell nor spacing.
    for (QQuickItem* child : childItems()) {
        if (child->isVisible())
            shown.append(child);
    }
    return shown;
}

// Reports the implicit width as both minimum and maximum. The list follows the order of
// `actions()`, which `updatePolish` relies on when it pairs the two. A baseline offset of 0 counts
// as having no baseline.
QList<DialogStretchChild> DialogActionsStretchLayout::measured() const
{
    QList<DialogStretchChild> children;
    for (QQuickItem* action : actions()) {
        const double width = action->implicitWidth();
        const double baseline = action->baselineOffset();
        children.append({width, width, action->implicitHeight(),
                         baseline > 0 ? std::optional<double>(baseline) : std::nullopt});
    }
    return children;
}

void DialogActionsStretchLayout::markNeedsLayout()
{
    // During a layout pass, setting a child's width can change its implicit height, which signals
    // back here; without the guard each pass could request another. Outside a pass, repeated
    // requests merge into one polish.
    if (!laying_)
        polish();
}

void DialogActionsStretchLayout::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemChildAddedChange) {
        const auto relayout = [this] { markNeedsLayout(); };
        connect(value.item, &QQuickItem::implicitWidthChanged, this, relayout);
        connect(value.item, &QQuickItem::implicitHeightChanged, this, relayout);
        connect(value.item, &QQuickItem::visibleChanged, this, relayout);
        markNeedsLayout();
    } else if (change == ItemChildRemovedChange) {
        // Drops all connections from the child to this item; otherwise a removed child would still
        // trigger layouts, and one added again would be connected twice.
        disconnect(value.item, nullptr, this, nullptr);
        markNeedsLayout();
    }
    QQuickItem::itemChange(change, value);
}

void DialogActionsStretchLayout::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Height is a result of the layout, not an input, so only a new width calls for another pass.
    if (newGeometry.width() != oldGeometry.width())
        markNeedsLayout();
}

void DialogActionsStretchLayout::updatePolish()
{
    laying_ = true;
    const QList<QQuickItem*> items = actions();
    const QList<DialogStretchChild> natural = measured();
    // Must come before the width is chosen, because an item without an explicit width uses this
    // implicit width.
    setImplicitWidth(measure_.naturalRowWidth(natural));
    const double w = widthValid() ? width() : implicitWidth();
    // Heights are read at the cells' widths, so the children get their widths first.
    const QList<DialogStretchPlacement> widths = measure_.place(natural, w, direction_);
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i]->setWidth(widths[i].rect.width());
    QList<DialogStretchChild> children = natural;
    // Read again after the widths are set, since a wrapping label, for example, grows taller when
    // narrowed.
    for (qsizetype i = 0; i < items.size(); ++i)
        children[i].height = items[i]->implicitHeight();
    // The second pass gets the same widths, as heights play no part in forming the cells; it
    // corrects the tops and heights.
    const QList<DialogStretchPlacement> placed = measure_.place(children, w, direction_);
    double bottom = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        items[i]->setPosition(placed[i].rect.topLeft());
        items[i]->setHeight(placed[i].rect.height());
        bottom = std::max(bottom, placed[i].rect.bottom());
    }
    setImplicitHeight(bottom);
    setBaselineOffset(measure_.baseline(children, w).value_or(0));
    ++layoutCount_;
    // Cleared before the signal, so that a change made by a `laidOut` listener can request a new
    // layout.
    laying_ = false;
    emit laidOut();
}

} // namespace varnel::vexa_kit
