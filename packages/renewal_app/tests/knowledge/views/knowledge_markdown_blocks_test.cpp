/*
 * Checks how Markdown text becomes the flat list of blocks that the knowledge view draws, and how
 * a table inside it gets its column widths, cell faces and confidence badges. Most tests go from
 * Markdown text through knowledgeMarkdownBlocks; one builds the table nodes by hand and calls
 * knowledgeTableLayout directly. The text scale is an argument of both, so widths can be checked
 * as plain numbers without a scene.
 */
#include "renewal_app/knowledge/views/knowledge_markdown_blocks.h"

#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

using Face = KnowledgeTableCell::Face;
using Kind = KnowledgeMarkdownBlock::Kind;

// Returns the layout of the first table in the Markdown. If there is none, it records a failure
// and returns an empty layout, so callers must assert the number of body rows before indexing into
// them.
KnowledgeTableLayout tableOf(const QString& markdown, double textScale = 1)
{
    const QList<KnowledgeMarkdownBlock> blocks = knowledgeMarkdownBlocks(markdown, textScale);
    for (const KnowledgeMarkdownBlock& block : blocks)
        if (block.table)
            return *block.table;
    ADD_FAILURE() << "no table in " << markdown.toStdString();
    return {};
}

TEST(KnowledgeMarkdownTable, ARulesTableFixesItsIdEnforcementAndConfidenceColumns)
{
    // A scale of 1.5 shows which parts of a width grow with the text, and the rows vary the
    // confidence cell: exact, surrounded by blanks, and with an extra character.
    const KnowledgeTableLayout table = tableOf(QStringLiteral(
            "| ID | 규칙 | 강제 | 확신도 |\n|---|---|---|---|\n| R-1 | 금액은 정수 | lint | 높음 |\n| R-2 | 환불 | — |  높음  |\n| R-3 | 쿠폰 | — | 높음! |\n"),
                                               1.5);
    EXPECT_TRUE(table.rules);
    // Only the width itself is scaled, not the gap of 12: the columns are 147, 177 and 150 wide.
    // The last column has no gap after it, and column 1, the rule text, is absent because it takes
    // the remaining width.
    EXPECT_EQ(table.fixedWidths, (QMap<int, double>{{0, 90 * 1.5 + 12}, {2, 110 * 1.5 + 12}, {3, 100 * 1.5}}));
    EXPECT_DOUBLE_EQ(table.minimumWidth, 640 * 1.5);
    ASSERT_EQ(table.body.size(), 3);
    EXPECT_EQ(table.body[0][0].face, Face::ruleId);
    EXPECT_EQ(table.body[0][1].face, Face::rule);
    EXPECT_EQ(table.body[0][2].face, Face::enforced);
    EXPECT_TRUE(table.body[0][2].gapAfter);
    EXPECT_FALSE(table.body[0][3].gapAfter);
    EXPECT_EQ(table.body[0][3].confidence, KnowledgeConfidence::high);
    EXPECT_EQ(table.body[1][3].confidence, KnowledgeConfidence::high) << "blanks around it";
    EXPECT_EQ(table.body[1][3].text, QStringLiteral("높음"));
    EXPECT_EQ(table.body[2][3].confidence, KnowledgeConfidence::none);
    // The cell still belongs to the confidence column although its text is no known level, so it
    // has no badge and keeps its text as written.
    EXPECT_TRUE(table.body[2][3].confidenceColumn);
    EXPECT_EQ(table.body[2][3].text, QStringLiteral("높음!"));
}

