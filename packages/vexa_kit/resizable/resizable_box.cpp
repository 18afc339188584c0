/*
 * Divides a box among its pane children by fractions and lets dividers shift space between them.
 * The fractions the panes declare pass through reconfigure() into layout_, from which positions,
 * percents and pane sizes are all derived. A change of layout, direction or box size calls
 * polish(), so the panes are placed later in updatePolish(), and emits layoutChanged() for the
 * dividers. Panes declared before completion are first read in componentComplete().
 */
#include "vexa_kit/resizable/resizable_box.h"

#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/interaction/focus_highlight.h"
#include "vexa_kit/locale/vexa_localizations.h"
#include "vexa_kit/resizable/resizable_look.h"

#include <cmath>

namespace varnel::vexa_kit {

using vexa_core::CoreResizableLayout;
using vexa_core::CoreResizablePaneFractions;

namespace {

int percentOfFraction(double size)
{
    // Rounds instead of cutting off: 0.125 gives 12.5 and so 13.
    return int(std::round(size * 100));
}

} // namespace

ResizablePane::ResizablePane(QQuickItem* parent) : QQuickItem(parent) {}

void ResizablePane::setInitialFraction(double fraction)
{
    if (fractions_.initialFraction == fraction)
        return;
    fractions_.initialFraction = fraction;
    emit fractionsChanged();
}

void ResizablePane::setMinFraction(double fraction)
{
    if (fractions_.minFraction == fraction)
        return;
    fractions_.minFraction = fraction;
    emit fractionsChanged();
}

void ResizablePane::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A move alone needs no work, since children are positioned relative to the pane.
    if (newGeometry.size() != oldGeometry.size())
        fillChildren();
}

void ResizablePane::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemChildAddedChange)
        fillChildren();
}

// A pane is forced to fill its share, and so is its content.
void ResizablePane::fillChildren()
{
    for (QQuickItem* child : childItems()) {
        child->setPosition({0, 0});
        child->setSize(size());
    }
}

ResizableBox::ResizableBox(QQuickItem* parent) : QQuickItem(parent) {}

void ResizableBox::setDirection(Direction direction)
{
    if (direction_ == direction)
        return;
    direction_ = direction;
    emit directionChanged();
    polish();
    emit layoutChanged();
}

QList<ResizablePane*> ResizableBox::panes() const
{
    // Child order is pane order: the n-th pane found here takes the n-th size of layout_. Children
    // of other types are skipped.
    QList<ResizablePane*> out;
    for (QQuickItem* child : childItems())
        if (auto* pane = qobject_cast<ResizablePane*>(child))
            out.append(pane);
    return out;
}

int ResizableBox::dividerCount() const
{
    // Three panes have two dividers; an empty layout gives 0, not -1.
    return std::max<int>(0, int(layout_.sizes().size()) - 1);
}

double ResizableBox::extent() const
{
    return direction_ == Horizontal ? width() : height();
}

bool ResizableBox::dividersShown() const
{
    qint64 total = 0;
    for (qint64 weight : weightsOf(layout_.sizes()))
        total += weight;
    return dividerCount() > 0 && total > 0 && extent() > 0;
}

QList<qint64> ResizableBox::weightsOf(const QList<double>& sizes)
{
    QList<qint64> weights;
    weights.reserve(sizes.size());
    for (double size : sizes)
        weights.append(qint64(std::round(size * ResolvedResizable::flexScale)));
    return weights;
}

double ResizableBox::dividerPosition(int index) const
{
    // Sizes 0.25, 0.25 and 0.5 weigh 250, 250 and 500, so in an extent of 400 divider 1 stands at
    // 400 × 500 / 1000 = 200. A total of 0 gives 0 and avoids the division.
    const QList<qint64> weights = weightsOf(layout_.sizes());
    qint64 total = 0;
    qint64 through = 0;
    for (qsizetype i = 0; i < weights.size(); ++i) {
        total += weights.at(i);
        if (i <= index)
            through += weights.at(i);
    }
    return total > 0 ? extent() * double(through) / double(total) : 0.0;
}

bool ResizableBox::moveDivider(int index, double delta)
{
    if (index < 0 || index >= dividerCount())
        return false;
    const std::optional<CoreResizableLayout> moved = layout_.moveDivider(index, delta);
    if (!moved)
        return false;
    // Stored before the signals, so handlers already read the new sizes. `resized` is emitted only
    // here; a layout rebuilt from declarations emits layoutChanged() alone.
    layout_ = *moved;
    polish();
    emit layoutChanged();
    emit resized(layout_.sizes());
    return true;
}

void ResizableBox::dragDivider(int index, double pixels)
{
    // Layout moves are shares of the whole: 50 pixels in an extent of 400 is 0.125. An empty box
    // has no scale to convert with.
    if (extent() > 0)
        moveDivider(index, pixels / extent());
}

int ResizableBox::dividerPercent(int index) const
{
    // An index that names no divider reads as 0, and dividerRange() is not asked about it.
    return index >= 0 && index < dividerCount() ? percentOfFraction(layout_.dividerRange(index).now) : 0;
}

int ResizableBox::dividerMinimumPercent(int index) const
{
    return index >= 0 && index < dividerCount() ? percentOfFraction(layout_.dividerRange(index).min) : 0;
}

