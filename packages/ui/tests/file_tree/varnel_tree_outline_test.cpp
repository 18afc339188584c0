// The explorer's node and outline: names and parents by path, equality without status, labels, and
// opening and closing folders with their refusals and revision.

#include "ui/file_tree/varnel_tree_outline.h"

#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

// These tests check the outline as a plain value, with no scene: a flat list of visible rows that
// grows when a folder is expanded with children supplied by the caller and shrinks when it is
// collapsed. Most outline tests render the rows to indented strings and compare the whole list, so
// order, depth and open state are checked together. The revision counter is checked alongside,
// rising by one for each successful change and staying put on a refusal. The node and status tests
// cover the values those rows carry.
VarnelTreeNode outlineDir(const QString& path) { return {path, VarnelNodeKind::directory}; }
VarnelTreeNode outlineFile(const QString& path) { return {path, VarnelNodeKind::file}; }

// Renders a row as two spaces per depth level, the path, and " +" when it is open, so an open
// src/a at depth 1 becomes "  src/a +". The three-argument form of arg replaces all markers in one
// pass, so a percent sign in a path is not taken for a marker.
QStringList shown(const VarnelTreeOutline& outline)
{
    QStringList out;
    for (const VarnelTreeRow& row : outline.rows())
        out << QStringLiteral("%1%2%3").arg(QString(row.depth * 2, QLatin1Char(' ')), row.node.path,
                                            row.expanded ? QStringLiteral(" +") : QString());
    return out;
}

TEST(VarnelTreeNode, NamesItselfAndItsParentByPath)
{
    struct Case {
        QString path;
        QString name;
        std::optional<QString> parent;
    };
    // A top-level path has no parent at all, which is nullopt and not an empty string. A leading
    // slash does not count as a parent, so "/a" behaves like "a" here, and an empty path has an
    // empty name.
    const Case cases[] = {
        {QStringLiteral("a"), QStringLiteral("a"), std::nullopt},
        {QStringLiteral("a/b/c"), QStringLiteral("c"), QStringLiteral("a/b")},
        {QStringLiteral("/a"), QStringLiteral("a"), std::nullopt},
        {QString(), QString(), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outlineFile(c.path).name(), c.name) << c.path.toStdString();
        EXPECT_EQ(outlineFile(c.path).parentPath(), c.parent) << c.path.toStdString();
    }
    EXPECT_EQ(outlineFile(QStringLiteral("a/b")).toString(), QStringLiteral("VarnelTreeNode(a/b)"));
}

TEST(VarnelTreeNode, IsEqualByPathAndKindWhateverItsStatus)
{
    VarnelTreeNode changed = outlineFile(QStringLiteral("a.txt"));
    changed.status = VarnelChangeStatus::modified;
    EXPECT_EQ(changed, outlineFile(QStringLiteral("a.txt")));
    // Equal nodes must hash alike, or hashed containers would treat them as different. Status
    // therefore stays out of both, which means that comparing nodes with == does not reveal a
    // status change.
    EXPECT_EQ(qHash(changed), qHash(outlineFile(QStringLiteral("a.txt"))));
    EXPECT_NE(outlineDir(QStringLiteral("a.txt")), outlineFile(QStringLiteral("a.txt")));
}

TEST(VarnelChangeStatus, LabelsEveryStatusButNone)
{
    // No status gives nullopt, so callers can tell "nothing to show" from a label.
    EXPECT_EQ(labelOf(VarnelChangeStatus::none), std::nullopt);
    EXPECT_EQ(labelOf(VarnelChangeStatus::modified), QStringLiteral("수정됨"));
    EXPECT_EQ(labelOf(VarnelChangeStatus::added), QStringLiteral("추가됨"));
    EXPECT_EQ(labelOf(VarnelChangeStatus::deleted), QStringLiteral("삭제됨"));
    EXPECT_EQ(labelOf(VarnelChangeStatus::untracked), QStringLiteral("추적 안 함"));
    EXPECT_EQ(labelOf(VarnelChangeStatus::conflicted), QStringLiteral("충돌"));
    EXPECT_EQ(toString(VarnelChangeStatus::untracked), QStringLiteral("VarnelChangeStatus.untracked"));
}

// GoogleTest builds a new fixture for every test, so each one starts from three collapsed rows at
// revision 0. Children are given by full path, not relative to their folder.
class VarnelTreeOutlineTest : public ::testing::Test {
protected:
    VarnelTreeOutline outline{{outlineDir(QStringLiteral("src")), outlineFile(QStringLiteral("README.md")), outlineDir(QStringLiteral("test"))}};
    const QList<VarnelTreeNode> srcChildren{outlineDir(QStringLiteral("src/a")), outlineFile(QStringLiteral("src/main.cpp"))};
    const QList<VarnelTreeNode> aChildren{outlineFile(QStringLiteral("src/a/x.h"))};
};