TEST(KnowledgeMarkdownTable, OtherTablesShareTheirWidthButStillBadgeConfidence)
{
    // The badge depends on the column's header and the cell's text, not on the table being a rules
    // table, so both rows here get one.
    const KnowledgeTableLayout table = tableOf(QStringLiteral("| 항목 | 확신도 |\n|---|---|\n| 결제 | 확인 필요 |\n| 환불 | 중간 |\n"));
    EXPECT_FALSE(table.rules);
    EXPECT_TRUE(table.fixedWidths.isEmpty());
    EXPECT_DOUBLE_EQ(table.minimumWidth, 480);
    EXPECT_EQ(table.body[0][0].face, Face::plain);
    EXPECT_EQ(table.body[0][1].confidence, KnowledgeConfidence::unconfirmed);
    EXPECT_EQ(table.body[1][1].confidence, KnowledgeConfidence::medium);
}

TEST(KnowledgeMarkdownTable, ARulesTableWithoutIdHasNoMonospaceAndExtraCellsAreOrdinary)
{
    // md4c keeps a body row's cells beyond the header's count out; a row element built by hand
    // stands for a renderer that keeps them.
    using ui::MarkdownNode;
    // Builds a table row whose cells carry the given tag, th for the header and td for the body,
    // each holding one text node.
    const auto row = [](QStringList texts, const char* tag) {
        MarkdownNode tr = MarkdownNode::element(QStringLiteral("tr"));
        for (const QString& text : texts)
            tr.children.append(MarkdownNode::element(QString::fromUtf8(tag), {MarkdownNode::textNode(text)}));
        return tr;
    };
    // Two headers against four body cells: the third and fourth cells have no header to give them
    // a meaning.
    const MarkdownNode table = MarkdownNode::element(
            QStringLiteral("table"), {MarkdownNode::element(QStringLiteral("thead"), {row({"규칙", "강제"}, "th")}),
                                      MarkdownNode::element(QStringLiteral("tbody"), {row({" 금액 ", "lint", "덧붙임", "높음"}, "td")})});
    const KnowledgeTableLayout layout = knowledgeTableLayout(table, 1);
    EXPECT_TRUE(layout.rules);
    ASSERT_EQ(layout.body.size(), 1);
    // With no ID column, the first cell must not take the identifier face just because it comes
    // first.
    for (const KnowledgeTableCell& cell : layout.body[0])
        EXPECT_NE(cell.face, Face::ruleId);
    EXPECT_EQ(layout.body[0][0].text, QStringLiteral(" 금액 ")) << "text cells are not trimmed";
    EXPECT_EQ(layout.body[0][2].face, Face::ruleOther);
    EXPECT_EQ(layout.body[0][3].confidence, KnowledgeConfidence::none) << "no header, no badge";
    // The gap of 12 is there although 강제 is the last header, because the body row runs on past it
    // to four cells.
    EXPECT_EQ(layout.fixedWidths, (QMap<int, double>{{1, 110 + 12}})) << "강제 is not the table's last column";
}

