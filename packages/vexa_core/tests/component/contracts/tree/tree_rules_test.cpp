/*
 * Checks the rules for dropping and renaming tree nodes, and the controller that announces a
 * rename. The drop tests go from whether a parent may receive a node, to whether a full placement
 * is valid, to which position a pointer height means. The rename tests cover the initial selection
 * and the text that is finally committed. The controller test follows one listener list through
 * additions and removals, including an addition made during a notification.
 */
#include "vexa_core/component/contracts/tree/core_tree_controller.h"
#include "vexa_core/component/contracts/tree/tree_drop.h"
#include "vexa_core/component/contracts/tree/tree_rename.h"

#include <QHash>
#include <QStringList>
#include <gtest/gtest.h>

using namespace varnel::vexa_core;

namespace {

// The last flag is all that separates folder from file. It lets a folder without children accept a
// drop that a childless file refuses.
CoreTreeNode folder(const char* key) { return CoreTreeNode{QString::fromUtf8(key), {}, false, QString::fromUtf8(key), true}; }
CoreTreeNode file(const char* key) { return CoreTreeNode{QString::fromUtf8(key), {}, false, QString::fromUtf8(key), false}; }

// src → lib → deep, known only through the children function; deep → src closes a cycle.
CoreTreeChildrenOf cyclicChildren()
{
    const QHash<QString, QList<CoreTreeNode>> children{
        {QStringLiteral("src"), {file("readme"), folder("lib")}},
        {QStringLiteral("lib"), {folder("deep")}},
        {QStringLiteral("deep"), {folder("src")}},
    };
    // The map is captured by value so that the function can outlive this call. An unknown key
    // yields an empty list, which makes such a node childless.
    return [children](const CoreTreeNode& node) { return children.value(node.key); };
}

} // namespace

TEST(CoreTreeDropRules, AcceptsOnlyBranchesOutsideTheDraggedSubtree)
{
    const CoreTreeChildrenOf children = cyclicChildren();
    // These children sit on the node itself; the children function knows nothing of the key
    // bundle.
    CoreTreeNode leafWithChildren = file("bundle");
    leafWithChildren.children = {file("inner")};
    const struct {
        CoreTreeNode parent;
        bool expected;
    } cases[] = {
        {folder("deep"), false},  // its own grandchild, cycle and all
        {folder("lib"), false},
        {folder("src"), false},   // itself
        {file("notes"), false},   // a leaf takes no children
        {leafWithChildren, true}, // children make a branch
        {folder("other"), true},
    };
    // The dragged src has no children of its own, so its subtree is found through the function.
    // The key other lies outside the cycle, so a search of the subtree that did not remember
    // visited nodes would never finish on it.
    for (const auto& c : cases)
        EXPECT_EQ(CoreTreeDropRules::accepts(folder("src"), c.parent, children), c.expected) << c.parent.key.toStdString();
}

TEST(CoreTreeDropRules, PlacementChecksTheRowAndTheReceivingParent)
{
    const CoreTreeChildrenOf none = [](const CoreTreeNode&) { return QList<CoreTreeNode>{}; };
    const CoreTreeNode dragged = file("a.txt");
    // The parent root would be fine, but a node cannot be placed beside itself.
    EXPECT_FALSE(CoreTreeDropRules::acceptsPlacement(dragged, {dragged, folder("root"), CoreTreeDropPosition::before, 0}, none));
    // For an inside drop the receiving parent must be the row itself; here the row is docs and the
    // parent is root. The next case makes them agree and passes.
    EXPECT_FALSE(CoreTreeDropRules::acceptsPlacement(dragged, {folder("docs"), folder("root"), CoreTreeDropPosition::inside, 0}, none));
    EXPECT_TRUE(CoreTreeDropRules::acceptsPlacement(dragged, {folder("docs"), folder("docs"), CoreTreeDropPosition::inside, 0}, none));
    // The row is a leaf, which is fine for a drop after it, because root is the node that receives
    // the child.
    EXPECT_TRUE(CoreTreeDropRules::acceptsPlacement(dragged, {file("b.txt"), folder("root"), CoreTreeDropPosition::after, 3}, none));

    CoreTreeDropTarget target{file("b"), folder("root"), CoreTreeDropPosition::after, 3};
    CoreTreeDropTarget sameKeys = target;
    // Targets compare their nodes by key, so a changed value leaves both equality and hash alone,
    // while a changed index does not.
    sameKeys.node.value = QStringLiteral("renamed");
    EXPECT_EQ(target, sameKeys);
    EXPECT_EQ(qHash(target), qHash(sameKeys));
    sameKeys.index = 4;
    EXPECT_NE(target, sameKeys);
}

