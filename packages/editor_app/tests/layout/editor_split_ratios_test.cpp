/*
 * The tests record pane sizes for a split, identified by its axis and ordered group ids, and ask
 * for the fractions of the same or a related split. A split that is not stored takes its
 * proportions from a stored one on the same axis that has one group more or fewer, and otherwise
 * gets equal shares. Recording and asking both count as use, which decides the source when several
 * fit and which split is forgotten past the limit.
 */
#include "editor_app/layout/editor_split_ratios.h"

#include <gtest/gtest.h>
#include <functional>

using namespace varnel::editor_app;

namespace {

constexpr auto horizontalAxis = EditorSplitAxis::horizontal;
constexpr auto verticalAxis = EditorSplitAxis::vertical;

void expectFractions(const QList<double>& actual, const QList<double>& expected)
{
    // A size mismatch ends the helper here, before the loop could read past the end of the
    // expected list.
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual.at(i), expected.at(i), 1e-12) << "fraction " << i;
}

} // namespace

TEST(EditorSplitRatios, CarriesProportionsOverWhenOneGroupJoinsOrLeaves)
{
    struct Case {
        const char* name;
        std::function<void(EditorSplitRatios&)> before;
        EditorSplitAxis axis;
        QList<qint64> ids;
        QList<double> expected;
    };
    const auto dragged = [](EditorSplitRatios& ratios) { ratios.record(horizontalAxis, {1, 2}, {0.7, 0.3}); };
    // A joining group gets 1/n and the others shrink to make room: 0.7 and 0.3 times 2/3, plus 1/3
    // for the third. When one leaves, the rest are divided by their sum, so 0.5 and 0.3 become
    // 0.625 and 0.375. Replacing an id or adding two is not a single step, so shares are equal.
    const QList<Case> cases{
        {"first split", [](EditorSplitRatios&) {}, horizontalAxis, {1, 2}, {0.5, 0.5}},
        {"group added at the end", dragged, horizontalAxis, {1, 2, 3}, {0.7 * 2 / 3, 0.3 * 2 / 3, 1.0 / 3}},
        {"group added in between", dragged, horizontalAxis, {1, 3, 2}, {0.7 * 2 / 3, 1.0 / 3, 0.3 * 2 / 3}},
        {"group removed",
         [](EditorSplitRatios& ratios) { ratios.record(horizontalAxis, {1, 2, 3}, {0.5, 0.2, 0.3}); },
         horizontalAxis, {1, 3}, {0.625, 0.375}},
        {"first id replaced", dragged, horizontalAxis, {3, 2}, {0.5, 0.5}},
        {"two groups added", dragged, horizontalAxis, {1, 2, 3, 4}, {0.25, 0.25, 0.25, 0.25}},
        {"other axis", dragged, verticalAxis, {1, 2, 3}, {1.0 / 3, 1.0 / 3, 1.0 / 3}},
        {"most recently used key first",
         [dragged](EditorSplitRatios& ratios) {
             dragged(ratios);
             // Both stored splits differ from {1, 2, 3} by one id. This one was recorded last, so
             // it is the source.
             ratios.record(horizontalAxis, {1, 3}, {0.2, 0.8});
         },
         horizontalAxis, {1, 2, 3}, {0.2 * 2 / 3, 1.0 / 3, 0.8 * 2 / 3}},
        {"sizes normalised", [](EditorSplitRatios& ratios) { ratios.record(horizontalAxis, {1, 2}, {1, 3}); },
         horizontalAxis, {1, 2}, {0.25, 0.75}},
        {"sizes [2, 2]",
         [dragged](EditorSplitRatios& ratios) {
             // The uneven record comes first because an empty store would also answer 0.5 each.
             dragged(ratios);
             ratios.record(horizontalAxis, {1, 2}, {2, 2});
         },
         horizontalAxis, {1, 2}, {0.5, 0.5}},
        {"sizes summing to zero",
         [dragged](EditorSplitRatios& ratios) {
             // A zero total cannot be divided by, so the panes share equally.
             dragged(ratios);
             ratios.record(horizontalAxis, {1, 2}, {0, 0});
         },
         horizontalAxis, {1, 2}, {0.5, 0.5}},
        {"sizes of another count ignored",
         [dragged](EditorSplitRatios& ratios) {
             dragged(ratios);
             // Neither three sizes nor none fit two ids, so 0.7 and 0.3 stand.
             ratios.record(horizontalAxis, {1, 2}, {0.1, 0.2, 0.7});
             ratios.record(horizontalAxis, {1, 2}, {});
         },
         horizontalAxis, {1, 2}, {0.7, 0.3}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EditorSplitRatios ratios;
        row.before(ratios);
        expectFractions(ratios.of(row.axis, row.ids), row.expected);
    }
}

TEST(EditorSplitRatios, ReturningToAStoredSplitRestoresItExactly)
{
    EditorSplitRatios ratios;
    ratios.record(horizontalAxis, {1, 2}, {0.7, 0.3});
    const auto dragged = ratios.of(horizontalAxis, {1, 2});
    ratios.of(horizontalAxis, {1, 2, 3});
    ratios.record(horizontalAxis, {1, 2, 3}, {0.1, 0.1, 0.8});
    // The comparison is exact, without tolerance. Deriving from the split just recorded would give
    // 0.1 / 0.2, which is 0.5 each.
    EXPECT_EQ(ratios.of(horizontalAxis, {1, 2}), dragged);
}

TEST(EditorSplitRatios, ForgetsTheLeastRecentlyUsedSplitPastThirtyTwo)
{
    // Two-pane splits with no id in common: none derives from another.
    EditorSplitRatios ratios;
    for (qint64 first = 1; first <= 32; ++first)
        ratios.record(horizontalAxis, {first, first + 100}, {0.9, 0.1});
    // Using split 1 again makes split 2 the least recently used.
    ratios.of(horizontalAxis, {1, 101});
    ratios.record(horizontalAxis, {33, 133}, {0.9, 0.1});

    expectFractions(ratios.of(horizontalAxis, {1, 101}), {0.9, 0.1});
    expectFractions(ratios.of(horizontalAxis, {3, 103}), {0.9, 0.1});
    expectFractions(ratios.of(horizontalAxis, {33, 133}), {0.9, 0.1});
    // The 33rd split pushed this one out. With no related split to derive from, it falls back to
    // equal shares, which the recorded 0.9 and 0.1 make visible.
    expectFractions(ratios.of(horizontalAxis, {2, 102}), {0.5, 0.5});
}