TEST(KnowledgeMarkdownBlocks, InlineMarkupBecomesStyledRunsAndHtmlStaysText)
{
    // The first paragraph holds each inline style once, an image without alternative text and an
    // image with it. The two HTML pieces stand in paragraphs of their own and must come out as
    // blocks two and three.
    const QList<KnowledgeMarkdownBlock> blocks = knowledgeMarkdownBlocks(
            QStringLiteral("**굵게** *기울임* ~~취소~~ `코드` [링크](https://example.com) ![](https://example.com/a.png) ![그림](b.png)\n\n"
                           "<script>alert(1)</script>\n\n<img src=\"http://example.com/x.png\">\n"),
            1);
    ASSERT_EQ(blocks.size(), 3);
    const QList<KnowledgeMarkdownSpan> spans = blocks[0].spans;
    // Finds a span by its whole text, so it also proves that the markup characters are gone and
    // that the styled run is separate from its neighbours. A miss records a failure and returns a
    // default span.
    const auto spanOf = [&](const QString& text) {
        for (const KnowledgeMarkdownSpan& span : spans)
            if (span.text == text)
                return span;
        ADD_FAILURE() << "no span " << text.toStdString();
        return KnowledgeMarkdownSpan{};
    };
    EXPECT_TRUE(spanOf(QStringLiteral("굵게")).bold);
    EXPECT_TRUE(spanOf(QStringLiteral("기울임")).italic);
    EXPECT_TRUE(spanOf(QStringLiteral("취소")).strike);
    EXPECT_TRUE(spanOf(QStringLiteral("코드")).code);
    EXPECT_TRUE(spanOf(QStringLiteral("링크")).link);
    EXPECT_TRUE(blocks[0].text().contains(QStringLiteral("https://example.com/a.png"))) << "empty alternative text: the address";
    EXPECT_TRUE(blocks[0].text().contains(QStringLiteral("그림")));
    // An image with alternative text shows that text only; its address appears just when there is
    // nothing else to show.
    EXPECT_FALSE(blocks[0].text().contains(QStringLiteral("b.png")));
    EXPECT_EQ(blocks[1].text(), QStringLiteral("<script>alert(1)</script>"));
    EXPECT_EQ(blocks[2].text(), QStringLiteral("<img src=\"http://example.com/x.png\">"));

    const QList<KnowledgeMarkdownBlock> inline_ =
            knowledgeMarkdownBlocks(QStringLiteral("보기 <img src=\"http://example.com/y.png\"> 와 <b>굵게</b>"), 1);
    ASSERT_EQ(inline_.size(), 1);
    EXPECT_EQ(inline_[0].text(), QStringLiteral("보기 <img src=\"http://example.com/y.png\"> 와 <b>굵게</b>"))
            << "inline tags inside a paragraph stay text too";
    // A literal b tag must not switch on bold, since only Markdown markup may style a run.
    for (const KnowledgeMarkdownSpan& span : inline_[0].spans)
        EXPECT_FALSE(span.bold) << span.text.toStdString();
}

TEST(KnowledgeMarkdownBlocks, BlocksKeepTheirKindLevelMarkersAndDepths)
{
    // One sample of each kind, with a list nested in a list, to show that nesting is flattened
    // into blocks that carry their own depths.
    const QList<KnowledgeMarkdownBlock> blocks = knowledgeMarkdownBlocks(
            QStringLiteral("## 둘\n\n- 하나\n  - 안쪽\n- [ ] 할 일\n\n3. 셋\n\n> 인용\n\n```\ncode\n```\n\n---\n"), 1);
    struct Expected {
        Kind kind;
        int level;
        const char* marker;
        int list;
        int quote;
        const char* text;
    };
    // The nested item is a block of its own at list depth 2, directly after its parent. A task
    // item has the box in place of the bullet, and the ordered item keeps its number 3 from the
    // source. Markers are never part of the text, and the code block's text has no final newline.
    const QList<Expected> expected{
            {Kind::heading, 2, "", 0, 0, "둘"},   {Kind::paragraph, 0, "•", 1, 0, "하나"}, {Kind::paragraph, 0, "•", 2, 0, "안쪽"},
            {Kind::paragraph, 0, "☐", 1, 0, "할 일"}, {Kind::paragraph, 0, "3.", 1, 0, "셋"}, {Kind::paragraph, 0, "", 0, 1, "인용"},
            {Kind::code, 0, "", 0, 0, "code"},    {Kind::rule, 0, "", 0, 0, ""},
    };
    // Must be fatal, because the loop indexes both lists with the same counter.
    ASSERT_EQ(blocks.size(), expected.size());
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].kind, expected[i].kind) << i;
        EXPECT_EQ(blocks[i].level, expected[i].level) << i;
        EXPECT_EQ(blocks[i].marker, QString::fromUtf8(expected[i].marker)) << i;
        EXPECT_EQ(blocks[i].listDepth, expected[i].list) << i;
        EXPECT_EQ(blocks[i].quoteDepth, expected[i].quote) << i;
        EXPECT_EQ(blocks[i].text(), QString::fromUtf8(expected[i].text)) << i;
    }
}

} // namespace
} // namespace varnel::renewal_app
