/*
 * The tests treat a layout as a value: an operation returns a layout, and the one it was called on
 * stays usable, so several expectations can start from the same object. A layout ties together
 * groups of tabs, a tree whose leaves name those groups, the active group's id and the next id to
 * hand out. Tests build a state through chained calls, often check the tree as text first, and
 * then compare groups, ids or the tree after one more step. Calls that change nothing are told
 * apart by instance identity, not by equality.
 */
#include "editor_app/layout/editor_layout.h"

#include "editor_app/layout/editor_tab_mru.h"
#include "editor_app/tests/layout/editor_layout_fixture.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace varnel::editor_app;
using namespace varnel::editor_app::testing_support;

namespace {

// Touching puts a tab at the front of the history, so the list is walked backwards to end up in
// the order it was written. For {c, a} the touches are a and then c, which gives the history c, a.
EditorTabMru mruOf(const QList<EditorTabId>& mostRecentFirst)
{
    EditorTabMru mru;
    for (auto tab = mostRecentFirst.crbegin(); tab != mostRecentFirst.crend(); ++tab)
        mru.touch(*tab);
    return mru;
}

QString rootText(const EditorLayout& layout) { return toString(layout.root()); }

} // namespace

TEST(EditorLayout, SingleStartsWithOneEmptyGroupOne)
{
    const auto layout = EditorLayout::single({});
    ASSERT_EQ(layout.groups().size(), 1);
    EXPECT_EQ(layout.activeGroup(), (EditorGroup{1, {}, std::nullopt}));
    EXPECT_EQ(layout.root(), EditorLayoutNode(EditorGroupLeaf{1}));
    EXPECT_EQ(layout.activeGroupId(), 1);
    EXPECT_EQ(layout.nextGroupId(), 2);
    EXPECT_FALSE(layout.isSplit());
    EXPECT_EQ(layout.activeTab(), std::nullopt);
    // A default-constructed layout equals an empty single one, so it too has group 1 and not zero
    // groups.
    EXPECT_EQ(EditorLayout(), layout);
}

TEST(EditorLayout, OpenAppendsToTheActiveGroupOrShowsTheTabItHolds)
{
    auto layout = EditorLayout::single(fileTabs({"a", "b"})).open(fileTab("c"));
    EXPECT_EQ(layout.activeGroup(), (EditorGroup{1, fileTabs({"a", "b", "c"}), fileTab("c")}));
    // The group already holds a, so opening it changes only the shown tab. The order stays a, b, c
    // and no second a appears.
    layout = layout.open(fileTab("a"));
    EXPECT_EQ(layout.activeGroup(), (EditorGroup{1, fileTabs({"a", "b", "c"}), fileTab("a")}));
}

TEST(EditorLayout, ClosingTheActiveTabShowsTheMostRecentThenTheLeftNeighbour)
{
    struct Case {
        const char* name;
        const char* active;
        const char* closed;
        // Without a value, close() gets a null history pointer, which is a different input from a
        // history that has no usable entry.
        std::optional<QList<EditorTabId>> history;
        std::optional<EditorTabId> expected;
    };
    // The closed tab's successor is the most recent history entry still in the group, then the
    // left neighbour, then the tab that followed. In the third row c wins over the left neighbour
    // a because history comes first. In the fourth, b is the tab being closed and x is not in the
    // group, so neither counts and a is shown. In the last row the closed tab was not shown, so c
    // stays although the history names b.
    const QList<Case> cases{
        {"middle, no history", "b", "b", std::nullopt, fileTab("a")},
        {"first, no history", "a", "a", std::nullopt, fileTab("b")},
        {"middle, history [c, a]", "b", "b", fileTabs({"c", "a"}), fileTab("c")},
        {"history of other groups' tabs", "b", "b", fileTabs({"b", "x"}), fileTab("a")},
        {"a tab that is not shown", "c", "a", fileTabs({"b"}), fileTab("c")},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The shown tab is set explicitly, since whether the closed tab was the shown one decides
        // if a successor is needed at all.
        const auto layout = EditorLayout::single(fileTabs({"a", "b", "c"})).activate(fileTab(row.active));
        const auto mru = mruOf(row.history.value_or(QList<EditorTabId>{}));
        const auto closed = layout.close(EditorFileTabId{QString::fromUtf8(row.closed)}, row.history ? &mru : nullptr);
        EXPECT_EQ(closed.activeTab(), row.expected);
        EXPECT_FALSE(closed.activeGroup().holds(fileTab(row.closed)));
    }
}

