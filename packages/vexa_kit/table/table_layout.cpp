/*
 * Turns size rules and cell spans into column widths and row heights under maxima that may be
 * infinite. Fixed tracks are recorded first, then cells are measured into the content-sized
 * columns, and the width still left goes to the flex columns; rows then pass through the same
 * steps. Columns have to be finished before rows, because a cell's height is asked at the width
 * its columns came to. The result's methods sum the finished track lists back into cell offsets
 * and extents.
 */
#include "vexa_kit/table/table_layout.h"

#include <QPointF>
#include <cmath>
#include <limits>
#include <numeric>

namespace varnel::vexa_kit {

using vexa_core::CoreFixedTableSize;
using vexa_core::CoreFlexTableSize;
using vexa_core::CoreIntrinsicTableSize;
using vexa_core::CoreTableSize;

namespace {

constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// Extents by track index; an index never written reads as 0.
using TrackExtents = QList<std::optional<double>>;

// An index past the end also counts as 0, so a caller can add up a span without checking its
// length.
double extentAt(const TrackExtents& tracks, qsizetype i)
{
    return i < tracks.size() ? tracks.at(i).value_or(0.0) : 0.0;
}

// The largest request wins: a track recorded at 30 stays at 30 when another cell asks for 20. The
// index has to lie inside the list, since nothing here extends it.
void growTrack(TrackExtents& tracks, qsizetype i, double extent)
{
    tracks[i] = std::max(tracks.at(i).value_or(0.0), extent);
}

double recordedSum(const TrackExtents& tracks)
{
    double sum = 0;
    for (const auto& extent : tracks)
        sum += extent.value_or(0.0);
    return sum;
}

struct TrackRules {
    double flexTotal = 0;
    bool hasFlex = false;
    double fixedSum = 0;
};

// Fixed tracks take their extent; flex tracks are counted when `countFlex`.
TrackRules applyRules(TrackExtents& tracks, const TableSizeRule& rule, bool countFlex)
{
    TrackRules rules;
    for (qsizetype i = 0; i < tracks.size(); ++i) {
        const CoreTableSize size = rule(int(i));
        if (const auto* flex = std::get_if<CoreFlexTableSize>(&size)) {
            // When flex is not counted, hasFlex stays false, and shareFlex then leaves the tracks
            // as they are.
            if (countFlex) {
                rules.flexTotal += flex->value;
                rules.hasFlex = true;
            }
        } else if (const auto* fixed = std::get_if<CoreFixedTableSize>(&size)) {
            growTrack(tracks, i, fixed->value);
            rules.fixedSum += fixed->value;
        }
    }
    return rules;
}

// Divides what the recorded tracks leave of max in proportion to the flex factors. With max 400,
// 160 recorded and factors 1 and 2, the share is 240 / 3 = 80, so the two tracks get 80 and 160.
// When nothing is left the share is 0, which keeps flex tracks from going negative.
void shareFlex(TrackExtents& tracks, const TableSizeRule& rule, const TrackRules& rules, double max)
{
    const double left = std::isinf(max) ? kUnbounded : max - recordedSum(tracks);
    const double share = left > 0 && rules.flexTotal > 0 ? left / rules.flexTotal : 0.0;
    // An infinite max stops here, since computeTableSize counts flex tracks only for a finite one.
    if (!rules.hasFlex)
        return;
    for (qsizetype i = 0; i < tracks.size(); ++i) {
        const CoreTableSize size = rule(int(i));
        if (const auto* flex = std::get_if<CoreFlexTableSize>(&size))
            tracks[i] = flex->value * share;
    }
}

bool measuredTrack(const CoreTableSize& size, bool measuring)
{
    return std::holds_alternative<CoreIntrinsicTableSize>(size) || (measuring && std::holds_alternative<CoreFlexTableSize>(size));
}

QList<double> readOut(const TrackExtents& tracks)
{
    QList<double> out;
    out.reserve(tracks.size());
    for (const auto& extent : tracks)
        out.append(extent.value_or(0.0));
    return out;
}

// With first at 0 and span set to a track index, the sum is where that track starts: for widths
// 50, 80 and 30, column 2 starts at 130.
double spanSum(const QList<double>& tracks, int first, int span)
{
    double sum = 0;
    for (int i = first; i < first + span && i < tracks.size(); ++i)
        sum += tracks.at(i);
    return sum;
}

} // namespace

double TableLayoutResult::width() const
{
    return std::accumulate(columnWidths.begin(), columnWidths.end(), 0.0);
}

double TableLayoutResult::height() const
{
    return std::accumulate(rowHeights.begin(), rowHeights.end(), 0.0);
}

QPointF TableLayoutResult::offsetOf(const TableLayoutPlacement& cell) const
{
    return {spanSum(columnWidths, 0, cell.column.value_or(0)), spanSum(rowHeights, 0, cell.row.value_or(0))};
}

QSizeF TableLayoutResult::extentOf(const TableLayoutPlacement& cell) const
{
    return {spanSum(columnWidths, cell.column.value_or(0), cell.columnSpanOr1()),
            spanSum(rowHeights, cell.row.value_or(0), cell.rowSpanOr1())};
}

TableLayoutResult computeTableSize(const TableLayoutInput& input, double maxWidth, double maxHeight, const TableCellMeasure& measure)
{
    // The grid always has column 0 and row 0.
    int lastColumn = 0;
    int lastRow = 0;
    for (const TableLayoutPlacement& cell : input.cells) {
        if (!cell.placed())
            continue;
        // A cell at column 2 with a span of 3 covers columns 2 to 4, so the grid gets five columns
        // even if no rule names them.
        lastColumn = std::max(lastColumn, *cell.column + cell.columnSpanOr1() - 1);
        lastRow = std::max(lastRow, *cell.row + cell.rowSpanOr1() - 1);
    }
    TrackExtents widths(lastColumn + 1);
    TrackExtents heights(lastRow + 1);
    const bool measuring = bool(measure);
    const TrackRules columns = applyRules(widths, input.columnSize, !std::isinf(maxWidth));
    const TrackRules rows = applyRules(heights, input.rowSize, !std::isinf(maxHeight) && !measuring);
    const double roomWidth = std::isinf(maxWidth) ? kUnbounded : maxWidth - columns.fixedSum;
    const double roomHeight = std::isinf(maxHeight) ? kUnbounded : maxHeight - rows.fixedSum;

    for (qsizetype c = input.cells.size() - 1; c >= 0; --c) {
        const TableLayoutPlacement& cell = input.cells.at(c);
        // The rule of the cell's first column alone decides whether it is measured, whatever the
        // other columns of its span are.
        if (!cell.placed() || !measuredTrack(input.columnSize(*cell.column), measuring))
            continue;
        // Only fixed rows have an extent at this point, so a cell in another kind of row is
        // offered the room beside the fixed rows.
        const std::optional<double> fixedRow = *cell.row < heights.size() ? heights.at(*cell.row) : std::nullopt;
        const double offered = fixedRow.value_or(roomHeight);
        double asked = measuring ? measure(c, offered) : input.intrinsicWidth(c, offered);
        asked = std::min(asked, roomWidth);
        const int span = cell.columnSpanOr1();
        // A spanning request is split evenly: 90 over three columns asks 30 of each.
        for (int i = *cell.column; i < *cell.column + span; ++i)
            growTrack(widths, i, asked / span);
    }
    if (!measuring)
        shareFlex(widths, input.columnSize, columns, maxWidth);

    for (qsizetype c = input.cells.size() - 1; c >= 0; --c) {
        const TableLayoutPlacement& cell = input.cells.at(c);
        if (!cell.placed() || !measuredTrack(input.rowSize(*cell.row), measuring))
            continue;
        double offered = 0;
        for (int i = *cell.column; i < *cell.column + cell.columnSpanOr1(); ++i)
            offered += extentAt(widths, i);
        // Columns can still be 0 wide here, as flex columns are in an unbounded, non-measuring
        // run. The cell is then asked at the whole room instead of at no width.
        if (offered <= 0)
            offered = roomWidth;
        double asked = measuring ? measure(c, offered) : input.intrinsicHeight(c, offered);
        asked = std::min(asked, roomHeight);
        const int span = cell.rowSpanOr1();
        for (int i = *cell.row; i < *cell.row + span; ++i)
            growTrack(heights, i, asked / span);
    }
    if (!measuring)
        shareFlex(heights, input.rowSize, rows, maxHeight);

    return {readOut(widths), readOut(heights)};
}

} // namespace varnel::vexa_kit
