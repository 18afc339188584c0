// The pane layout's rules: what may not change comes back as the very same layout, a resize shares
// the hidden set, fractions seed from the table, the remount key follows the shown panes only, and
// equality and hash ignore the order a layout was built in.

#include "ui/shell/varnel_shell_layout.h"
#include "ui/shell/varnel_shell_mount.h"

#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

using P = VarnelPaneId;

// Each call returns a layout and leaves the one it was called on alone, so the tests can share
// this constant. The workbench and the editor stack remain shown.
const VarnelShellLayout kWorkbenchOnly = VarnelShellLayout().withHidden(P::navigation).withHidden(P::terminal).withHidden(P::inspector);

TEST(VarnelShellLayout, RemountKeyNamesTheShownPanesInDisplayOrder)
{
    EXPECT_EQ(kWorkbenchOnly.remountKey(), QStringLiteral("varnel:workbench,editorStack"));
    EXPECT_EQ(VarnelShellLayout().remountKey(), QStringLiteral("varnel:navigation,workbench,editorStack,terminal,inspector"));
    // The resize names the hidden terminal as well. Its fraction is stored, but the key is built
    // from the shown panes and does not change.
    const VarnelShellLayout resized = kWorkbenchOnly.withResize({P::editorStack, P::terminal}, {0.6, 0.4});
    EXPECT_EQ(resized.remountKey(), kWorkbenchOnly.remountKey()) << "a resize keeps the split area";
    EXPECT_NE(kWorkbenchOnly.withShown().remountKey(), kWorkbenchOnly.remountKey());
    EXPECT_EQ(kWorkbenchOnly.withShown().keyPrefix(), QStringLiteral("varnel"));
}

// A refused request returns the same object, which is stricter than an equal one. Hiding the
// editor stack or the workbench is refused, and so is a resize whose two lists differ in length.
TEST(VarnelShellLayout, RefusedRequestsGiveBackTheVeryLayout)
{
    for (P pane : {P::editorStack, P::workbench})
        EXPECT_TRUE(kWorkbenchOnly.withHidden(pane).isSameObject(kWorkbenchOnly)) << toString(pane).toStdString();
    EXPECT_TRUE(kWorkbenchOnly.withResize({P::terminal}, {0.4, 0.6}).isSameObject(kWorkbenchOnly));
    EXPECT_TRUE(kWorkbenchOnly.withResize({P::editorStack, P::terminal}, {}).isSameObject(kWorkbenchOnly));
    // The QML forms: an index that names no pane changes nothing.
    EXPECT_TRUE(kWorkbenchOnly.withHidden(int(P::workbench)).isSameObject(kWorkbenchOnly));
    EXPECT_TRUE(kWorkbenchOnly.withHidden(5).isSameObject(kWorkbenchOnly));
    // 3 is the terminal but 9 names no pane, and that one bad index refuses the whole resize. The
    // valid half is not stored.
    EXPECT_TRUE(kWorkbenchOnly.withResize(QList<int>{3, 9}, QList<double>{0.5, 0.5}).isSameObject(kWorkbenchOnly));
}

// Hiding a pane that is already hidden is not a refusal: it yields a new layout that is equal to
// the old one. Code that looks for a change here has to compare by value and not by identity.
TEST(VarnelShellLayout, HidingTwiceOrShowingAShownTerminalChangesNothing)
{
    const VarnelShellLayout once = VarnelShellLayout().withHidden(P::terminal);
    EXPECT_EQ(once.withHidden(P::terminal), once);
    EXPECT_FALSE(once.withHidden(P::terminal).isSameObject(once)) << "equal, not the same";
    const VarnelShellLayout shown = VarnelShellLayout().withResize({P::terminal}, {0.25});
    EXPECT_EQ(shown.withShown(), shown);
    // Showing brings back the terminal only, with the fractions it had.
    const VarnelShellLayout back = once.withHidden(P::inspector).withResize({P::terminal}, {0.25}).withShown();
    EXPECT_EQ(back.hidden(), QSet<P>{P::inspector});
    // The fraction was stored while the terminal was hidden and is still there once it is shown.
    EXPECT_EQ(back.seedFor(P::terminal), 0.25);
}

TEST(VarnelShellLayout, AResizeStoresInOrderAndSharesTheHiddenSet)
{
    // Panes and fractions are matched by position, so the editor stack gets 0.6 and the terminal
    // 0.4.
    const VarnelShellLayout resized = kWorkbenchOnly.withResize({P::editorStack, P::terminal}, {0.6, 0.4});
    EXPECT_EQ(resized.seedFor(P::terminal), 0.4);
    EXPECT_EQ(resized.seedFor(P::editorStack), 0.6);
    EXPECT_TRUE(resized.sharesHiddenSetWith(kWorkbenchOnly));
    EXPECT_FALSE(kWorkbenchOnly.withHidden(P::navigation).sharesHiddenSetWith(kWorkbenchOnly));
    // The entries are applied from left to right, so 0.35 replaces 0.2. The resize merges into the
    // stored fractions and does not replace them as a whole.
    const VarnelShellLayout twice = resized.withResize({P::terminal, P::terminal}, {0.2, 0.35});
    EXPECT_EQ(twice.seedFor(P::terminal), 0.35) << "a pane listed twice keeps its last value";
    EXPECT_EQ(twice.seedFor(P::editorStack), 0.6) << "other entries stay";
}