TEST(EditorLayout, ClosingTheLastTabKeepsTheLastGroupEmpty)
{
    // Group 1 goes with its only tab, so the group that stays is group 2.
    auto layout = addGroup(EditorLayout::single(fileTabs({"a"})), 1, EditorSplitDirection::right, fileTab("b"));
    layout = layout.close(EditorFileTabId{"a"});
    ASSERT_EQ(rootText(layout), "Leaf(2)");
    // A layout keeps at least one group. Group 2 is the last one here, so it stays with no tabs
    // and keeps its id instead of being replaced by a new group 1.
    layout = layout.close(EditorFileTabId{"b"});
    ASSERT_EQ(layout.groups().size(), 1);
    EXPECT_EQ(layout.activeGroup(), (EditorGroup{2, {}, std::nullopt}));
    EXPECT_EQ(rootText(layout), "Leaf(2)");
}

TEST(EditorLayout, EmptyingAGroupSplicesItsSplitIntoTheParent)
{
    const auto layout = nestedFourGroups();
    ASSERT_EQ(rootText(layout), "Split(horizontal, [Leaf(1), Split(vertical, [Leaf(2), Split(horizontal, [Leaf(3), Leaf(4)])])])");
    // Without group 2 the vertical split has one child left, the horizontal split of 3 and 4,
    // which takes its place. That child now sits directly inside a split of the same axis, so its
    // leaves are merged into the outer one, giving 1, 3, 4 on one level.
    EXPECT_EQ(rootText(layout.close(EditorFileTabId{"g2"})), "Split(horizontal, [Leaf(1), Leaf(3), Leaf(4)])");
    // The innermost split is left with Leaf(3) alone and is replaced by that leaf. The vertical
    // split still has two children, so the levels above it do not change.
    EXPECT_EQ(rootText(layout.close(EditorFileTabId{"g4"})), "Split(horizontal, [Leaf(1), Split(vertical, [Leaf(2), Leaf(3)])])");
    const auto twoGroups = addGroup(EditorLayout::single(fileTabs({"a"})), 1, EditorSplitDirection::right, fileTab("b"));
    // The same collapse at the top: a split with one remaining child cannot stay as the root, so
    // the leaf becomes the root.
    EXPECT_EQ(rootText(twoGroups.close(EditorFileTabId{"b"})), "Leaf(1)");
}

TEST(EditorLayout, ActiveGroupThatVanishesGivesWayToTheMostRecentlyUsedTabsGroup)
{
    // Split(horizontal, [3, 1, 2]): leaf order and creation order differ; x is in groups 1 and 3.
    auto layout = EditorLayout::single(fileTabs({"g1"}));
    layout = addGroup(layout, 1, EditorSplitDirection::right, fileTab("g2"));
    layout = addGroup(layout, 1, EditorSplitDirection::left, fileTab("g3"));
    // This leaves group 1 with g1 and x, group 3 with g3 and x, and group 2 with g2 alone and
    // active. Dropping g2 therefore removes the active group and forces the choice of another.
    layout = layout.activateGroup(1).open(fileTab("x")).activateGroup(3).open(fileTab("x")).activateGroup(2);
    ASSERT_EQ(rootText(layout), "Split(horizontal, [Leaf(3), Leaf(1), Leaf(2)])");

    struct Case {
        const char* name;
        std::optional<QList<EditorTabId>> history;
        // When set, the history has no say in the choice. The last row passes a history that
        // points to group 3 and still expects group 1.
        bool keepActiveGroup;
        qint64 expected;
    };
    // Both remaining groups hold x, so the first row can only be settled by creation order, and
    // group 1 wins although group 3 is the first leaf. With no usable history the choice falls to
    // the first leaf, 3. Expecting different groups from the two orders keeps them from being
    // mixed up.
    const QList<Case> cases{
        {"tie goes to the earlier-created group", fileTabs({"x", "g3"}), false, 1},
        {"most recent tab's group", fileTabs({"g3", "x"}), false, 3},
        {"history held nowhere: first leaf", fileTabs({"gone"}), false, 3},
        {"no history: first leaf", std::nullopt, false, 3},
        {"kept: first created", fileTabs({"g3"}), true, 1},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const auto mru = mruOf(row.history.value_or(QList<EditorTabId>{}));
        // The tab is removed from the named group only, unlike close(), which is given no group.
        const auto dropped = layout.drop(fileTab("g2"), 2, row.keepActiveGroup, row.history ? &mru : nullptr);
        EXPECT_EQ(dropped.activeGroupId(), row.expected);
        EXPECT_EQ(rootText(dropped), "Split(horizontal, [Leaf(3), Leaf(1)])");
    }
    // Another group stays active when a group that was not active goes.
    EXPECT_EQ(layout.activateGroup(1).drop(fileTab("g2"), 2).activeGroupId(), 1);
}

