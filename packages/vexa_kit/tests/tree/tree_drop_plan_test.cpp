// Where a drop lands on a tree's rows: the position by the pointer's place in the row (quarters on a
// branch, halves on a leaf, always inside a top-level node), the parent and depth it gives, and the
// insertion index, which passes the whole visible subtree of an expanded branch for `after`.

#include "vexa_kit/tree/tree_drop_plan.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using vexa_core::CoreTreeDropPosition;
using vexa_core::CoreTreeNode;

CoreTreeNode leaf(const QString& key)
{
    return CoreTreeNode{.value = key, .children = {}, .expanded = false, .key = key, .isBranch = false};
}

CoreTreeNode branch(const QString& key, QList<CoreTreeNode> children, bool expanded)
{
    return CoreTreeNode{.value = key, .children = std::move(children), .expanded = expanded, .key = key, .isBranch = true};
}

// root(0) a(1) a/1(2) a/2(2) b(1) c(1, collapsed) d(1)
TreeRowWalk walkOf(bool showRoots)
{
    TreeRowWalk walk;
    walk.setShowRoots(showRoots);
    walk.setNodes(std::make_shared<const QList<CoreTreeNode>>(QList<CoreTreeNode>{
            branch("root", {branch("a", {leaf("a/1"), leaf("a/2")}, true), leaf("b"), branch("c", {leaf("c/1")}, false), leaf("d")},
                   true)}));
    return walk;
}

struct SpotCase {
    const char* key;
    // Of a row 40 high starting at 100.
    double y;
    std::optional<CoreTreeDropPosition> position;
    const char* parent;
    int index;
    int depth;
};

TEST(TreeDropPlan, PositionParentIndexAndDepthFromThePointer)
{
    using enum CoreTreeDropPosition;
    const SpotCase cases[] = {
            {"c", 105, before, "root", 5, 1},   {"c", 120, inside, "c", 6, 2},  {"c", 135, after, "root", 6, 1},
            {"b", 115, before, "root", 4, 1},   {"b", 125, after, "root", 5, 1}, {"a/1", 139, after, "a", 3, 2},
            // After an expanded branch: past its visible children, at its own depth.
            {"a", 138, after, "root", 4, 1},    {"a", 120, inside, "a", 2, 2},
            // A top-level node takes the drop inside wherever the pointer is.
            {"root", 101, inside, "root", 1, 1}, {"root", 139, inside, "root", 1, 1},
            // Hidden in a collapsed branch: no row, no target.
            {"c/1", 120, std::nullopt, "", 0, 0},
    };
    for (const SpotCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(c.y));
        TreeRowWalk walk = walkOf(true);
        CoreTreeNode node = leaf(QString::fromLatin1(c.key));
        const std::optional<TreeDropSpot> spot = treeDropSpotAt(walk, node, c.y, 100, 40);
        ASSERT_EQ(spot.has_value(), c.position.has_value());
        if (!spot)
            continue;
        EXPECT_EQ(spot->target.node.key, QLatin1String(c.key));
        EXPECT_EQ(spot->target.position, *c.position);
        EXPECT_EQ(spot->target.parent.key, QLatin1String(c.parent));
        EXPECT_EQ(spot->target.index, c.index);
        EXPECT_EQ(spot->depth, c.depth);
    }
}

TEST(TreeDropPlan, WithoutRootsTheHiddenTopLevelNodeIsTheParentOfTheFirstRows)
{
    TreeRowWalk walk = walkOf(false);
    const std::optional<TreeDropSpot> spot = treeDropSpotAt(walk, leaf("b"), 0, 0, 40);
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot->target.position, CoreTreeDropPosition::before);
    EXPECT_EQ(spot->target.parent.key, QStringLiteral("root"));
    EXPECT_EQ(spot->target.index, 3);
    EXPECT_EQ(spot->depth, 0);
}

TEST(TreeDropPlan, VisibleSubtreeRowsStopAtTheFirstRowNoDeeper)
{
    TreeRowWalk walk = walkOf(true);
    const QList<TreeVisibleRow>& rows = walk.visibleRows();
    EXPECT_EQ(treeVisibleSubtreeRows(rows, 0), 7);
    EXPECT_EQ(treeVisibleSubtreeRows(rows, 1), 3);
    EXPECT_EQ(treeVisibleSubtreeRows(rows, 5), 1) << "a collapsed branch is its row alone";
    EXPECT_EQ(treeVisibleSubtreeRows(rows, 6), 1);
    EXPECT_EQ(treeVisibleSubtreeRows(rows, 7), 0);
}

} // namespace
} // namespace varnel::vexa_kit
