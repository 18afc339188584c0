#pragma once
// How a row or column of panes shares its extent, and how dragging the divider between two panes
// moves it. Everything is a fraction of the extent, so resizing the split leaves a layout unchanged.
// Sizes sum to 1 (up to rounding); a pane never goes below its floor or above its ceiling.

#include "vexa_core/component/contracts/resizable/resizable_contract.h"

#include <QList>
#include <optional>

namespace varnel::vexa_core {

// Where pane i may go when the divider after it moves: `now` between `min` and `max`.
struct CoreResizableDividerRange {
    double max = 0;
    double min = 0;
    double now = 0;
    bool operator==(const CoreResizableDividerRange&) const = default;
};

class CoreResizableLayout {
public:
    // The layout of no panes.
    CoreResizableLayout() = default;

    template <class T>
    static CoreResizableLayout resolve(const QList<CoreResizablePaneData<T>>& panes)
    {
        return resolveFractions(fractionsOf(panes));
    }
    static CoreResizableLayout resolveFractions(const QList<CoreResizablePaneFractions>& panes);

    // Whether two declarations lay out alike, so a rebuild may keep the user's dragged sizes. The
    // contents are not compared; a NaN fraction equals nothing, except in the very same list.
    template <class T>
    static bool declaresSameGeometry(const QList<CoreResizablePaneData<T>>& a, const QList<CoreResizablePaneData<T>>& b)
    {
        if (a.size() == b.size() && a.constData() == b.constData())
            return true;
        return sameFractions(fractionsOf(a), fractionsOf(b));
    }
    static bool sameFractions(const QList<CoreResizablePaneFractions>& a, const QList<CoreResizablePaneFractions>& b);

    // Divider i lies between pane i and pane i + 1. Throws InvalidArgumentError for an index that
    // names no divider.
    CoreResizableDividerRange dividerRange(qsizetype i) const;
    // Pane i grows by `delta` (a share of the extent) at the cost of pane i + 1, within the divider's
    // range. None when nothing would change: at the bound, a zero delta, a delta that is not finite.
    std::optional<CoreResizableLayout> moveDivider(qsizetype i, double delta) const;

    const QList<double>& sizes() const { return sizes_; }
    const QList<double>& floors() const { return floors_; }
    const QList<double>& ceilings() const { return ceilings_; }

    bool operator==(const CoreResizableLayout&) const = default;

private:
    CoreResizableLayout(QList<double> sizes, QList<double> floors, QList<double> ceilings);

    template <class T>
    static QList<CoreResizablePaneFractions> fractionsOf(const QList<CoreResizablePaneData<T>>& panes)
    {
        QList<CoreResizablePaneFractions> fractions;
        fractions.reserve(panes.size());
        for (const CoreResizablePaneData<T>& pane : panes)
            fractions.append(pane.fractions());
        return fractions;
    }

    QList<double> sizes_;
    QList<double> floors_;
    QList<double> ceilings_;
};

} // namespace varnel::vexa_core