TEST_F(VarnelTreeOutlineTest, StartsWithOneCollapsedTopRowPerNode)
{
    EXPECT_EQ(shown(outline), (QStringList{"src", "README.md", "test"}));
    EXPECT_EQ(outline.revision(), 0);
    EXPECT_TRUE(outline.expandedPaths().isEmpty());
    EXPECT_EQ(outline.indexOf(QStringLiteral("test")), 2);
    // An unknown path gives -1, which callers must check before using the result as an index.
    EXPECT_EQ(outline.indexOf(QStringLiteral("nope")), -1);
    EXPECT_EQ(outline.rows().first().toString(), QStringLiteral("VarnelTreeRow(src, depth: 0)"));
}

TEST_F(VarnelTreeOutlineTest, RefusesToExpandAFileAnOpenFolderOrAMissingPath)
{
    ASSERT_TRUE(outline.expand(QStringLiteral("src"), srcChildren));
    const QStringList before = shown(outline);
    // Covers the three refusals: a file, a folder that is already open, and a path with no row.
    // The children passed belong elsewhere, so any wrongful insert would show up in the rows. The
    // revision stays at the 1 left by the successful expand.
    for (const QString& path : {QStringLiteral("README.md"), QStringLiteral("src"), QStringLiteral("missing")}) {
        EXPECT_FALSE(outline.expand(path, aChildren)) << path.toStdString();
        EXPECT_EQ(outline.revision(), 1) << path.toStdString();
    }
    EXPECT_EQ(shown(outline), before);
}

TEST_F(VarnelTreeOutlineTest, CollapsingAFolderRemovesItsSubtreeAndForgetsTheFoldersOpenedInside)
{
    ASSERT_TRUE(outline.expand(QStringLiteral("src"), srcChildren));
    ASSERT_TRUE(outline.expand(QStringLiteral("src/a"), aChildren));
    EXPECT_EQ(shown(outline), (QStringList{"src +", "  src/a +", "    src/a/x.h", "  src/main.cpp", "README.md", "test"}));
    EXPECT_EQ(outline.expandedPaths(), (QSet<QString>{"src", "src/a"}));

    ASSERT_TRUE(outline.collapse(QStringLiteral("src")));
    EXPECT_EQ(shown(outline), (QStringList{"src", "README.md", "test"}));
    EXPECT_TRUE(outline.expandedPaths().isEmpty());
    // Two expands and one collapse make 3. The collapse counts once, although it removed three
    // rows and closed two folders.
    EXPECT_EQ(outline.revision(), 3);

    // The caller supplies the children again, and src/a comes back closed because collapsing its
    // parent dropped its open state.
    ASSERT_TRUE(outline.expand(QStringLiteral("src"), srcChildren));
    EXPECT_EQ(shown(outline), (QStringList{"src +", "  src/a", "  src/main.cpp", "README.md", "test"}));
}

TEST_F(VarnelTreeOutlineTest, CollapseKeepsSiblingsThatOnlyShareAPrefix)
{
    // "src" is a string prefix of "src-old" and "src-old/b", so a bare prefix match would remove
    // the neighbour's rows too. A descendant has to match "src/", slash included.
    VarnelTreeOutline lookalikes{{outlineDir(QStringLiteral("src")), outlineDir(QStringLiteral("src-old"))}};
    ASSERT_TRUE(lookalikes.expand(QStringLiteral("src"), {outlineFile(QStringLiteral("src/a"))}));
    ASSERT_TRUE(lookalikes.expand(QStringLiteral("src-old"), {outlineFile(QStringLiteral("src-old/b"))}));
    ASSERT_TRUE(lookalikes.collapse(QStringLiteral("src")));
    EXPECT_EQ(shown(lookalikes), (QStringList{"src", "src-old +", "  src-old/b"}));
    EXPECT_EQ(lookalikes.expandedPaths(), (QSet<QString>{"src-old"}));
}

TEST_F(VarnelTreeOutlineTest, RefusesToCollapseWhatIsNotOpen)
{
    EXPECT_FALSE(outline.collapse(QStringLiteral("src")));
    EXPECT_FALSE(outline.collapse(QStringLiteral("missing")));
    // With nothing open, collapsing everything is also a refusal: it returns false and leaves the
    // revision alone.
    EXPECT_FALSE(outline.collapseAll());
    EXPECT_EQ(outline.revision(), 0);
}

TEST_F(VarnelTreeOutlineTest, CollapseAllLeavesTheTopRowsCollapsed)
{
    ASSERT_TRUE(outline.expand(QStringLiteral("src"), srcChildren));
    ASSERT_TRUE(outline.expand(QStringLiteral("src/a"), aChildren));
    ASSERT_TRUE(outline.expand(QStringLiteral("test"), {outlineFile(QStringLiteral("test/t.cpp"))}));
    ASSERT_TRUE(outline.collapseAll());
    EXPECT_EQ(shown(outline), (QStringList{"src", "README.md", "test"}));
    EXPECT_TRUE(outline.expandedPaths().isEmpty());
    // Three expands plus one for the whole collapseAll, however many folders it closes.
    EXPECT_EQ(outline.revision(), 4);
}

} // namespace
} // namespace varnel::ui
