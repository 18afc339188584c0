/*
 * Sizes and places the entries of a navigation row by arithmetic alone, keeping nothing between
 * calls. The natural width functions each measure one kind of entry. fitNavigationRow takes those
 * widths for a whole row and either stretches the items over the available width or leaves
 * everything natural for scrolling. placeNavigationRow turns widths and a spacing into left edges.
 */
#include "vexa_kit/navigation_bar/navigation_row_fit.h"

#include <algorithm>
#include <cmath>

namespace varnel::vexa_kit {

using vexa_core::CoreNavigationItemKind;

double naturalItemWidth(const ResolvedNavigationBar& bar, std::optional<double> labelWidth)
{
    const double padding = bar.itemPadding.left() + bar.itemPadding.right();
    const double icon = bar.scaledIconSize + bar.iconPadding.left() + bar.iconPadding.right();
    return padding + (labelWidth ? std::max(*labelWidth, icon) : icon);
}

double naturalSectionWidth(const ResolvedNavigationBar& bar, double labelWidth)
{
    return labelWidth + bar.sectionLabelPadding.left() + bar.sectionLabelPadding.right();
}

double naturalDividerWidth(const ResolvedNavigationBar& bar)
{
    return bar.dividerThickness + bar.itemSpacing;
}

double naturalGapWidth(double scaling)
{
    return 4 * scaling;
}

// `kinds` and `naturalWidths` must run in parallel: the loops below index the widths by position
// in `kinds`.
NavigationRowFit fitNavigationRow(const ResolvedNavigationBar& bar, const QList<CoreNavigationItemKind>& kinds,
                                  const QList<double>& naturalWidths, double maxWidth)
{
    NavigationRowFit fit;
    const qsizetype entries = kinds.size();
    fit.spacing = entries < 2 ? 0 : bar.itemSpacing;
    const double gaps = entries > 0 ? fit.spacing * double(entries - 1) : 0;
    for (double w : naturalWidths)
        fit.naturalWidth += w;
    if (entries > 0)
        fit.naturalWidth += gaps;
    fit.widths = naturalWidths;

    const double available = maxWidth - bar.padding.left() - bar.padding.right();
    // An infinite maximum leaves no finite width to share out, so such a row keeps its natural
    // widths. An exact match still fits.
    if (!std::isfinite(maxWidth) || available <= 0 || available < fit.naturalWidth) {
        fit.minRowWidth = std::isfinite(maxWidth) && available > 0 ? available : 0;
        return fit;
    }

    fit.fitted = true;
    const auto items = qsizetype(std::count(kinds.begin(), kinds.end(), CoreNavigationItemKind::item));
    double others = gaps;
    for (qsizetype i = 0; i < entries; ++i) {
        if (kinds[i] != CoreNavigationItemKind::item)
            others += naturalWidths[i];
    }
    // Items share equally what the gaps and other entries leave: with 393 available, three items,
    // a 9 wide divider and spacing 8, others is 24 + 9 = 33 and each item gets 120. An item
    // maximum of 100 would cap them all.
    const double share = items > 0 ? (available - others) / double(items) : 0;
    const bool capped = std::isfinite(bar.itemMaxWidth) && items > 0 && share > bar.itemMaxWidth;
    for (qsizetype i = 0; i < entries; ++i) {
        if (kinds[i] == CoreNavigationItemKind::item)
            fit.widths[i] = capped ? bar.itemMaxWidth : share;
    }
    // Capped items no longer fill the row, so they get no track.
    fit.track = bar.glassTrack && !capped && items > 0 && items == entries;
    return fit;
}

QList<double> placeNavigationRow(const QList<double>& widths, double spacing, double rowWidth,
                                 vexa_core::CoreNavigationAlignment alignment, bool rightToLeft)
{
    using vexa_core::CoreNavigationAlignment;
    double used = widths.isEmpty() ? 0 : spacing * double(widths.size() - 1);
    for (double w : widths)
        used += w;
    const double free = std::max(0.0, rowWidth - used);
    // The design core's alignment has the two values the application uses.
    const double lead = alignment == CoreNavigationAlignment::center ? free / 2 : 0;
    const double between = spacing;
    QList<double> starts;
    double x = lead;
    for (double w : widths) {
        // Mirroring flips each entry's right edge: widths 100 and 80, spacing 20, centred in 300
        // start at 50 and 170, or at 150 and 50 right to left.
        starts << (rightToLeft ? rowWidth - x - w : x);
        x += w + between;
    }
    return starts;
}

} // namespace varnel::vexa_kit
