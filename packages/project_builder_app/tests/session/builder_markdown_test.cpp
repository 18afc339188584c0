/*
 * Checks how Markdown text becomes a flat list of styled blocks, and how the BuilderMarkdown item
 * shows, selects and copies a whole reply. The first tests call builderMarkdownBlocks directly and
 * compare markers, spans, indents and gaps; the later ones load the item into a KitScene and find
 * its parts by object name. The copy test chains three helpers: rightClick sends the mouse events,
 * settleMenu lets the menu come or go, and menuRows then looks up the rows to click.
 */
#include "project_builder_app/session/builder_markdown.h"
#include "project_builder_app/session/builder_markdown_document.h"

#include "project_builder_app/tests/session/scene_clicks.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickTextDocument>
#include <QTextDocument>
#include "project_builder/tests/qstring_printer.h"

#include <gtest/gtest.h>

namespace varnel::project_builder_app::markdown_test {
namespace {

using Block = BuilderMarkdownBlock;
using Span = BuilderMarkdownSpan;

// Gives one entry per block, in order, so a whole list's numbering can be compared in a single
// check.
QStringList markersOf(const QList<Block>& blocks)
{
    QStringList markers;
    for (const Block& block : blocks)
        markers.append(block.marker);
    return markers;
}

// Only the first number of the source counts. "3. a\n7. b" starts at 3 and goes up by one, so its
// markers are "3." and "4." and the written 7 is ignored.
TEST(BuilderMarkdown, NumbersAnOrderedListFromItsStart)
{
    const struct {
        const char* markdown;
        QStringList markers;
    } cases[] = {
            {"1. a\n2. b", {"1.", "2."}},
            {"3. a\n7. b", {"3.", "4."}},
            {"- a\n- b", {"•", "•"}},
    };
    for (const auto& c : cases) {
        const QList<Block> blocks = builderMarkdownBlocks(QString::fromUtf8(c.markdown));
        EXPECT_EQ(markersOf(blocks), c.markers) << c.markdown;
        // The lines below index two blocks, so a wrong count ends the test here. The marker check
        // runs first, as its message names the case.
        ASSERT_EQ(blocks.size(), 2);
        // A list level is 30 wide: a top-level item starts at 30, and an item of a list nested in
        // it at 60.
        EXPECT_EQ(blocks[0].indent, 30);
        EXPECT_EQ(blocks[1].spacingBefore, 6);
    }
}

// Spans carry flags instead of nesting. Bold around code gives three spans, the middle one both
// bold and mono, while neighbours of equal style are joined: "see " and the link's label come back
// as one span.
TEST(BuilderMarkdown, GivesInlineElementsAsPlainStyledSpans)
{
    const struct {
        const char* markdown;
        QList<Span> spans;
    } cases[] = {
            // A link shows its label as ordinary text.
            {"see [the docs](http://example.com)", {{.text = "see the docs"}}},
            {"**a `b` c**", {{.text = "a ", .bold = true}, {.text = "b", .bold = true, .mono = true}, {.text = " c", .bold = true}}},
            {"[x **y**](u)", {{.text = "x "}, {.text = "y", .bold = true}}},
            {"*i* ~~s~~", {{.text = "i", .italic = true}, {.text = " "}, {.text = "s", .strike = true}}},
            {"a  \nb", {{.text = "a\nb"}}},
            // Inline HTML shows nothing of its tags.
            {"<b>x</b>", {{.text = "x"}}},
            {"![](pic.png)", {}},
    };
    for (const auto& c : cases) {
        const QList<Block> blocks = builderMarkdownBlocks(QString::fromUtf8(c.markdown));
        // An image without alternative text still makes a block, just one with no spans, so this
        // count holds for that case too.
        ASSERT_EQ(blocks.size(), 1) << c.markdown;
        EXPECT_EQ(blocks[0].spans, c.spans) << c.markdown;
    }
}

// One source holds the different kinds of block, and the indexes below follow its order: two
// headings, a paragraph, the fence, the rule, the table, and the quote as two blocks, eight in
// all.
TEST(BuilderMarkdown, MapsBlocksToRolesKindsAndGaps)
{
    const QList<Block> blocks = builderMarkdownBlocks(QStringLiteral(
            "# Title\n\n### Small\n\ntext\n\n```dart\nline 1\n\nline 2\n\n\n```\n\n---\n\n"
            "| a | b |\n|---|---|\n| 1 | 2 |\n|  3 |4 |\n\n> quoted\n>\n> again"));
    ASSERT_EQ(blocks.size(), 8);
    EXPECT_EQ(blocks[0].role, Block::Role::titleMedium);
    EXPECT_EQ(blocks[0].spacingBefore, 0);
    EXPECT_EQ(blocks[1].role, Block::Role::titleSmall);
    EXPECT_EQ(blocks[1].spacingBefore, 10);
    EXPECT_EQ(blocks[2].role, Block::Role::bodyMedium);
    // The fenced block keeps its inner breaks and loses the trailing blank lines; no language shows.
    EXPECT_EQ(blocks[3].kind, Block::Kind::code);
    EXPECT_EQ(blocks[3].role, Block::Role::labelMedium);
    EXPECT_EQ(blocks[3].spans, (QList<Span>{{.text = "line 1\n\nline 2"}}));
    EXPECT_EQ(blocks[4].kind, Block::Kind::rule);
    EXPECT_EQ(blocks[5].kind, Block::Kind::table);
    EXPECT_EQ(blocks[5].role, Block::Role::bodySmall);
    // A table is flattened into text: cells are trimmed and joined with " | ", rows with a line
    // break, and the row of dashes is dropped. "|  3 |4 |" therefore reads "3 | 4".
    EXPECT_EQ(blocks[5].text(), u"a | b\n1 | 2\n3 | 4");
    // The quote's paragraphs sit past its rule, 6 apart, both under one rule.
    EXPECT_EQ(blocks[6].indent, 15);
    EXPECT_EQ(blocks[6].spacingBefore, 10);
    EXPECT_EQ(blocks[7].spacingBefore, 6);
    EXPECT_EQ(blocks[6].quotes, blocks[7].quotes);
    // The quote's rule stands at 0 while its text starts at 15. The size is asserted first because
    // quotes[0] is read next.
    ASSERT_EQ(blocks[6].quotes.size(), 1);
    EXPECT_EQ(blocks[6].quotes[0].x, 0);
}

// A nested list does not stay nested in the result: the outer item's own text comes first, the
// inner items follow as blocks of the same flat list, and the outer numbering then goes on at 2.
TEST(BuilderMarkdown, RendersAListItemsBlocksAfterItsGatheredText)
{
    const QList<Block> blocks = builderMarkdownBlocks(QStringLiteral("1. first\n   - inner a\n   - inner b\n2. second"));
    ASSERT_EQ(blocks.size(), 4);
    EXPECT_EQ(blocks[0].marker, u"1.");
    EXPECT_EQ(blocks[0].text(), u"first");
    EXPECT_EQ(blocks[1].marker, u"•");
    EXPECT_EQ(blocks[1].indent, 60);
    // The first block inside an item sits 4 below the item's text, while items of one list are 6
    // apart, even when a nested list ends in between.
    EXPECT_EQ(blocks[1].spacingBefore, 4);
    EXPECT_EQ(blocks[2].spacingBefore, 6);
    EXPECT_EQ(blocks[3].marker, u"2.");
    EXPECT_EQ(blocks[3].spacingBefore, 6);
    EXPECT_EQ(blocks[3].indent, 30);
}

TEST(BuilderMarkdown, AnEmptyReplyIsAnEmptyColumn)
{
    EXPECT_TRUE(builderMarkdownBlocks(QString()).isEmpty());
    vexa_kit::KitScene scene(QStringLiteral("BuilderMarkdown { objectName: \"reply\"; width: 300; text: \"\" }"),
                             {QStringLiteral("varnel.project_builder_app")});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    EXPECT_EQ(scene.item(QStringLiteral("reply"))->implicitHeight(), 0);
}

TEST(BuilderMarkdown, WritesTheWholeReplyAsOneSelectablePlainDocument)
{
    // Mixes headings, lists, a quote, a fence, a table, links and inline HTML, so the checks below
    // show that all of it lands in one text document.
    const QString reply = QStringLiteral(
            "## 바꾼 곳\n\n예약 버튼의 **색을 `Colors.green`** 으로 바꿨어요. [문서](https://example.com) 참고.\n\n"
            "3. 첫째\n4. 둘째\n   - [x] 안쪽\n\n> 인용한 말\n>\n> 둘째 줄\n\n"
            "```dart\nElevatedButton(\n  onPressed: book,\n)\n\n```\n\n---\n\n"
            "| 파일 | 바뀐 줄 |\n|---|---|\n| lib/main.dart | 12 |\n| lib/app.dart | 3 |\n\n<b>태그</b> ~~지움~~ *기울임*");
    // The reply has to become a QML string literal. A JSON array of one string is written
    // compactly and its brackets are cut off, turning ["a"] into "a", which leaves quotes and line
    // breaks escaped.
    vexa_kit::KitScene scene(QStringLiteral("Item { anchors.fill: parent\n"
                                            "  BuilderMarkdown { objectName: \"reply\"; x: 16; y: 16; width: 420; text: %1 } }")
                                     .arg(QString::fromUtf8(QJsonDocument(QJsonArray{reply}).toJson(QJsonDocument::Compact)).mid(1).chopped(1)),
                             {QStringLiteral("varnel.project_builder_app")}, {480, 560});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* text = scene.item(QStringLiteral("varnel.workspace_chat.markdown.text"));
    ASSERT_NE(text, nullptr);
    const auto* document = text->property("textDocument").value<QQuickTextDocument*>();
    ASSERT_NE(document, nullptr);
    const QString plain = document->textDocument()->toPlainText();
    EXPECT_TRUE(plain.contains(QStringLiteral("예약 버튼의 색을 Colors.green 으로 바꿨어요. 문서 참고."))) << plain.toStdString();
    // The marker is part of the document's text, set between two tabs, and the list keeps its
    // start at 3.
    EXPECT_TRUE(plain.contains(QStringLiteral("\t3.\t첫째"))) << plain.toStdString();
    EXPECT_TRUE(plain.contains(QStringLiteral("파일 | 바뀐 줄"))) << plain.toStdString();
    EXPECT_FALSE(plain.contains(QStringLiteral("<b>")));
    EXPECT_FALSE(plain.contains(QStringLiteral("https://")));
    EXPECT_TRUE(text->property("readOnly").toBool());
    EXPECT_TRUE(text->property("selectByMouse").toBool());
    // The exact height depends on the fonts in use, so only a lower bound is checked.
    EXPECT_GT(scene.item(QStringLiteral("reply"))->implicitHeight(), 200);
    scene.saveScreenshots(QStringLiteral("builder-markdown"));
}

// Steps the scene by 16 and then 150 ms, with a rendered frame after each. Events are run again
// after each step, because work set off by a step may itself be posted and would otherwise miss
// the frame that follows.
void settleMenu(vexa_kit::KitScene& scene)
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    scene.step(std::chrono::milliseconds(16));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    scene.grab();
    scene.step(std::chrono::milliseconds(150));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    scene.grab();
}

// The open menu's rows, top to bottom.
QList<QQuickItem*> menuRows(vexa_kit::KitScene& scene)
{
    QList<QQuickItem*> rows;
    // Held in a std::function so that the lambda can call itself. A match is added before its own
    // children are searched, and without an open panel the list stays empty, which the callers'
    // size checks report.
    const std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        for (QQuickItem* child : item->childItems()) {
            if (child->objectName() == QStringLiteral("varnel.vexa_kit.menu.row"))
                rows << child;
            collect(child);
        }
    };
    if (QQuickItem* panel = scene.item(QStringLiteral("varnel.vexa_kit.context_menu.menu")))
        collect(panel);
    return rows;
}