TEST(EditorLayout, SplitPlacesTheNewGroupBesideItsTarget)
{
    const auto single = EditorLayout::single(fileTabs({"a"}));
    const EditorLayout::SplitRequest ownOnlyTab{.tab = fileTab("a"), .beside = 1, .source = 1};
    // Splitting a group's only tab off beside that same group would just replace the group with a
    // new one, so the request is refused and the layout itself comes back.
    EXPECT_TRUE(single.split(ownOnlyTab).isSameInstance(single));

    auto copy = ownOnlyTab;
    copy.copy = true;
    // With copy set the source keeps its tab, so the request refused above now goes through. It
    // names no direction, and the new group lands on the right.
    const auto copied = single.split(copy);
    EXPECT_EQ(rootText(copied), "Split(horizontal, [Leaf(1), Leaf(2)])");
    EXPECT_EQ(copied.activeGroupId(), 2);
    EXPECT_EQ(*copied.group(2), (EditorGroup{2, fileTabs({"a"}), fileTab("a")}));
    EXPECT_EQ(copied.group(1)->tabs, fileTabs({"a"}));
    EXPECT_EQ(copied.nextGroupId(), 3);

    const auto two = addGroup(EditorLayout::single(fileTabs({"a"})), 1, EditorSplitDirection::right, fileTab("b"));
    struct Case {
        EditorSplitDirection direction;
        qint64 beside;
        const char* expected;
    };
    // Every row starts from the same two groups, so the new group is 3 each time. Left and right
    // follow the axis of the existing split, so the leaf joins its children; down and up need the
    // other axis, so the target leaf is wrapped in a nested vertical split. Placing right of 1 and
    // left of 2 give the same tree.
    const QList<Case> cases{
        {EditorSplitDirection::down, 1, "Split(horizontal, [Split(vertical, [Leaf(1), Leaf(3)]), Leaf(2)])"},
        {EditorSplitDirection::up, 1, "Split(horizontal, [Split(vertical, [Leaf(3), Leaf(1)]), Leaf(2)])"},
        {EditorSplitDirection::left, 2, "Split(horizontal, [Leaf(1), Leaf(3), Leaf(2)])"},
        {EditorSplitDirection::right, 1, "Split(horizontal, [Leaf(1), Leaf(3), Leaf(2)])"},
        {EditorSplitDirection::right, 2, "Split(horizontal, [Leaf(1), Leaf(2), Leaf(3)])"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(toString(row.direction).toStdString());
        const auto split = two.split(
            {.tab = fileTab("a"), .beside = row.beside, .direction = row.direction, .source = 1, .copy = true});
        EXPECT_EQ(rootText(split), row.expected);
        EXPECT_EQ(split.activeGroupId(), 3);
    }
}

TEST(EditorLayout, SplitWithoutCopyTakesTheTabFromItsSource)
{
    const auto two = addGroup(EditorLayout::single(fileTabs({"a"})), 1, EditorSplitDirection::right, fileTab("b"));
    // Group 2's only tab leaves it, so group 2 and its leaf go and the outer split collapses.
    const auto moved = two.split({.tab = fileTab("b"), .beside = 1, .direction = EditorSplitDirection::down, .source = 2});
    EXPECT_EQ(rootText(moved), "Split(vertical, [Leaf(1), Leaf(3)])");
    EXPECT_EQ(moved.group(2), nullptr);
    EXPECT_EQ(moved.activeGroupId(), 3);
    // Group 2's id is not handed out again after the group has gone; the counter only moved on
    // from 3 to 4.
    EXPECT_EQ(moved.nextGroupId(), 4);

    // The group to split beside must exist and the source group must hold the tab. Group 9 does
    // not exist and group 1 lacks b, so both requests return the layout untouched.
    const EditorLayout::SplitRequest unknownBeside{.tab = fileTab("b"), .beside = 9, .source = 2};
    EXPECT_TRUE(two.split(unknownBeside).isSameInstance(two));
    const EditorLayout::SplitRequest notInSource{.tab = fileTab("b"), .beside = 1, .source = 1};
    EXPECT_TRUE(two.split(notInSource).isSameInstance(two));
}

TEST(EditorLayout, MoveWithinAGroupReordersAndClampsTheIndex)
{
    struct Case {
        const char* tab;
        std::optional<qsizetype> index;
        QList<EditorTabId> expected;
    };
    // The index names a gap in the list as it was before the tab is taken out. Moving a to 3 in a,
    // b, c means after c, which is place 2 once a is gone. For b, gaps 1 and 2 lie on either side
    // of it, so neither changes the order. Values outside 0 to 3 are clamped, so 99 acts as 3 and
    // -1 as 0, and no index means the end.
    const QList<Case> cases{
        {"a", 3, fileTabs({"b", "c", "a"})},
        {"c", 0, fileTabs({"c", "a", "b"})},
        {"a", 99, fileTabs({"b", "c", "a"})},
        {"c", -1, fileTabs({"c", "a", "b"})},
        {"a", std::nullopt, fileTabs({"b", "c", "a"})},
        {"b", 1, fileTabs({"a", "b", "c"})},
        {"b", 2, fileTabs({"a", "b", "c"})},
    };
    const auto layout = EditorLayout::single(fileTabs({"a", "b", "c"}));
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.tab) + " to " + (row.index ? std::to_string(*row.index) : "end"));
        const auto moved = layout.move({.tab = fileTab(row.tab), .source = 1, .target = 1, .index = row.index});
        // The moved tab is also the shown one afterwards, even in the rows where the order does
        // not change.
        EXPECT_EQ(moved.activeGroup(), (EditorGroup{1, row.expected, fileTab(row.tab)}));
    }
}