TEST(VarnelShellLayout, SeedsFromTheTableWithoutAStoredFraction)
{
    struct Case {
        P pane;
        double seed;
        double minimum;
    };
    // The comparison is exact. The terminal's seed is what 1 - 0.7 gives in double arithmetic, and
    // a plain 0.3 would fail here and in the mount test below.
    const Case cases[] = {{P::navigation, 0.2, 0.12},
                          {P::workbench, 0.55, 0.34},
                          {P::editorStack, 0.7, 0.3},
                          {P::terminal, 0.30000000000000004, 0.1},
                          {P::inspector, 0.25, 0.15}};
    for (const Case& c : cases) {
        EXPECT_EQ(VarnelShellLayout().seedFor(c.pane), c.seed) << toString(c.pane).toStdString();
        EXPECT_EQ(minimumFractionOf(c.pane), c.minimum) << toString(c.pane).toStdString();
    }
    EXPECT_EQ(VarnelShellLayout().seedFor(int(P::terminal)), 0.30000000000000004);
}

// The workbench is an outer column, and the editor stack and the terminal are rows inside it. They
// appear among the visible panes but not among the columns. The hidden inspector has index 4, so
// the indices stop at 3.
TEST(VarnelShellLayout, SplitsTheVisiblePanesIntoColumnsAndRows)
{
    const VarnelShellLayout layout = VarnelShellLayout().withHidden(P::inspector);
    EXPECT_EQ(layout.visible(), (QList<P>{P::navigation, P::workbench, P::editorStack, P::terminal}));
    EXPECT_EQ(layout.visibleOuterColumns(), (QList<P>{P::navigation, P::workbench}));
    EXPECT_EQ(layout.visibleWorkbenchRows(), (QList<P>{P::editorStack, P::terminal}));
    EXPECT_EQ(kWorkbenchOnly.visibleWorkbenchRows(), QList<P>{P::editorStack});
    EXPECT_EQ(layout.visibleIndices(), (QList<int>{0, 1, 2, 3}));
}

// Both layouts reach the same hidden set and fractions by different routes, so neither the order
// of the calls nor the order inside a resize may affect equality or the hash, with or without a
// seed.
TEST(VarnelShellLayout, EqualAndHashedAlikeWhateverTheBuildingOrder)
{
    const VarnelShellLayout a = VarnelShellLayout()
                                    .withHidden(P::navigation)
                                    .withHidden(P::inspector)
                                    .withResize({P::editorStack, P::terminal}, {0.6, 0.4})
                                    .withResize({P::navigation}, {0.15});
    const VarnelShellLayout b = VarnelShellLayout()
                                    .withResize({P::navigation}, {0.15})
                                    .withHidden(P::inspector)
                                    .withResize({P::terminal, P::editorStack}, {0.4, 0.6})
                                    .withHidden(P::navigation);
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ(qHash(a, 7), qHash(b, 7));
    EXPECT_NE(qHash(a), qHash(VarnelShellLayout()));
    // The terminal was never hidden in `b`, so `withShown` leaves the value as it was and the
    // added hiding makes the difference.
    EXPECT_NE(a, b.withShown().withHidden(P::terminal)) << "another hidden set";
    EXPECT_NE(a, b.withResize({P::terminal}, {0.41})) << "another fraction";
    // The text lists panes in display order. Navigation is resized last in `a` and is still
    // printed first.
    EXPECT_EQ(a.toString(), QStringLiteral("VarnelShellLayout(keyPrefix: varnel, hidden: [navigation, inspector], "
                                           "fractions: {navigation: 0.15, editorStack: 0.6, terminal: 0.4})"));
}

TEST(VarnelShellMount, TakesTheSeedsAndMinimumsOfTheShownPanes)
{
    const VarnelShellMount all = varnelShellMountOf(VarnelShellLayout().withResize({P::inspector}, {0.3}));
    EXPECT_EQ(all.key, VarnelShellLayout().remountKey());
    // The inspector's stored 0.3 replaces its table seed of 0.25. The seeds then add up to 1.05,
    // as the mount passes them on without scaling them to 1.
    EXPECT_EQ(all.columns, (QList<VarnelShellSplitPane>{{P::navigation, 0.2, 0.12}, {P::workbench, 0.55, 0.34},
                                                        {P::inspector, 0.3, 0.15}}));
    EXPECT_EQ(all.rows, (QList<VarnelShellSplitPane>{{P::editorStack, 0.7, 0.3}, {P::terminal, 1 - 0.7, 0.1}}));
    EXPECT_TRUE(all.rowSplit());
    EXPECT_EQ(all.rowPanes(), (QList<int>{2, 3}));
    // With the terminal hidden a single row is left, so there is nothing to split, and the
    // workbench is the only column.
    const VarnelShellMount single = varnelShellMountOf(kWorkbenchOnly);
    EXPECT_EQ(single.columnPanes(), QList<int>{1});
    EXPECT_FALSE(single.rowSplit());
}

} // namespace
} // namespace varnel::ui