// Aims at the middle of the width but only 8 below the top, so the point stays near the first line
// however tall the item is. The events go to the window, which leaves it to Qt to find the
// receiving item.
void rightClick(vexa_kit::KitScene& scene, QQuickItem* item)
{
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, 8));
    QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &down);
    // A release names the button that changed but reports no button as still held.
    QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &up);
    settleMenu(scene);
}

TEST(BuilderMarkdown, TheCopyMenuSelectsAndCopiesTheWholeReplyAsPlainText)
{
    // The doubled backslashes leave \n in the QML source, where it becomes the line break that
    // separates the heading from the list.
    vexa_kit::KitScene scene(QStringLiteral("Item { anchors.fill: parent\n"
                                            "  BuilderMarkdown { objectName: \"reply\"; x: 16; y: 16; width: 360; text: \"# 제목\\n\\n- **굵게** [링크](http://x)\" } }"),
                             {QStringLiteral("varnel.project_builder_app")}, {420, 400});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* text = scene.item(QStringLiteral("varnel.workspace_chat.markdown.text"));
    ASSERT_NE(text, nullptr);
    // Text left on the clipboard from elsewhere could otherwise satisfy the checks at the end.
    QGuiApplication::clipboard()->clear();
    rightClick(scene, text);
    QList<QQuickItem*> rows = menuRows(scene);
    // Rows are picked by position: row 0 copies, row 1 selects everything.
    ASSERT_EQ(rows.size(), 2) << "복사 and 모두 선택";
    testing::click(scene, rows[1]);
    settleMenu(scene);
    EXPECT_FALSE(text->property("selectedText").toString().isEmpty());
    rightClick(scene, text);
    // The earlier rows belong to the menu as it was first opened, so they are looked up anew.
    rows = menuRows(scene);
    ASSERT_EQ(rows.size(), 2);
    testing::click(scene, rows[0]);
    settleMenu(scene);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QStringLiteral("제목"))) << copied.toStdString();
    EXPECT_TRUE(copied.contains(QStringLiteral("굵게 링크"))) << copied.toStdString();
    EXPECT_FALSE(copied.contains(QStringLiteral("http://x")));
}

} // namespace
} // namespace varnel::project_builder_app::markdown_test
