/*
 * Places a dialog's stretched actions on as many lines as they need and returns one cell for each
 * action, in the order given. `place` works out an equal share of the width and each action's
 * natural width, then breaks lines on the larger of the two. Each line goes through resolveLine,
 * which spreads the spare width over its members, and is then laid out against the right edge.
 */
#include "vexa_core/component/contracts/dialog/core_dialog_actions_stretch.h"

#include <algorithm>
#include <numeric>
#include <span>

namespace varnel::vexa_core {

namespace {

// A line-break test that admits rounding noise in widths summed from shares.
constexpr double lineTolerance = 1e-6;

// NaN passes through unchanged, as it would compare false.
double atLeastZero(double x)
{
    return x < 0 ? 0 : x;
}

double sum(std::span<const double> values)
{
    // The start value must be a double; an integer 0 would truncate every partial sum.
    return std::accumulate(values.begin(), values.end(), 0.0);
}

// The widths of one line's members. Each pass gives the members not yet fixed an equal target; those
// whose natural width exceeds it keep their natural width and are fixed, and the pass repeats with
// the rest, so every pass fixes at least one member.
QList<double> resolveLine(std::span<const double> naturals, std::span<const double> floors, double share,
                          double spacing, double width)
{
    const qsizetype n = qsizetype(naturals.size());
    const double gaps = spacing * double(n - 1);
    // False when the line is already full, or when a single member is wider than the line; members
    // above the share are then fixed before the first pass.
    const bool fits = gaps + sum(floors) < width;
    QList<double> widths(n, share);
    QList<bool> fixed(n, false);
    if (!fits) {
        for (qsizetype i = 0; i < n; ++i) {
            if (floors[i] > share) {
                fixed[i] = true;
                widths[i] = floors[i];
            }
        }
    }
    while (true) {
        double fixedWidth = 0;
        qsizetype open = 0;
        for (qsizetype i = 0; i < n; ++i) {
            if (fixed[i])
                fixedWidth += widths[i];
            else
                ++open;
        }
        if (open == 0)
            return widths;
        const double rest = width - gaps - fixedWidth - double(open) * share;
        // With no fit and no share, `rest` is zero or less, and dividing it would push the open
        // members below zero width.
        const double extra = fits || share > 0 ? rest / double(open) : 0;
        // With width 400, spacing 10 and naturals 200 and 60, the first target is 195. The 200 is
        // fixed, and the second pass gives the other member 190, which fills the line.
        const double target = share + extra;
        double overflow = 0;
        QList<bool> marked(n, false);
        for (qsizetype i = 0; i < n; ++i) {
            if (fixed[i])
                continue;
            if (naturals[i] > target) {
                widths[i] = naturals[i];
                marked[i] = true;
                overflow += naturals[i] - target;
            } else {
                widths[i] = target;
            }
        }
        // Without overflow every member is fixed and the next pass returns. Otherwise the widths
        // set to the target are provisional and are worked out again.
        for (qsizetype i = 0; i < n; ++i)
            fixed[i] = fixed[i] || marked[i] || overflow <= 0;
    }
}

} // namespace

QList<CoreDialogStretchCell> CoreDialogActionsStretch::place(const QList<CoreDialogStretchAction>& actions,
                                                             double spacing, double width)
{
    const qsizetype count = actions.size();
    if (count == 0)
        return {};
    const double share = atLeastZero((width - double(count - 1) * spacing) / double(count));
    QList<double> naturals, floors;
    naturals.reserve(count);
    floors.reserve(count);
    for (const CoreDialogStretchAction& action : actions) {
        // The full width held between the action's limits, the maximum winning if they conflict.
        // An action with no maximum is therefore as wide as the line and normally gets one to
        // itself.
        naturals.append(std::min(action.maxWidth, std::max(action.minWidth, width)));
        floors.append(std::max(naturals.back(), share));
    }

    QList<CoreDialogStretchCell> cells;
    cells.reserve(count);
    int line = 0;
    for (qsizetype start = 0; start < count; ++line) {
        // The first member is taken without a test, so even an action wider than the line is
        // placed and the loop moves on.
        double running = floors[start];
        qsizetype end = start + 1;
        while (end < count && running + spacing + floors[end] <= width + lineTolerance) {
            running += floors[end] + spacing;
            ++end;
        }
        const qsizetype members = end - start;
        const QList<double> widths = resolveLine(std::span(naturals).subspan(start, members),
                                                 std::span(floors).subspan(start, members), share, spacing, width);
        // Comes to 0 for a line that fills the width, and is negative for an action wider than it.
        double left = width - (sum(widths) + double(members - 1) * spacing);
        for (double memberWidth : widths) {
            cells.append(CoreDialogStretchCell{line, left, memberWidth});
            left += memberWidth + spacing;
        }
        start = end;
    }
    return cells;
}

} // namespace varnel::vexa_core