TEST(EditorLayout, MoveBetweenGroupsInsertsShowsAndActivates)
{
    // Group 1 [a, x], group 2 [b]; group 1 is made active so that the move's activation shows.
    auto layout = addGroup(EditorLayout::single(fileTabs({"a"})), 1, EditorSplitDirection::right, fileTab("b"));
    layout = layout.activateGroup(1).open(fileTab("x"));

    // No index appends the tab. It was group 2's only one, so the group disappears and the split
    // collapses to Leaf(1).
    const auto moved = layout.move({.tab = fileTab("b"), .source = 2, .target = 1});
    EXPECT_EQ(moved.group(2), nullptr);
    EXPECT_EQ(rootText(moved), "Leaf(1)");
    EXPECT_EQ(moved.activeGroup(), (EditorGroup{1, fileTabs({"a", "x", "b"}), fileTab("b")}));

    const auto atStart = layout.move({.tab = fileTab("b"), .source = 2, .target = 1, .index = 0});
    EXPECT_EQ(atStart.activeGroup().tabs, fileTabs({"b", "a", "x"}));

    // Copying inserts at gap 1, between a and x, and group 2 survives because it keeps b.
    const auto copied = layout.move({.tab = fileTab("b"), .source = 2, .target = 1, .index = 1, .copy = true});
    EXPECT_EQ(copied.activeGroup(), (EditorGroup{1, fileTabs({"a", "b", "x"}), fileTab("b")}));
    EXPECT_EQ(copied.group(2)->tabs, fileTabs({"b"}));

    // Into a group that already holds the tab: it is reordered there.
    const auto both = layout.activateGroup(2).open(fileTab("a"));
    // Group 1 holds a, x, so gap 2 is the end and a moves behind x without being listed twice. It
    // still leaves group 2, and the active group changes from 2 to 1.
    const auto reordered = both.move({.tab = fileTab("a"), .source = 2, .target = 1, .index = 2});
    EXPECT_EQ(reordered.group(1)->tabs, fileTabs({"x", "a"}));
    EXPECT_EQ(reordered.group(2)->tabs, fileTabs({"b"}));
    EXPECT_EQ(reordered.activeGroupId(), 1);
    // With copy set only the removal from the source is skipped; the reordering in the target is
    // the same.
    const auto reorderedCopy = both.move({.tab = fileTab("a"), .source = 2, .target = 1, .index = 2, .copy = true});
    EXPECT_EQ(reorderedCopy.group(2)->tabs, fileTabs({"b", "a"}));

    // A move is refused when the source lacks the tab, as group 1 lacks b, or when the target
    // group does not exist.
    EXPECT_TRUE(layout.move({.tab = fileTab("b"), .source = 1, .target = 2}).isSameInstance(layout));
    EXPECT_TRUE(layout.move({.tab = fileTab("b"), .source = 2, .target = 7}).isSameInstance(layout));
}

