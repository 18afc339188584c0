// The visible-row walk: what is shown with and without roots, both expansion modes, the seeding of
// the kept expansion, the row cache by list identity, and the parent and row maps.

#include "vexa_kit/tree/tree_rows.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using vexa_core::CoreTreeNode;

CoreTreeNode leafNode(const QString& key)
{
    return CoreTreeNode{.value = key, .key = key};
}

CoreTreeNode branchNode(const QString& key, QList<CoreTreeNode> children, bool expanded = false)
{
    return CoreTreeNode{.value = key, .children = std::move(children), .expanded = expanded, .key = key};
}

TreeNodes listOf(QList<CoreTreeNode> nodes)
{
    return std::make_shared<const QList<CoreTreeNode>>(std::move(nodes));
}

// "depth:key" for every shown row.
QStringList shownRows(TreeRowWalk& walk)
{
    QStringList out;
    for (const TreeVisibleRow& row : walk.visibleRows())
        out << QStringLiteral("%1:%2").arg(row.depth).arg(row.node.key);
    return out;
}

TEST(TreeRowWalk, ShowsOnlyWhatExpandedBranchesOpen)
{
    struct Case {
        const char* name;
        bool showRoots;
        QList<CoreTreeNode> nodes;
        QStringList rows;
    };
    const CoreTreeNode src = branchNode("src", {leafNode("src/a"), branchNode("src/lib", {leafNode("src/lib/b")})}, true);
    const QList<Case> cases{
            {"roots at depth 0", true, {src, leafNode("README")}, {"0:src", "1:src/a", "1:src/lib", "0:README"}},
            {"without roots a top-level leaf shows nothing", false, {leafNode("README")}, {}},
            {"without roots an expanded root's children start at 0", false, {src}, {"0:src/a", "0:src/lib"}},
            {"without roots a collapsed root shows none of its children", false,
             {branchNode("root", {leafNode("root/x")})}, {}},
            {"a declared branch without children opens onto nothing", true,
             {CoreTreeNode{.value = "lazy", .expanded = true, .key = "lazy", .isBranch = true}}, {"0:lazy"}},
            {"no nodes", true, {}, {}},
    };
    for (const Case& c : cases) {
        TreeRowWalk walk;
        walk.setShowRoots(c.showRoots);
        walk.setNodes(listOf(c.nodes));
        EXPECT_EQ(shownRows(walk), c.rows) << c.name;
    }
}

TEST(TreeRowWalk, KeptExpansionIsSeededOnceAndToggledByKey)
{
    TreeRowWalk walk;
    // A collapsed branch's expanded child is seeded too, and shows once its parent opens.
    walk.setNodes(listOf({branchNode("a", {branchNode("a/b", {leafNode("a/b/c")}, true)}),
                          CoreTreeNode{.value = "leaf", .expanded = true, .key = "leaf"}}));
    EXPECT_EQ(walk.expandedKeys(), QSet<QString>{"a/b"}) << "an expanded leaf is not a branch to seed";
    EXPECT_EQ(shownRows(walk), QStringList({"0:a", "0:leaf"}));
    walk.toggle(walk.visibleRows().first().node);
    EXPECT_EQ(shownRows(walk), QStringList({"0:a", "1:a/b", "2:a/b/c", "0:leaf"}));

    // Later nodes seed nothing: a new node given expanded stays collapsed, known keys keep theirs.
    walk.setNodes(listOf({branchNode("a", {branchNode("a/b", {leafNode("a/b/c")})}),
                          branchNode("new", {leafNode("new/x")}, true)}));
    EXPECT_EQ(shownRows(walk), QStringList({"0:a", "1:a/b", "2:a/b/c", "0:new"}));
    walk.toggle(CoreTreeNode{.key = "a"});
    EXPECT_EQ(shownRows(walk), QStringList({"0:a", "0:new"}));
}

TEST(TreeRowWalk, ExpansionFromNodesFollowsOnlyTheNodes)
{
    TreeRowWalk walk;
    walk.setExpansionFromNodes(true);
    walk.setNodes(listOf({branchNode("a", {leafNode("a/x")}, false)}));
    walk.toggle(walk.visibleRows().first().node);
    EXPECT_EQ(shownRows(walk), QStringList({"0:a"})) << "a toggle waits for new nodes";
    walk.setNodes(listOf({branchNode("a", {leafNode("a/x")}, true)}));
    EXPECT_EQ(shownRows(walk), QStringList({"0:a", "1:a/x"}));
}

TEST(TreeRowWalk, RowsAreKeptForTheSameListObjectOnly)
{
    auto contents = std::make_shared<QList<CoreTreeNode>>(QList<CoreTreeNode>{leafNode("one")});
    TreeRowWalk walk;
    walk.setNodes(contents);
    EXPECT_EQ(shownRows(walk), QStringList({"0:one"}));
    // Changing the same list in place is not seen; an equal new list is walked again.
    contents->append(leafNode("two"));
    walk.setNodes(contents);
    EXPECT_EQ(shownRows(walk), QStringList({"0:one"}));
    walk.setNodes(listOf(*contents));
    EXPECT_EQ(shownRows(walk), QStringList({"0:one", "0:two"}));
    walk.setShowRoots(false);
    EXPECT_EQ(shownRows(walk), QStringList());
}

TEST(TreeRowWalk, MapsParentsAndRowsAndTheLaterDuplicateWins)
{
    TreeRowWalk walk;
    walk.setNodes(listOf({branchNode("p", {leafNode("dup"), branchNode("q", {leafNode("hidden")})}, true),
                          branchNode("dup", {leafNode("dup/child")}, true)}));
    EXPECT_EQ(walk.rowIndexOf("dup"), 3) << "the later node of a shared key owns the row entry";
    EXPECT_EQ(walk.parentOf("dup/child")->key, QStringLiteral("dup"));
    EXPECT_EQ(walk.parentOf("q")->key, QStringLiteral("p"));
    EXPECT_FALSE(walk.rowIndexOf("hidden")) << "a collapsed branch's children are not walked";
    EXPECT_FALSE(walk.parentOf("hidden"));
    // Both nodes of the shared key are one node to the kept expansion.
    walk.toggle(CoreTreeNode{.key = "dup"});
    EXPECT_EQ(shownRows(walk), QStringList({"0:p", "1:dup", "1:q", "0:dup"}));
}

} // namespace
} // namespace varnel::vexa_kit
