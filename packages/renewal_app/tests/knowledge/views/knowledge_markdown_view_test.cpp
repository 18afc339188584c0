// The knowledge Markdown view over a rules document, offscreen: the table's widths, faces and
// badges by key, images and HTML shown as text, and a screenshot.

#include "renewal_app/tests/knowledge/views/knowledge_view_fixtures.h"
#include "ui/icons/register_varnel_icons.h"
#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QQuickItem>
#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

using namespace testing;
using vexa_kit::KitScene;

// Covers the special cases in one document: R-2 has blanks around its confidence, R-3 has a text
// that is no known level, and the second table has no rules columns. The image has no alternative
// text, so its address has to appear as text, and the two HTML pieces must do the same.
const QString kRules = QStringLiteral(
        "결제 규칙을 모았습니다. **꼭** 지켜 주세요.\n\n"
        "| ID | 규칙 | 강제 | 확신도 |\n|---|---|---|---|\n"
        "| R-1 | 금액은 정수로 다룬다 | lint | 높음 |\n| R-2 | 환불은 7일 안에 | 리뷰 |  높음  |\n"
        "| R-3 | 쿠폰은 하나만 | — | 높음! |\n| R-4 | 영수증을 남긴다 | — | 확인 필요 |\n\n"
        "| 항목 | 확신도 |\n|---|---|\n| 정산 | 중간 |\n\n"
        "![](https://example.com/diagram.png)\n\n<script>alert(1)</script>\n\n<img src=\"http://example.com/x.png\">\n");

// Reaches the text document behind a QML text item, where the character formats actually used can
// be read. It returns null for an item without a textDocument property; the tests dereference the
// result at once, so pass only text items.
QTextDocument* documentOf(QQuickItem* textEdit)
{
    auto* document = textEdit->property("textDocument").value<QQuickTextDocument*>();
    return document ? document->textDocument() : nullptr;
}

// Loads the Markdown view alone in an offscreen scene, inside a Flickable because the content may
// be taller than the 720 pixel page. The view starts without text; each test calls show() first
// and then searches the page for items by object name.
class KnowledgeMarkdownViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scene.ok()) << scene.errors();
        ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene.engine()).iconResolver());
    }
    // Settles after setting the text, because the items for blocks and tables have to be created
    // and laid out before a test looks for them.
    void show(const QString& markdown)
    {
        scene.item(QStringLiteral("view"))->setProperty("text", markdown);
        settle(scene);
    }
    QQuickItem* page() { return scene.item(QStringLiteral("page")); }

    KitScene scene{QStringLiteral(R"(Item {
        objectName: "page"
        width: 760
        height: 720
        Flickable {
            anchors.fill: parent
            contentHeight: view.height + 48
            KnowledgeMarkdownView { id: view; objectName: "view"; x: 24; y: 24; width: 712 }
        }
    })"),
                   kKnowledgeSceneImports, QSize(760, 720), QStringLiteral("VarnelTheme.dark")};
};

TEST_F(KnowledgeMarkdownViewTest, ARulesTableFixesItsColumnsAndBadgesItsConfidence)
{
    show(kRules);
    const QList<QQuickItem*> tables = itemsNamed(page(), QStringLiteral("knowledge.markdown.table"));
    ASSERT_EQ(tables.size(), 2);
    const QVariantMap widths = tables[0]->property("columnWidths").toMap();
    // The column index is a string key here, as the map goes to QML. At scale 1 the widths are 90
    // + 12 for the ID, 110 + 12 for 강제, and 100 for the last column, which has no gap.
    EXPECT_DOUBLE_EQ(widths.value("0").toMap().value("fixed").toDouble(), 102);
    EXPECT_DOUBLE_EQ(widths.value("2").toMap().value("fixed").toDouble(), 122);
    EXPECT_DOUBLE_EQ(widths.value("3").toMap().value("fixed").toDouble(), 100);
    EXPECT_TRUE(tables[1]->property("columnWidths").toMap().isEmpty());
    // The view is 712 wide and the table 48 less. Were that below 640, the minimum width would
    // decide instead.
    EXPECT_DOUBLE_EQ(tables[0]->width(), 664) << "the frame's width less its margins, above the 640 minimum";

    QStringList badges;
    for (QQuickItem* badge : itemsNamed(page(), QStringLiteral("knowledge.markdown.confidence.badge")))
        if (badge->isVisible())
            badges.append(badge->property("label").toString());
    // In document order: R-1, then R-2 despite its blanks, nothing for R-3, then R-4 and the one
    // row of the second table.
    EXPECT_EQ(badges, (QStringList{"높음", "높음", "확인 필요", "중간"}));
    QStringList cells;
    for (QQuickItem* cell : itemsNamed(page(), QStringLiteral("knowledge.markdown.cell")))
        cells.append(cell->property("text").toString());
    EXPECT_TRUE(cells.contains(QStringLiteral("높음!"))) << "anything else is plain text";

    // Cells are found by their text rather than by position, so the check does not depend on the
    // order in which items are created.
    QQuickItem* idCell = nullptr;
    QQuickItem* ruleCell = nullptr;
    for (QQuickItem* cell : itemsNamed(page(), QStringLiteral("knowledge.markdown.cell"))) {
        if (cell->property("text").toString() == "R-1")
            idCell = cell;
        if (cell->property("text").toString() == QStringLiteral("금액은 정수로 다룬다"))
            ruleCell = cell;
    }
    // Both must be found before their documents are opened below, as a null item would crash the
    // test instead of failing it.
    ASSERT_NE(idCell, nullptr);
    ASSERT_NE(ruleCell, nullptr);
    // Takes the format of the first fragment in the first text block, which is enough because each
    // of these cells holds a single unstyled run.
    const QTextCharFormat idFormat = documentOf(idCell)->begin().begin().fragment().charFormat();
    EXPECT_EQ(idFormat.font().family(), ui::VarnelFonts::monoFamily());
    EXPECT_EQ(idFormat.font().pixelSize(), 12);
    const QTextCharFormat ruleFormat = documentOf(ruleCell)->begin().begin().fragment().charFormat();
    EXPECT_EQ(ruleFormat.font().family(), ui::VarnelFonts::interfaceFamily());
    EXPECT_EQ(ruleFormat.font().weight(), QFont::Medium);
    EXPECT_EQ(scene.takeWarnings(), QStringList{});
    scene.saveScreenshots(QStringLiteral("knowledge-markdown-rules"));
}

TEST_F(KnowledgeMarkdownViewTest, ImagesAndHtmlAreShownAsTextAndNothingIsLoaded)
{
    show(kRules);
    QStringList texts;
    for (QQuickItem* block : itemsNamed(page(), QStringLiteral("knowledge.markdown.block"))) {
        texts.append(block->property("text").toString());
        // Qt marks an image in a text document by its character format, so every fragment of every
        // text block is checked: an image hidden among ordinary text would be found too.
        for (QTextBlock b = documentOf(block)->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                EXPECT_FALSE(it.fragment().charFormat().isImageFormat()) << texts.last().toStdString();
    }
    // Together with the check above, this shows that the content was turned into text and not
    // simply dropped.
    EXPECT_TRUE(texts.contains(QStringLiteral("https://example.com/diagram.png"))) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("<script>alert(1)</script>")));
    EXPECT_TRUE(texts.contains(QStringLiteral("<img src=\"http://example.com/x.png\">")));
}

} // namespace
} // namespace varnel::renewal_app