TEST(EditorLayout, RenameRewritesTheFileTabEverywhereAndNothingElse)
{
    // Group 1 [p, r, preview] and group 2 [p], both showing p.
    auto layout = EditorLayout::single(fileTabs({"p", "r"}))
                      .split({.tab = fileTab("p"), .beside = 1, .source = 1, .copy = true});
    layout = layout.activateGroup(1).open(previewToolTab()).activate(fileTab("p"), 1);
    ASSERT_EQ(layout.group(2)->activeTab, fileTab("p"));

    // The new key takes the old one's place in the tab list and in the shown tab of both groups.
    // Updating only the list would leave a group showing a tab it no longer holds.
    const auto renamed = layout.rename({{"p", "q"}});
    EXPECT_EQ(*renamed.group(1), (EditorGroup{1, {fileTab("q"), fileTab("r"), previewToolTab()}, fileTab("q")}));
    EXPECT_EQ(*renamed.group(2), (EditorGroup{2, fileTabs({"q"}), fileTab("q")}));
    EXPECT_EQ(renamed.root(), layout.root());
    EXPECT_EQ(renamed.activeGroupId(), layout.activeGroupId());
    EXPECT_EQ(renamed.nextGroupId(), layout.nextGroupId());

    EXPECT_TRUE(layout.rename({}).isSameInstance(layout));
    // A file renamed onto a key its group already shows stays in the group once.
    EXPECT_EQ(layout.rename({{"p", "r"}}).group(1)->tabs, (QList<EditorTabId>{fileTab("r"), previewToolTab()}));
}

TEST(EditorLayout, ReconcileDropsUnlistedTabsAndAppendsMissingOnesUnshown)
{
    // Group 1 [a, b] showing a, group 2 [c] showing c and active.
    const auto layout = EditorLayout::single(fileTabs({"a", "b", "c"}))
                            .activate(fileTab("a"))
                            .split({.tab = fileTab("c"), .beside = 1, .source = 1});
    ASSERT_EQ(layout.activeGroupId(), 2);

    // The list is the full set of tabs allowed to remain. b is missing from it and leaves group 1;
    // d is held nowhere and is appended to the active group 2, which goes on showing c.
    const auto added = layout.reconcile(fileTabs({"a", "c", "d"}));
    EXPECT_EQ(*added.group(1), (EditorGroup{1, fileTabs({"a"}), fileTab("a")}));
    EXPECT_EQ(*added.group(2), (EditorGroup{2, fileTabs({"c", "d"}), fileTab("c")}));

    // Losing c empties group 2, so it is removed and group 1 becomes active.
    const auto emptied = layout.reconcile(fileTabs({"a", "b"}));
    EXPECT_EQ(emptied.group(2), nullptr);
    EXPECT_EQ(emptied.activeGroupId(), 1);

    // The last group stays even when the list is empty, as it does when its last tab is closed.
    EXPECT_EQ(EditorLayout::single(fileTabs({"a"})).reconcile({}).activeGroup(), (EditorGroup{1, {}, std::nullopt}));
    // A tab listed twice is added once, and it is not shown even though the group shows nothing.
    EXPECT_EQ(EditorLayout::single({}).reconcile(fileTabs({"a", "a"})).activeGroup(),
              (EditorGroup{1, fileTabs({"a"}), std::nullopt}));
}

