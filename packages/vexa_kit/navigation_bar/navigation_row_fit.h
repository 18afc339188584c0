#pragma once
// How a navigation bar in mode bar lays out its entries: their natural widths, and whether they fit
// the width given (a fitted row: items share the free width, or are capped at the largest item
// width) or scroll sideways. Plain arithmetic, so the view only places what this returns.

#include "vexa_kit/navigation_bar/navigation_bar_style.h"

#include "vexa_core/component/contracts/navigation_bar/core_navigation_alignment.h"
#include "vexa_core/component/contracts/navigation_bar/core_navigation_item_kind.h"

#include <QList>
#include <optional>

namespace varnel::vexa_kit {

// An item's natural width: its padding and the wider of its label (when it counts) and its padded
// icon.
double naturalItemWidth(const ResolvedNavigationBar& bar, std::optional<double> labelWidth);
// A section label's, a divider's and a gap's natural widths.
double naturalSectionWidth(const ResolvedNavigationBar& bar, double labelWidth);
double naturalDividerWidth(const ResolvedNavigationBar& bar);
double naturalGapWidth(double scaling);

struct NavigationRowFit {
    // False: the row scrolls sideways at its natural widths.
    bool fitted = false;
    // The spacing between entries: the bar's, or 0 with fewer than two entries.
    double spacing = 0;
    // The natural width of the whole row.
    double naturalWidth = 0;
    // Each entry's width: the share or cap for items of a fitted row, else the natural width.
    QList<double> widths;
    // The glass track lies over the row: fitted, on a glass track, items only and at least one.
    bool track = false;
    // The row's least width when scrolling (the available width, or 0 when unknown).
    double minRowWidth = 0;

    bool operator==(const NavigationRowFit&) const = default;
};

// `maxWidth` is the bar's incoming maximum width (may be infinite).
NavigationRowFit fitNavigationRow(const ResolvedNavigationBar& bar, const QList<vexa_core::CoreNavigationItemKind>& kinds,
                                  const QList<double>& naturalWidths, double maxWidth);

// Where each entry of a row starts, from the row's left edge: the entries placed along a row
// `rowWidth` wide by `alignment` (at the start, or the free width shared on both sides), the spacing
// between them, mirrored right to left.
QList<double> placeNavigationRow(const QList<double>& widths, double spacing, double rowWidth,
                                 vexa_core::CoreNavigationAlignment alignment, bool rightToLeft);

} // namespace varnel::vexa_kit
