/*
 * Tests the layout that spreads dialog buttons over full-width lines. Each action gives a minimum
 * and a natural width, and place turns the list, the spacing and the row width into cells holding
 * a line number, a left offset and a width. Actions fill lines in input order, and each line is
 * then stretched to the row's width. The helpers build the input and compare cells with a tiny
 * tolerance, since shared widths are fractions.
 */
#include "vexa_core/component/contracts/dialog/core_dialog_actions_layout.h"
#include "vexa_core/component/contracts/dialog/core_dialog_actions_stretch.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;
using Action = CoreDialogStretchAction;
using Cell = CoreDialogStretchCell;

namespace {

// Actions that can shrink to nothing, at these natural widths.
QList<Action> naturalWidths(std::initializer_list<double> widths)
{
    QList<Action> actions;
    for (double width : widths)
        actions.append(Action{0, width});
    return actions;
}

void expectCells(const QList<Cell>& actual, const QList<Cell>& expected)
{
    // ASSERT leaves this helper on a size mismatch, before the loop could index past the shorter
    // list.
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "cell " << i << ": " << actual[i].toString().toStdString());
        EXPECT_EQ(actual[i].line, expected[i].line);
        EXPECT_NEAR(actual[i].left, expected[i].left, 1e-9);
        EXPECT_NEAR(actual[i].width, expected[i].width, 1e-9);
    }
}

} // namespace

TEST(CoreDialogActionsStretch, PlacesLinesThatFillTheRow)
{
    struct Row {
        const char* name;
        QList<Action> actions;
        double spacing, width;
        QList<Cell> cells;
    };
    // With widths 200, 50 and 50 the equal share is (300 - 2 * 8) / 3 = 94.67. The natural widths
    // of the first two would fit on a line, but 200 + 8 + 94.67 passes 300, so the first stands
    // alone and the others split 292 into 146 each. With 350, 10 and 10 the first keeps 350 and
    // its neighbour takes the remaining 250. A minimum of 400 in a row of 300 starts at 300 - 400
    // = -100, so the right edges still line up.
    const Row rows[] = {
            {"empty", {}, 8, 300, {}},
            {"one action takes the row", naturalWidths({80}), 8, 300, {{0, 0, 300}}},
            {"two that fit share equally", naturalWidths({80, 100}), 8, 300, {{0, 0, 146}, {0, 154, 146}}},
            {"a wide first action fills its own line",
             naturalWidths({200, 50, 50}),
             8,
             300,
             {{0, 0, 300}, {1, 0, 146}, {1, 154, 146}}},
            {"a natural width above the equal target is kept",
             naturalWidths({350, 10, 10}),
             0,
             600,
             {{0, 0, 350}, {0, 350, 250}, {1, 0, 600}}},
            {"a natural width beyond the row is capped and alone",
             naturalWidths({40, 900, 40}),
             10,
             300,
             {{0, 0, 300}, {1, 0, 300}, {2, 0, 300}}},
            {"a row too narrow for the spacing gives each action its own line",
             naturalWidths({5, 5}),
             20,
             10,
             {{0, 0, 10}, {1, 0, 10}}},
            {"a minimum above the row overflows to the left",
             {Action{400, 450}, Action{0, 20}},
             8,
             300,
             {{0, -100, 400}, {1, 0, 300}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        expectCells(CoreDialogActionsStretch::place(row.actions, row.spacing, row.width), row.cells);
    }
}

TEST(CoreDialogActionsStretch, LineBreakAdmitsAMillionthOverTheWidth)
{
    // Floors 150 and 150.0000005 with no spacing sum to half a millionth over 300.
    expectCells(CoreDialogActionsStretch::place({Action{0, 150}, Action{150.0000005, 150.0000005}}, 0, 300),
                {{0, -0.0000005, 150}, {0, 149.9999995, 150.0000005}});
    // Here the sum is a hundred-thousandth over the width, past the tolerance, so the second
    // action moves to a new line.
    const QList<Cell> broken = CoreDialogActionsStretch::place({Action{0, 150}, Action{150.00001, 150.00001}}, 0, 300);
    ASSERT_EQ(broken.size(), 2);
    EXPECT_EQ(broken[1].line, 1);
}

TEST(CoreDialogActionsStretch, CellsKeepInputOrderAndLinesNeverDecrease)
{
    const QList<Cell> cells = CoreDialogActionsStretch::place(naturalWidths({90, 260, 30, 30, 200, 10}), 8, 320);
    ASSERT_EQ(cells.size(), 6);
    for (qsizetype i = 1; i < cells.size(); ++i) {
        EXPECT_GE(cells[i].line, cells[i - 1].line);
        if (cells[i].line == cells[i - 1].line) {
            // Neighbours on one line are exactly one spacing apart, with no gap or overlap.
            EXPECT_NEAR(cells[i].left, cells[i - 1].left + cells[i - 1].width + 8, 1e-9);
        }
    }
    // No cell may be narrower than the equal share of a single line, (320 - 40) / 6 = 46.67, even
    // after lines have broken.
    for (const Cell& cell : cells)
        EXPECT_GE(cell.width, (320 - 5 * 8) / 6.0) << cell.toString().toStdString();
}

TEST(CoreDialogStretchValues, TextFormsAndEquality)
{
    EXPECT_EQ((Action{40, 120.5}).toString(), "CoreDialogStretchAction(40.0, 120.5)");
    EXPECT_EQ((Cell{1, 154, 146}).toString(), "CoreDialogStretchCell(line 1, 154.0, 146.0)");
    EXPECT_EQ((Cell{1, 154, 146}), (Cell{1, 154.0, 146.0}));
    EXPECT_EQ(qHash(Cell{1, 154, 146}), qHash(Cell{1, 154, 146}));
    EXPECT_NE((Cell{1, 154, 146}), (Cell{0, 154, 146}));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN never equals itself, so two actions with the same NaN width are unequal; fields compare
    // as plain doubles.
    EXPECT_NE((Action{nan, 1}), (Action{nan, 1}));
    EXPECT_EQ(toString(CoreDialogActionsLayout::stretch), "CoreDialogActionsLayout.stretch");
}