TEST(EditorLayout, QueriesFollowLeafOrderAndPreferTheActiveGroup)
{
    // Split(horizontal, [2, 1]) with "a" in both groups, group 1 active.
    auto layout = EditorLayout::single(fileTabs({"a"}));
    layout = layout.split({.tab = fileTab("a"), .beside = 1, .direction = EditorSplitDirection::left, .source = 1,
                           .copy = true});
    layout = layout.activateGroup(1);
    // Leaf order and creation order differ here: group 2 was placed to the left of group 1 but was
    // created after it.
    EXPECT_EQ(layout.groupsInOrder().first().id, 2);
    EXPECT_EQ(layout.groups().first().id, 1);
    // Both groups hold a, so the answer follows the active group, first 1 and then 2, and not the
    // leaf order.
    EXPECT_EQ(layout.groupOf(fileTab("a"))->id, 1);
    EXPECT_EQ(layout.activateGroup(2).groupOf(fileTab("a"))->id, 2);
    EXPECT_EQ(layout.groupOf(fileTab("none")), std::nullopt);
    const auto holders = layout.groupsOf(EditorFileTabId{"a"});
    ASSERT_EQ(holders.size(), 2);
    EXPECT_EQ(holders.at(0).id, 2);
    EXPECT_TRUE(layout.isSplit());

    // A named group that lacks the tab gives way to groupOf.
    EXPECT_EQ(layout.open(fileTab("b")).activateGroup(2).activate(fileTab("b"), 2).activeGroupId(), 1);
}

TEST(EditorLayout, UnchangingOperationsReturnTheSameInstance)
{
    // Identity is checked because an equal copy would pass a plain comparison. The calls name the
    // group already active, a group that does not exist, or a tab that no group holds.
    const auto layout = EditorLayout::single(fileTabs({"a"}));
    EXPECT_TRUE(layout.activateGroup(1).isSameInstance(layout));
    EXPECT_TRUE(layout.activateGroup(5).isSameInstance(layout));
    EXPECT_TRUE(layout.activate(fileTab("b")).isSameInstance(layout));
    EXPECT_TRUE(layout.drop(fileTab("b"), 1).isSameInstance(layout));
    EXPECT_TRUE(layout.close(EditorFileTabId{"b"}).isSameInstance(layout));
}

TEST(EditorLayout, EqualStatesReachedDifferentlyCompareAndHashAlike)
{
    const auto viaMove = EditorLayout::single(fileTabs({"a", "b"}))
                             .split({.tab = fileTab("b"), .beside = 1, .source = 1})
                             .move({.tab = fileTab("b"), .source = 2, .target = 1});
    // b is shown in group 1 before the copy because dropping the copy later does not make group 1
    // show it, whereas moving it back does. Both routes then end with a, b showing b, group 1
    // active and 3 as the next id.
    const auto viaCopy = EditorLayout::single(fileTabs({"a", "b"}))
                             .activate(fileTab("b"))
                             .split({.tab = fileTab("b"), .beside = 1, .source = 1, .copy = true})
                             .drop(fileTab("b"), 2);
    EXPECT_FALSE(viaMove.isSameInstance(viaCopy));
    EXPECT_EQ(viaMove, viaCopy);
    EXPECT_EQ(qHash(viaMove), qHash(viaCopy));
    // The set keeps one element only if equality and hash agree, since it looks for duplicates
    // among values with equal hashes.
    EXPECT_EQ(QSet<EditorLayout>({viaMove, viaCopy}).size(), 1);

    // The next group id counts: a layout that never split differs from one that did.
    const auto neverSplit = EditorLayout::single(fileTabs({"a", "b"})).activate(fileTab("b"));
    EXPECT_NE(neverSplit, viaMove);
    EXPECT_EQ(neverSplit.groups(), viaMove.groups());
}

TEST(EditorLayout, PrintsItsParts)
{
    auto layout = EditorLayout::single(fileTabs({"a"}));
    layout = layout.split({.tab = fileTab("a"), .beside = 1, .direction = EditorSplitDirection::left, .source = 1,
                           .copy = true})
                 .open(previewToolTab());
    // Groups are printed in leaf order, 2 before 1, and not in creation order. Group 1 lists a but
    // shows nothing, because the copying split shows the tab in the new group.
    EXPECT_EQ(layout.toString(), "EditorLayout(Split(horizontal, [Leaf(2), Leaf(1)]), "
                                 "EditorGroup(2, [file:a, tool:preview], active: tool:preview), "
                                 "EditorGroup(1, [file:a], active: null), active: 2)");
    EXPECT_EQ(toString(EditorSplitDirection::up), "EditorSplitDirection.up");
    EXPECT_EQ(toString(EditorSplitAxis::vertical), "EditorSplitAxis.vertical");
    EXPECT_EQ(testing::PrintToString(layout.root()), "Split(horizontal, [Leaf(2), Leaf(1)])");
}
