/*
 * Checks the trees returned by the parser's two entry points: parseMarkdown, which reads a
 * document as blocks, and parseInline, which reads a piece as running text only. shape flattens a
 * node and its descendants into a short string, so each table row compares tags, nesting, order
 * and text at once. Attributes do not appear in that string, so a separate test reads them from
 * the nodes.
 */
#include "ui/markdown/markdown_parser.h"

#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

// The tree in a compact form: tags with their children in brackets, text in quotes.
QString shape(const MarkdownNode& node)
{
    // A text node is a leaf. Its text is copied because replace works in place, and line breaks
    // are written as a backslash and an n so that they show in the expected strings.
    if (node.isText())
        return u'"' + QString(node.text).replace(u'\n', QStringLiteral("\\n")) + u'"';
    QStringList inner;
    for (const MarkdownNode& child : node.children)
        inner.append(shape(child));
    // A node without children is its bare tag, such as br or hr, with no empty brackets.
    return node.tag + (inner.isEmpty() ? QString() : u'[' + inner.join(u',') + u']');
}

// Blocks are separated by spaces and siblings inside a block by commas, as in blockquote[p["q"]]
// hr.
QString shapeOf(const QString& markdown)
{
    QStringList blocks;
    for (const MarkdownNode& block : parseMarkdown(markdown))
        blocks.append(shape(block));
    return blocks.join(u' ');
}

TEST(MarkdownParser, GivesTheElementTreeOfEachConstruct)
{
    // In the markdown column \n is a real line break; in the raw strings of the tree column it is
    // the two characters that shape writes. Two spaces before a break give br, while a plain break
    // stays inside the text. An HTML block comes back as a text node, but an inline tag becomes an
    // html node without its source.
    const struct {
        const char* markdown;
        const char* tree;
    } cases[] = {
            {"", ""},
            {"# T\n\nA *b* **c** ~~d~~ `e`", R"(h1["T"] p["A ",em["b"]," ",strong["c"]," ",del["d"]," ",code["e"]])"},
            {"a  \nb\nc", R"(p["a",br,"b\nc"])"},
            {"[label](http://x) ![alt](y.png)", R"(p[a["label"]," ",img["alt"]])"},
            {"- [x] done\n- [ ] open", R"(ul[li[input,"done"],li[input,"open"]])"},
            {"> q\n\n---", R"(blockquote[p["q"]] hr)"},
            {"```dart\nx\n\n```", R"(pre[code["x\n\n"]])"},
            {"| a | b |\n|---|---|\n| 1 | 2 |", R"(table[thead[tr[th["a"],th["b"]]],tbody[tr[td["1"],td["2"]]]])"},
            {"x <b>y</b> &amp; &#x41;", R"(p["x ",html,"y",html," & A"])"},
            {"<div>\nraw *x*\n</div>", R"("<div>\nraw *x*\n</div>\n")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shapeOf(QString::fromUtf8(c.markdown)).toStdString(), c.tree) << c.markdown;
}

TEST(MarkdownParser, KeepsListStartsAndTaskMarksAsAttributes)
{
    const QList<MarkdownNode> blocks = parseMarkdown(QStringLiteral("3. a\n4. b"));
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks[0].tag, u"ol");
    // The list takes its start from the first item's number, and attributes are kept as strings.
    EXPECT_EQ(blocks[0].attribute(QStringLiteral("start")), u"3");
    const QList<MarkdownNode> tasks = parseMarkdown(QStringLiteral("- [x] a\n- [ ] b"));
    // The path runs from the list to its item to the input that stands for the mark. An open task
    // has no such attribute at all, hence the null check below.
    EXPECT_EQ(tasks[0].children[0].children[0].attribute(QStringLiteral("checked")), u"true");
    EXPECT_TRUE(tasks[0].children[1].children[0].attribute(QStringLiteral("checked")).isNull());
    // The inputs add nothing and the items are joined without a separator.
    EXPECT_EQ(tasks[0].textContent(), u"ab");
}

TEST(MarkdownParser, ReadsAPieceAsRunningTextWhateverItsLinesBeginWith)
{
    // Block markers stay literal, on later lines as well as the first, while emphasis, code, links
    // and strikethrough still become nodes.
    const struct {
        const char* markdown;
        const char* nodes;
    } cases[] = {
            {"", ""},
            {"a **b** _c_ `d`", R"("a ",strong["b"]," ",em["c"]," ",code["d"])"},
            {"_e_ and *f*", R"(em["e"]," and ",em["f"])"},
            {"# not a heading", R"("# not a heading")"},
            {"1. not a list", R"("1. not a list")"},
            {"- [ ] no task", R"("- [ ] no task")"},
            {"> no quote", R"("> no quote")"},
            {"    no code", R"("    no code")"},
            {"```", R"("```")"},
            {"---", R"("---")"},
            {"[x]: http://y", R"("[x]: http://y")"},
            {"<div>", R"(html)"},
            {"a | b", R"("a | b")"},
            {"a\n# b", R"("a\n# b")"},
            {"[l](u) ~~s~~", R"(a["l"]," ",del["s"])"},
    };
    for (const auto& c : cases) {
        QStringList nodes;
        for (const MarkdownNode& node : parseInline(QString::fromUtf8(c.markdown)))
            nodes.append(shape(node));
        EXPECT_EQ(nodes.join(u',').toStdString(), c.nodes) << c.markdown;
    }
}

} // namespace
} // namespace varnel::ui
