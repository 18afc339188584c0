/*
 * Checks value equality and hashing of table rows, cells and sizes. A row compares through its
 * cells, so the rules for cells, including the identity of their tap handler, help decide when
 * rows are equal. Sizes come in fixed, flex and intrinsic kinds, and the kind counts as well as
 * the number.
 */
#include "vexa_core/component/contracts/table/core_table_row_data.h"
#include "vexa_core/component/contracts/table/core_table_size.h"

#include <QString>
#include <gtest/gtest.h>

using namespace varnel::vexa_core;

namespace {

using Cell = CoreTableCellData<QString>;
using Row = CoreTableRowData<QString>;

} // namespace

TEST(CoreTableRowData, RowsCompareKindSelectionAndCellsInOrder)
{
    const Row row{.cells = {Cell{.child = "a"}, Cell{.child = "b"}}, .kind = CoreTableRowKind::body};
    // The kind is left out here, so this also pins body as the default.
    EXPECT_EQ(row, (Row{.cells = {Cell{.child = "a"}, Cell{.child = "b"}}}));
    EXPECT_EQ(qHash(row), qHash(Row{.cells = {Cell{.child = "a"}, Cell{.child = "b"}}}));

    // Each row departs from the reference in one respect: selection, cell order, kind or cell
    // count.
    const Row differing[] = {
            Row{.cells = {Cell{.child = "a"}, Cell{.child = "b"}}, .selected = true},
            Row{.cells = {Cell{.child = "b"}, Cell{.child = "a"}}},
            Row{.cells = {Cell{.child = "a"}, Cell{.child = "b"}}, .kind = CoreTableRowKind::header},
            Row{.cells = {Cell{.child = "a"}}},
    };
    for (const Row& other : differing)
        EXPECT_NE(row, other);
    EXPECT_EQ(toString(CoreTableRowKind::header), "CoreTableRowKind.header");
}

TEST(CoreTableRowData, CellsShareATapHandlerToBeEqual)
{
    int taps = 0;
    const CoreTableCellTap tap([&taps] { ++taps; });
    const Cell first{.child = "x", .onTap = tap};
    const Cell sameHandler{.child = "x", .onTap = tap};
    EXPECT_EQ(first, sameHandler);
    EXPECT_EQ(qHash(first), qHash(sameHandler));
    // The lambda does the same work, but a separately built handler has its own identity, so the
    // cells differ. The extra parentheses stop the macro from splitting the braces at their comma.
    EXPECT_NE(first, (Cell{.child = "x", .onTap = CoreTableCellTap([&taps] { ++taps; })}));
    EXPECT_NE(first, Cell{.child = "x"});
    EXPECT_EQ(Cell{.child = "x"}, Cell{.child = "x"});

    (*sameHandler.onTap)();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(Cell{.child = "x"}.columnSpan, 1);
    EXPECT_TRUE(Cell{.child = "x"}.hoverHighlight);
    EXPECT_TRUE(Cell{.child = "x"}.enabled);
}

TEST(CoreTableSize, EqualOnlyWithinOneKind)
{
    EXPECT_EQ(CoreTableSize(CoreFixedTableSize{162}), CoreTableSize(CoreFixedTableSize{162}));
    EXPECT_NE(CoreTableSize(CoreFixedTableSize{162}), CoreTableSize(CoreFixedTableSize{112}));
    EXPECT_NE(CoreTableSize(CoreFixedTableSize{1}), CoreTableSize(CoreFlexTableSize{1}));
    EXPECT_EQ(CoreTableSize(CoreIntrinsicTableSize{}), CoreTableSize(CoreIntrinsicTableSize{}));
    EXPECT_EQ(qHash(CoreTableSize(CoreFlexTableSize{})), qHash(CoreTableSize(CoreFlexTableSize{1.0})));
    // Stricter than a hash has to be: the kind must feed into it, or fixed 1 and flex 1 would
    // collide.
    EXPECT_NE(qHash(CoreTableSize(CoreFixedTableSize{1})), qHash(CoreTableSize(CoreFlexTableSize{1})));
}
