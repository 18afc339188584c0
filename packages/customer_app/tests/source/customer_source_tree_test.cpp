/*
 * Checks how a flat list of paths becomes a tree of nodes, by flattening the result into one line
 * of text that a table can hold. Folders have no entries of their own in the input; they arise
 * from the path segments.
 */
#include "customer_app/source/customer_source_tree.h"

#include <gtest/gtest.h>

namespace varnel::customer_app {
namespace {

using vexa_core::CoreTreeNode;

// "label(key)" per node, children in brackets, "-" for a collapsed node.
QString outline(const QList<CoreTreeNode>& nodes)
{
    QStringList parts;
    for (const CoreTreeNode& node : nodes) {
        QString part = node.value + u'(' + node.key + u')' + (node.expanded ? QString() : QStringLiteral("-"));
        // The recursion puts a folder's children right after its label, so src/main.js alone reads
        // src(src)[main.js(src/main.js)].
        if (!node.children.isEmpty())
            part += u'[' + outline(node.children) + u']';
        parts.append(part);
    }
    return parts.join(u' ');
}

// Upper case sorts before lower case, so README.md (R is 0x52) precedes package.json (p is 0x70),
// and Z precedes a; Hangul follows the Latin letters.
TEST(CustomerSourceTree, FoldersComeFirstThenFilesEachInCodeUnitOrderAllExpanded)
{
    const struct {
        QStringList paths;
        const char* tree;
    } rows[] = {
            {{"src/main.js", "src/lib/a.js", "package.json", "README.md"},
             "src(src)[lib(src/lib)[a.js(src/lib/a.js)] main.js(src/main.js)] README.md(README.md) package.json(package.json)"},
            {{"b", "a/z/y.dart", "a/x.dart", "Z/q"}, "Z(Z)[q(Z/q)] a(a)[z(a/z)[y.dart(a/z/y.dart)] x.dart(a/x.dart)] b(b)"},
            {{"lib/한글.dart", "lib/main.dart"}, "lib(lib)[main.dart(lib/main.dart) 한글.dart(lib/한글.dart)]"},
            {{}, ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(outline(customerSourceNodes(row.paths)).toStdString(), row.tree) << row.paths.join(u',').toStdString();
}

// The folder takes children without being flagged as a branch, while the file below it takes none.
TEST(CustomerSourceTree, NodesCarryNoFlagsButTheirExpansion)
{
    const QList<CoreTreeNode> nodes = customerSourceNodes({QStringLiteral("lib/main.dart")});
    ASSERT_EQ(nodes.size(), 1);
    EXPECT_FALSE(nodes[0].isBranch);
    EXPECT_TRUE(nodes[0].takesChildren());
    EXPECT_FALSE(nodes[0].children[0].takesChildren());
}

} // namespace
} // namespace varnel::customer_app
