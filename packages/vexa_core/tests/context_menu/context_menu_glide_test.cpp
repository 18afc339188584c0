/*
 * Drives the press-and-glide gesture of a context menu with plain coordinates and records what it
 * calls back. Moves within a disc around the press point are ignored until the pointer has once
 * gone beyond it; after that the enabled row under the pointer is highlighted. A release activates
 * that row, dismisses the menu or leaves it open, and later input then has no effect.
 */
#include "vexa_core/context_menu/context_menu_glide.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace varnel::vexa_core;

namespace {

// Three 20-px rows under the press point at (0, 0): rows 0 and 2 enabled, row 1 disabled, and a gap
// between rows 1 and 2.
struct GlideFixture {
    QList<CoreGlideTarget> rows{{{0, 40, 100, 60}, true}, {{0, 60, 100, 80}, false}, {{0, 90, 100, 110}, true}};
    QStringList calls;
    int measures = 0;
    // Declared after the members its callbacks use. The lambdas capture this, so a copied fixture
    // would still report into the original.
    CoreContextMenuGlide glide{
        0,
        0,
        [this] {
            ++measures;
            return rows;
        },
        [this](std::optional<int> index) {
            calls << (index ? QStringLiteral("highlight %1").arg(*index) : QStringLiteral("highlight none"));
        },
        [this](int index) { calls << QStringLiteral("activate %1").arg(index); },
        [this] { calls << QStringLiteral("dismiss"); },
    };

    // Empties the log while reading it, so the next check sees only newer calls.
    QStringList take() { return std::exchange(calls, {}); }
};

} // namespace

TEST(CoreContextMenuGlide, GlidingStartsOnlyBeyondThePressDisc)
{
    GlideFixture f;
    // The row surrounds the press point, so only the disc can explain the silence of the first
    // move.
    f.rows = {{{-50, -50, 50, 50}, true}};
    // Exactly 18 from the press point still counts as inside; 18.01 does not.
    f.glide.move(18.0, 0);
    EXPECT_FALSE(f.glide.gliding());
    EXPECT_EQ(f.measures, 0);
    f.glide.move(18.01, 0);
    EXPECT_TRUE(f.glide.gliding());
    EXPECT_EQ(f.take(), QStringList{QStringLiteral("highlight 0")});
    // Once gliding, coming back inside the disc still highlights.
    f.glide.move(1, 1);
    EXPECT_TRUE(f.glide.gliding());
    EXPECT_TRUE(f.take().isEmpty());
}

TEST(CoreContextMenuGlide, HighlightFollowsThePointerAcrossRowsAndGaps)
{
    GlideFixture f;
    f.glide.move(50, 95);
    f.glide.move(50, 85); // the gap
    f.glide.move(50, 100);
    f.glide.move(50, 105); // same row: no call
    f.glide.move(50, 70);  // disabled row
    EXPECT_EQ(f.take(), (QStringList{QStringLiteral("highlight 2"), QStringLiteral("highlight none"),
                                     QStringLiteral("highlight 2"), QStringLiteral("highlight none")}));
    // The rows are measured afresh on each gliding move, even when the highlight stays put.
    EXPECT_EQ(f.measures, 5);
}

TEST(CoreContextMenuGlide, ReleaseChoosesDismissesOrLeavesTheMenuOpen)
{
    // In the first case the highlight is cleared before the row is activated. The last case lies
    // about 7.07 from the press point, well inside the disc of 18.
    const struct {
        double x, y;
        bool moveFirst;
        QStringList expected;
    } cases[] = {
        {50, 45, true, {QStringLiteral("highlight 0"), QStringLiteral("highlight none"), QStringLiteral("activate 0")}},
        {50, 60, false, {QStringLiteral("dismiss")}},  // bottom edge of row 0 is row 1, which is disabled
        {300, 300, false, {QStringLiteral("dismiss")}},
        {5, 5, false, {}},                             // a tap: the menu stays open
    };
    for (const auto& c : cases) {
        GlideFixture f;
        if (c.moveFirst)
            f.glide.move(c.x, c.y);
        f.glide.release(c.x, c.y);
        EXPECT_EQ(f.take(), c.expected) << c.x << "," << c.y;
        EXPECT_TRUE(f.glide.finished());
        // This point is over enabled row 0, so an unfinished gesture would highlight and activate
        // it.
        f.glide.move(50, 45);
        f.glide.release(50, 45);
        EXPECT_TRUE(f.take().isEmpty());
    }
    GlideFixture empty;
    empty.rows.clear();
    // The same release dismisses when there are rows; with none it makes no call.
    empty.glide.release(300, 300);
    EXPECT_TRUE(empty.take().isEmpty());
}

TEST(CoreContextMenuGlide, CancelClearsTheHighlightWithoutChoosing)
{
    GlideFixture f;
    f.glide.move(50, 45);
    f.glide.cancel();
    f.glide.cancel();
    EXPECT_EQ(f.take(), (QStringList{QStringLiteral("highlight 0"), QStringLiteral("highlight none")}));
    EXPECT_EQ(f.glide.highlightedIndex(), std::nullopt);
}

TEST(CoreContextMenuGlide, TargetAtLetsTheFirstHoldingRowDecide)
{
    const QList<CoreGlideTarget> overlapping{{{0, 0, 10, 10}, false}, {{5, 5, 20, 20}, true}};
    // The point lies in both rows, and the disabled first one blocks the enabled one behind it.
    EXPECT_EQ(CoreContextMenuGlide::targetAt(overlapping, 7, 7), std::nullopt);
    EXPECT_EQ(CoreContextMenuGlide::targetAt(overlapping, 12, 12), 1);
    EXPECT_EQ(CoreContextMenuGlide::targetAt(overlapping, 0, 0), std::nullopt);
    EXPECT_EQ(CoreContextMenuGlide::targetAt(overlapping, 20, 12), std::nullopt); // right edge is outside
    EXPECT_EQ(CoreContextMenuGlide::targetAt(overlapping, qQNaN(), 12), std::nullopt);
}
