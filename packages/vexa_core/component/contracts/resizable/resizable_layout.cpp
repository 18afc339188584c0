/*
 * Computes the pane sizes of a resizable split as fractions of its extent. Resolving turns the
 * declared fractions into seeds, makes the floors and ceilings jointly satisfiable, then fits the
 * seeds between them so that the sizes add up to 1, apart from rounding. Moving a divider trades
 * size between its two neighbours within those same bounds and returns a new layout, leaving the
 * current one unchanged.
 */
#include "vexa_core/component/contracts/resizable/resizable_layout.h"

#include "base/failures.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace varnel::vexa_core {

namespace {

double total(const QList<double>& values)
{
    double sum = 0.0;
    for (double value : values)
        sum += value;
    return sum;
}

double clampInto(double value, double low, double high) { return std::min(high, std::max(low, value)); }

// Normalises the declared shares: 2, NaN and 6 become 0.25, 0 and 0.75. When no share is usable,
// the panes split the extent equally.
QList<double> seedSizes(const QList<CoreResizablePaneFractions>& panes)
{
    QList<double> seeds;
    seeds.reserve(panes.size());
    for (const CoreResizablePaneFractions& pane : panes)
        seeds.append(std::isfinite(pane.initialFraction) && pane.initialFraction > 0 ? pane.initialFraction : 0.0);
    const double sum = total(seeds);
    for (double& seed : seeds)
        seed = sum > 0 ? seed / sum : 1.0 / double(seeds.size());
    return seeds;
}

// Floors that together exceed the extent are scaled down so that they can all be met.
QList<double> satisfiableFloors(QList<double> floors)
{
    // Floors of 0.75 and 0.75 become 0.5 each; a sum of up to 1 is left alone.
    const double sum = total(floors);
    if (sum > 1) {
        for (double& floor : floors)
            floor /= sum;
    }
    return floors;
}

// Ceilings that add up to less than 1 could not fill the extent, so they are scaled up: 0.2 and
// 0.3 become 0.4 and 0.6.
QList<double> satisfiableCeilings(QList<double> ceilings)
{
    const double sum = total(ceilings);
    if (sum >= 1)
        return ceilings;
    for (double& ceiling : ceilings)
        ceiling = sum > 0 ? ceiling / sum : 1.0;
    return ceilings;
}

// One pass: clamp every seed, then share the remaining gap in proportion to each pane's room, so
// panes already at the bound in the gap's direction keep their size.
QList<double> fit(const QList<double>& seeds, const QList<double>& floors, const QList<double>& ceilings)
{
    QList<double> clamped;
    clamped.reserve(seeds.size());
    for (qsizetype i = 0; i < seeds.size(); ++i)
        clamped.append(std::min(ceilings[i], std::max(floors[i], seeds[i])));
    // Positive when the clamped panes leave space to fill, negative when they take too much. Seeds
    // 0.9 and 0.1 with floors 0 and 0.3 clamp to 0.9 and 0.3, a gap of -0.2; only the first pane
    // has room, so the result is 0.7 and 0.3.
    const double gap = 1 - total(clamped);
    if (gap == 0)
        return clamped;
    QList<double> room;
    room.reserve(clamped.size());
    for (qsizetype i = 0; i < clamped.size(); ++i)
        room.append(gap > 0 ? ceilings[i] - clamped[i] : clamped[i] - floors[i]);
    const double totalRoom = total(room);
    // No pane can move, and the division below needs a positive total.
    if (totalRoom <= 0)
        return clamped;
    QList<double> result;
    result.reserve(clamped.size());
    // Floors total at most 1 and ceilings at least 1, so the gap fits in the total room and one
    // pass is enough; the clamp here catches rounding.
    for (qsizetype i = 0; i < clamped.size(); ++i)
        result.append(std::min(ceilings[i], std::max(floors[i], clamped[i] + room[i] * gap / totalRoom)));
    return result;
}

} // namespace

CoreResizableLayout::CoreResizableLayout(QList<double> sizes, QList<double> floors, QList<double> ceilings)
    : sizes_(std::move(sizes))
    , floors_(std::move(floors))
    , ceilings_(std::move(ceilings))
{
}

CoreResizableLayout CoreResizableLayout::resolveFractions(const QList<CoreResizablePaneFractions>& panes)
{
    if (panes.isEmpty())
        return {};
    QList<double> floors, ceilings;
    floors.reserve(panes.size());
    ceilings.reserve(panes.size());
    for (const CoreResizablePaneFractions& pane : panes) {
        const double floor = std::isfinite(pane.minFraction) ? clampInto(pane.minFraction, 0, 1) : 0.0;
        floors.append(floor);
        // Panes declare no maximum, so the ceiling is the default 1.0.
        ceilings.append(std::max(floor, 1.0));
    }
    // Both bounds must be made satisfiable before `fit`, which relies on their sums.
    floors = satisfiableFloors(std::move(floors));
    ceilings = satisfiableCeilings(std::move(ceilings));
    QList<double> sizes = fit(seedSizes(panes), floors, ceilings);
    return CoreResizableLayout(std::move(sizes), std::move(floors), std::move(ceilings));
}

// Compares the fractions as declared, not as resolved: 1, 1 and 2, 2 differ although both give
// halves.
bool CoreResizableLayout::sameFractions(const QList<CoreResizablePaneFractions>& a,
                                        const QList<CoreResizablePaneFractions>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].initialFraction != b[i].initialFraction || a[i].minFraction != b[i].minFraction)
            return false;
    }
    return true;
}

CoreResizableDividerRange CoreResizableLayout::dividerRange(qsizetype i) const
{
    // n panes have n - 1 dividers, and divider `i` sits between panes `i` and `i + 1`.
    if (i < 0 || i + 1 >= sizes_.size())
        throw varnel::InvalidArgumentError(QStringLiteral("index"), QString::number(i),
                                         QStringLiteral("Not a divider of this layout"));
    // The pair's sum stays fixed during a move, so the neighbour's bounds also limit pane `i`.
    // With sizes 0.5 and 0.3, floors 0.1 and ceilings 1, it may range from 0.1 to 0.7.
    const double pair = sizes_[i] + sizes_[i + 1];
    const double min = std::max(floors_[i], pair - ceilings_[i + 1]);
    const double max = std::max(min, std::min(ceilings_[i], pair - floors_[i + 1]));
    return {max, min, sizes_[i]};
}

// Empty means nothing changed: the delta is not finite, or the divider already rests at the bound
// it is pushed towards.
std::optional<CoreResizableLayout> CoreResizableLayout::moveDivider(qsizetype i, double delta) const
{
    if (!std::isfinite(delta))
        return std::nullopt;
    const CoreResizableDividerRange range = dividerRange(i);
    const double target = std::min(range.max, std::max(range.min, range.now + delta));
    if (target == range.now)
        return std::nullopt;
    QList<double> sizes = sizes_;
    sizes[i] = target;
    // The neighbour takes the remainder, which keeps the layout's total. Moving the 0.5 and 0.3
    // pair by 0.4 stops at 0.7 and leaves 0.1.
    sizes[i + 1] = (sizes_[i] + sizes_[i + 1]) - target;
    return CoreResizableLayout(std::move(sizes), floors_, ceilings_);
}

} // namespace varnel::vexa_core