int ResizableBox::dividerMaximumPercent(int index) const
{
    return index >= 0 && index < dividerCount() ? percentOfFraction(layout_.dividerRange(index).max) : 0;
}

QString ResizableBox::dividerValueLabel(int index, double offset) const
{
    if (index < 0 || index >= dividerCount())
        return {};
    const vexa_core::CoreResizableDividerRange range = layout_.dividerRange(index);
    // Tells what a step would give without taking it: 0.4 now plus 0.1 with a maximum of 0.45
    // reads as 45 percent.
    const double size = std::clamp(range.now + offset, range.min, range.max);
    return VexaLocalizations::of(const_cast<ResizableBox*>(this)).resizableDividerPositionLabel(percentOfFraction(size));
}

QString ResizableBox::dividerLabel() const
{
    return VexaLocalizations::of(const_cast<ResizableBox*>(this)).resizableDividerLabel();
}

void ResizableBox::setHoveredDivider(int index)
{
    if (hovered_ == index)
        return;
    // -1 stands for no divider, here and for the focused and dragged ones.
    hovered_ = index;
    emit dividerStatesChanged();
}

void ResizableBox::setFocusedDivider(int index)
{
    if (focused_ == index)
        return;
    focused_ = index;
    emit dividerStatesChanged();
}

void ResizableBox::setDraggingDivider(int index)
{
    if (dragging_ == index)
        return;
    dragging_ = index;
    emit dividerStatesChanged();
}

bool ResizableBox::keyboardHighlight() const
{
    // With no highlight service, focus counts as coming from the keyboard, so the ring is still
    // shown.
    return !highlight_ || highlight_->highlightIsKeyboard();
}

void ResizableBox::componentComplete()
{
    QQuickItem::componentComplete();
    highlight_ = VexaKitServices::of(this).focusHighlight();
    if (highlight_)
        connect(highlight_, &FocusHighlight::highlightModeChanged, this, &ResizableBox::keyboardHighlightChanged);
    reconfigure();
}

void ResizableBox::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange) {
        if (auto* pane = qobject_cast<ResizablePane*>(value.item)) {
            // Connected even before completion, so later changes to the fractions arrive; the
            // unique flag keeps a pane that is added again from triggering two runs.
            if (change == ItemChildAddedChange)
                connect(pane, &ResizablePane::fractionsChanged, this, &ResizableBox::reconfigure, Qt::UniqueConnection);
            else
                disconnect(pane, nullptr, this, nullptr);
        }
        // Children that are not panes come through here as well; the declared fractions are then
        // unchanged and the sizes stay.
        if (isComponentComplete())
            reconfigure();
    }
}

void ResizableBox::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The fractions do not depend on the box's size, so layout_ stays, but the divider positions
    // in pixels change.
    if (newGeometry.size() != oldGeometry.size()) {
        polish();
        emit layoutChanged();
    }
}

// New panes keep the user's sizes while they declare the same fractions; any other declaration
// starts again from what it declares.
void ResizableBox::reconfigure()
{
    if (!isComponentComplete())
        return;
    QList<CoreResizablePaneFractions> declared;
    for (const ResizablePane* pane : panes())
        declared.append(pane->fractions());
    // configured_ forces the first resolve: a box without panes declares an empty list, just what
    // declared_ starts with.
    if (!configured_ || !CoreResizableLayout::sameFractions(declared_, declared))
        layout_ = CoreResizableLayout::resolveFractions(declared);
    declared_ = declared;
    configured_ = true;
    // Must follow the new layout_, which supplies the divider count, and come before
    // layoutChanged(), so its handlers see no index past the end.
    dropStaleIndices();
    polish();
    emit layoutChanged();
}

void ResizableBox::dropStaleIndices()
{
    const int count = dividerCount();
    bool changed = false;
    // Going from three panes to two leaves one divider: index 1 becomes -1 and index 0 stays. One
    // signal covers all three.
    for (int* index : {&hovered_, &focused_, &dragging_}) {
        if (*index >= count) {
            *index = -1;
            changed = true;
        }
    }
    if (changed)
        emit dividerStatesChanged();
}

void ResizableBox::updatePolish()
{
    const QList<ResizablePane*> items = panes();
    const QList<qint64> weights = weightsOf(layout_.sizes());
    // A weight below 1 still gets a share.
    qint64 shares = 0;
    for (qint64 weight : weights)
        shares += std::max<qint64>(weight, 1);
    const bool horizontal = direction_ == Horizontal;
    const double along = extent();
    double start = 0;
    qint64 running = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const qint64 share = i < weights.size() ? std::max<qint64>(weights.at(i), 1) : 1;
        running += share;
        // Edges come from the running sum, not from added-up widths, so each pane starts exactly
        // where the last one ended. Three weights of 333 in 100 pixels end at about 33.3, 66.7 and
        // 100.
        const double end = shares > 0 ? along * double(running) / double(shares) : 0.0;
        ResizablePane* pane = items.at(i);
        if (horizontal) {
            pane->setPosition({start, 0});
            // A changed size reaches the pane's geometryChange(), which resizes its content in
            // turn.
            pane->setSize({end - start, height()});
        } else {
            pane->setPosition({0, start});
            pane->setSize({width(), end - start});
        }
        start = end;
    }
}

} // namespace varnel::vexa_kit