// The row starts at 100, the last argument, so y 104 in a height of 20 is a fraction of 0.2 and
// falls before. Rows that cannot nest have no middle band and split at 0.5.
TEST(CoreTreeDropRules, PositionAtBandsOfTheRow)
{
    const struct {
        bool hasParent, canNest;
        double y, height;
        CoreTreeDropPosition expected;
    } cases[] = {
        {true, true, 104, 20, CoreTreeDropPosition::before},
        {true, true, 105, 20, CoreTreeDropPosition::inside},  // 0.25 is in the middle band
        {true, true, 115, 20, CoreTreeDropPosition::inside},  // and so is 0.75
        {true, true, 116, 20, CoreTreeDropPosition::after},
        {true, false, 109.9, 20, CoreTreeDropPosition::before},
        {true, false, 110, 20, CoreTreeDropPosition::after},  // a leaf's lower half starts at exactly half
        {true, true, 300, 0, CoreTreeDropPosition::inside},   // no height: the middle
        {true, false, 300, 0, CoreTreeDropPosition::after},
        {true, true, 50, 20, CoreTreeDropPosition::before},   // above the row clamps to its top
        {false, false, 100, 20, CoreTreeDropPosition::inside}, // a root row
    };
    for (const auto& c : cases)
        EXPECT_EQ(CoreTreeDropRules::positionAt(c.hasParent, c.canNest, c.y, c.height, 100), c.expected)
            << c.y << " in " << c.height;
}

TEST(CoreTreeRenameRules, SelectionEndLeavesTheExtensionOfLeaves)
{
    // The end is the index of the last dot, so archive.tar.gz gives 11 and keeps .tar selected. A
    // leading dot starts no extension, and a branch name is selected whole.
    const struct {
        const char* label;
        bool isBranch;
        qsizetype expected;
    } cases[] = {{"archive.tar.gz", false, 11}, {"notes.md", false, 5}, {".env", false, 4},
                 {"Makefile", false, 8},        {"src.old", true, 7},   {"", false, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CoreTreeRenameRules::selectionEnd(QString::fromUtf8(c.label), c.isBranch), c.expected) << c.label;
}

TEST(CoreTreeRenameRules, CommittedLabelIgnoresBlankAndUnchangedEdits)
{
    // The edit is trimmed before it is compared, so spaces around the old label count as no
    // change. On b.txt the same input is a real rename and returns the trimmed text.
    EXPECT_EQ(CoreTreeRenameRules::committedLabel(file("a.txt"), QStringLiteral("  a.txt ")), std::nullopt);
    EXPECT_EQ(CoreTreeRenameRules::committedLabel(file("b.txt"), QStringLiteral("  a.txt ")), QStringLiteral("a.txt"));
    EXPECT_EQ(CoreTreeRenameRules::committedLabel(file("b.txt"), QStringLiteral(" \t\n")), std::nullopt);
}

TEST(CoreTreeController, ListenersByIdentityAndTheListInForce)
{
    CoreTreeController controller;
    QStringList calls;
    const CoreTreeRenameListener first([&](const QString& key) { calls << QStringLiteral("first ") + key; });
    // Does exactly what first does, so that a removal matching on anything but identity would show
    // up.
    const CoreTreeRenameListener lookalike([&](const QString& key) { calls << QStringLiteral("first ") + key; });
    // Held outside the lambda so that the listener added during a notification is still alive
    // after adder returns.
    std::optional<CoreTreeRenameListener> late;
    const CoreTreeRenameListener adder([&](const QString& key) {
        calls << QStringLiteral("adder ") + key;
        late.emplace([&](const QString& k) { calls << QStringLiteral("late ") + k; });
        controller.addRenameListener(*late);
    });

    controller.removeRenameListener(first); // never added: harmless
    controller.addRenameListener(first);
    controller.addRenameListener(adder);
    controller.addRenameListener(first);
    // Must remove nothing, since lookalike itself was never added.
    controller.removeRenameListener(lookalike);
    controller.startRename(QStringLiteral("k"));
    // first was added twice and runs twice, in order of addition. late joined during this round
    // and is absent, because the round uses the list as it stood at the start.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("first k"), QStringLiteral("adder k"), QStringLiteral("first k")}));

    calls.clear();
    // One call clears both registrations of first; otherwise a "first x" would appear next to
    // "late x" below.
    controller.removeRenameListener(first);
    controller.removeRenameListener(adder);
    controller.startRename(QStringLiteral("x"));
    EXPECT_EQ(calls, QStringList{QStringLiteral("late x")});

    controller.dispose();
    EXPECT_TRUE(controller.renameListeners().isEmpty());
}
