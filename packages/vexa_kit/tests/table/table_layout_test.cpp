/*
 * Checks the table's sizing arithmetic on plain numbers, without any scene. Small cell records are
 * turned into a layout input whose callbacks answer for track rules and for what a cell asks, and
 * computeTableSize turns that into column widths and row heights. Columns are settled before rows,
 * because a row's cells are asked for their height at the width of their column. The last test
 * builds a result by hand and checks the offsets and extents read from it.
 */
#include "vexa_kit/table/table_layout.h"

#include <QPointF>
#include <gtest/gtest.h>
#include <limits>

namespace varnel::vexa_kit {
namespace {

using vexa_core::CoreFixedTableSize;
using vexa_core::CoreFlexTableSize;
using vexa_core::CoreIntrinsicTableSize;
using vexa_core::CoreTableSize;

constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// One cell of a test table: its placement and fixed answers to the intrinsic queries, which ignore
// the size offered to them.
struct Cell {
    TableLayoutPlacement at;
    double width = 0;  // what the cell asks across
    double height = 0; // what it asks down
};

// Builds an input that owns its data: the callbacks capture the lists by value, so they stay valid
// after the temporaries passed in are gone. The index given to the intrinsic callbacks is the
// position in the cell list, not a row or column.
TableLayoutInput inputOf(const QList<Cell>& cells, QList<CoreTableSize> columns, QList<CoreTableSize> rows = {})
{
    TableLayoutInput input;
    for (const Cell& cell : cells)
        input.cells.append(cell.at);
    // Tracks past the end of the lists get a default: flex for columns, intrinsic for rows. A test
    // that passes no rows therefore gets rows as high as their cells.
    input.columnSize = [columns](int i) { return i < columns.size() ? columns.at(i) : CoreTableSize(CoreFlexTableSize{}); };
    input.rowSize = [rows](int i) { return i < rows.size() ? rows.at(i) : CoreTableSize(CoreIntrinsicTableSize{}); };
    input.intrinsicWidth = [cells](qsizetype c, double) { return cells.at(c).width; };
    input.intrinsicHeight = [cells](qsizetype c, double) { return cells.at(c).height; };
    return input;
}

Cell at(int column, int row, double width = 0, double height = 0, std::optional<int> columnSpan = {})
{
    return {{column, row, columnSpan, std::nullopt}, width, height};
}

TEST(TableLayout, SizesColumnsByTheirRules)
{
    const CoreTableSize flex = CoreFlexTableSize{1};
    const CoreTableSize intrinsic = CoreIntrinsicTableSize{};
    const QList<CoreTableSize> fixedThenFlex{CoreFixedTableSize{162}, CoreFixedTableSize{112}, CoreFixedTableSize{72}, flex};
    const QList<Cell> fourColumns{at(0, 0), at(1, 0), at(2, 0), at(3, 0)};
    // The fixed columns take 162 + 112 + 72 = 346, so the flex gets 620 - 346 = 274, and 0 under
    // 300, where the fixed ones still do not shrink. Two flex columns share 500 - 100 as 200 each.
    // The intrinsic cell asking 900 is held to 400 - 100 = 300, and a cell of 120 over two
    // intrinsic columns gives each 60.
    const struct {
        const char* what;
        TableLayoutInput input;
        double maxWidth;
        QList<double> widths;
    } cases[] = {
        {"three fixed and a flex under 620", inputOf(fourColumns, fixedThenFlex), 620, {162, 112, 72, 274}},
        {"the same under 300: no room for the flex", inputOf(fourColumns, fixedThenFlex), 300, {162, 112, 72, 0}},
        {"two flex and an intrinsic asking 100 under 500", inputOf({at(0, 0), at(1, 0), at(2, 0, 100)}, {flex, flex, intrinsic}), 500, {200, 200, 100}},
        {"an intrinsic cell asking past the room is capped", inputOf({at(0, 0), at(1, 0, 900)}, {CoreFixedTableSize{100}, intrinsic}), 400, {100, 300}},
        {"a cell over two intrinsic columns", inputOf({at(0, 0, 120, 0, 2)}, {intrinsic, intrinsic}), 500, {60, 60}},
        {"a flex column under an unbounded width", inputOf({at(0, 0, 50)}, {flex}), kUnbounded, {0}},
        {"no cells: column 0 takes the width", inputOf({}, {flex}), 300, {300}},
        {"an unplaced cell takes no part", inputOf({Cell{{std::nullopt, 0}, 500, 0}, at(0, 0, 40)}, {intrinsic}), 800, {40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TableLayoutResult result = computeTableSize(c.input, c.maxWidth, kUnbounded);
        EXPECT_EQ(result.columnWidths, c.widths);
    }
    // The total is the plain sum of the tracks, 346, even though the width allowed is 300. Fitting
    // it to the constraints is left to the caller.
    EXPECT_EQ(computeTableSize(inputOf(fourColumns, fixedThenFlex), 300, kUnbounded).width(), 346) << "before the constraints";
}

TEST(TableLayout, SizesRowsByTheirRulesAtTheWidthOfTheirColumns)
{
    // Cells 0 and 1 lie in the fixed row, cell 2 in the intrinsic row and cell 3 in the flex row.
    // With 200 to fill, the flex row gets 200 - 39 - 10 = 151, whatever its own cell asks.
    TableLayoutInput input = inputOf({at(0, 0, 0, 80), at(1, 0, 0, 20), at(0, 1, 0, 10), at(0, 2, 0, 60)}, {CoreFixedTableSize{100}, CoreFixedTableSize{50}},
                                     {CoreFixedTableSize{39}, CoreIntrinsicTableSize{}, CoreFlexTableSize{1}});
    QList<double> offered;
    // Replaces the height callback with one that also records each width offered, which shows both
    // who is asked and at what width. It captures the list by reference, so the list must outlive
    // the input's use.
    input.intrinsicHeight = [&, asks = QList<double>{80, 20, 10, 60}](qsizetype c, double width) {
        offered.append(width);
        return asks.at(c);
    };
    const TableLayoutResult bounded = computeTableSize(input, 300, 200);
    EXPECT_EQ(bounded.rowHeights, (QList<double>{39, 10, 151})) << "fixed stays, intrinsic takes its cell, flex the rest";
    EXPECT_EQ(offered, (QList<double>{100})) << "only the intrinsic row's cell is asked, at its column's width";
    // With no height limit there is no leftover to share, so the flex row falls to 0. This call
    // adds to the recorded widths as well, so it has to come after the check on them.
    EXPECT_EQ(computeTableSize(input, 300, kUnbounded).rowHeights, (QList<double>{39, 10, 0}));
}

TEST(TableLayout, MeasuresFlexTracksAndSharesNothingForIntrinsicQueries)
{
    const TableLayoutInput input = inputOf({at(0, 0), at(1, 0), at(1, 1)}, {CoreFlexTableSize{1}, CoreFixedTableSize{30}}, {CoreFlexTableSize{1}});
    const QList<double> asks{70, 5, 9};
    // The cells in the input ask for 0 both ways, so the sizes found can only come from this
    // callback, which answers for widths and heights alike. Row 0 becomes max(70, 5) = 70, and row
    // 1, intrinsic by default, becomes 9. The 400 offered down is not shared out.
    const TableLayoutResult result = computeTableSize(input, kUnbounded, 400, [&](qsizetype c, double) { return asks.at(c); });
    EXPECT_EQ(result.columnWidths, (QList<double>{70, 30}));
    EXPECT_EQ(result.rowHeights, (QList<double>{70, 9})) << "the flex row is measured, not given the leftover";
}

TEST(TableLayout, PlacesCellsAtTheSumOfTheTracksBefore)
{
    const TableLayoutResult grid{{10, 20, 30}, {5, 7}};
    // A column span of 5 from column 1 reaches past the three columns and is cut to the last two:
    // 20 + 30 = 50. The absent row span counts as one row, 7 high.
    const TableLayoutPlacement spanning{1, 1, 5, std::nullopt};
    EXPECT_EQ(grid.offsetOf(spanning), QPointF(10, 5));
    EXPECT_EQ(grid.extentOf(spanning), QSizeF(50, 7)) << "a span stops at the grid's end";
    EXPECT_EQ(grid.size(), QSizeF(60, 12));
}

} // namespace
} // namespace varnel::vexa_kit
