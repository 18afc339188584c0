// The diff view: its measures from the font size, text scale and longest line, colours and gutters
// by kind, rows keyed by line and built only in view, outside text shown as written, and a
// screenshot of a small review.

#include "ui/diff/varnel_diff_view.h"
#include "ui/diff/varnel_diff_view_style.h"
#include "ui/theme/varnel_theme.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QDir>
#include <QFontInfo>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

// Decodes the literal as UTF-8, so the Korean comment in the screenshot's diff survives, and
// parses it into the document value the view takes.
VarnelDiffDocument diffOf(const char* text)
{
    return VarnelDiffDocument::parse(QString::fromUtf8(text));
}

// The gutter is 48 px times the text scale and ignores the font size. A row is 1.45 times the
// scaled size (13 × 1.45 = 18.85), and a character counts as half of it (13 / 2 = 6.5). The 8 px
// gap does not scale, which is why the second scale reads 96 + 8 + 10 × 13.
TEST(VarnelDiffLook, MeasuresComeFromTheSizeTheTextScaleAndTheLongestLine)
{
    // The leading plus is the marker and not part of the text, so the longest line counts ten
    // characters, not eleven.
    const VarnelDiffDocument tenWide = diffOf("+0123456789\n");
    struct Case {
        VarnelDiffDocument document;
        double fontSize, textScale, gutter, rowHeight, contentWidth;
    };
    const Case cases[] = {
            {VarnelDiffDocument::empty(), 13, 1, 48, 18.85, 56},
            {tenWide, 13, 1, 48, 18.85, 48 + 8 + 10 * 6.5},
            {tenWide, 13, 2, 96, 37.7, 96 + 8 + 10 * 13},
            {tenWide, 16, 1, 48, 23.2, 48 + 8 + 10 * 8},
    };
    for (const Case& c : cases) {
        const VarnelDiffLook look = resolveVarnelDiffView(VarnelTheme::dark(), c.document, c.fontSize, c.textScale);
        EXPECT_DOUBLE_EQ(look.gutterWidth, c.gutter) << c.fontSize << " × " << c.textScale;
        EXPECT_DOUBLE_EQ(look.rowHeight, c.rowHeight) << c.fontSize << " × " << c.textScale;
        EXPECT_DOUBLE_EQ(look.contentWidth, c.contentWidth) << c.fontSize << " × " << c.textScale;
        // A font's pixel size is a whole number, so the scaled size is rounded here while the row
        // height keeps its fraction.
        EXPECT_EQ(look.textStyle.font().pixelSize(), qRound(c.fontSize * c.textScale));
    }
    const QFont face = resolveVarnelDiffView(VarnelTheme::dark(), tenWide, 13, 1).textStyle.font();
    EXPECT_EQ(face.families(), (QStringList{QStringLiteral("packages/ui/D2Coding"), QStringLiteral("D2Coding"),
                                           QStringLiteral("Geist Mono"), QStringLiteral("Pretendard")}));
}

// The hunk header starts the old side at 10 and the new side at 12. Context rows show the new
// number and advance both sides, so a is 12, the removed b is 11 on the old side, c and d are 13
// and 14, and e is 15. The header without ranges ends the counting, which leaves f with its bare
// marker.
TEST(VarnelDiffLook, RowsShowTheirNumberAndMarkerInTheColoursOfTheirKind)
{
    const VarnelDiffLook look = resolveVarnelDiffView(
            VarnelTheme::dark(), diffOf("--- a/f\n@@ -10,2 +12,3 @@\n a\n-b\n+c\n+d\n e\n@@ junk\n+f\n\\ No newline at end of file\n"),
            13, 1);
    const QColor none(Qt::transparent);
    const QColor onSurface = QColor::fromRgba(0xFFF4F5F6);
    const QColor muted = QColor::fromRgba(0xFFB1B5BA);
    QColor added = QColor::fromRgba(0xFF73CB88);
    added.setAlphaF(0.12f);
    QColor removed = QColor::fromRgba(0xFFFD9286);
    removed.setAlphaF(0.12f);
    const QList<VarnelDiffRow> expected{
            {.gutter = "", .text = "--- a/f", .background = none, .color = muted},
            {.gutter = "", .text = "@@ -10,2 +12,3 @@", .background = QColor::fromRgba(0xFF272B31), .color = muted},
            {.gutter = "12 ", .text = "a", .background = none, .color = onSurface},
            {.gutter = "11-", .text = "b", .background = removed, .color = onSurface},
            {.gutter = "13+", .text = "c", .background = added, .color = onSurface},
            {.gutter = "14+", .text = "d", .background = added, .color = onSurface},
            {.gutter = "15 ", .text = "e", .background = none, .color = onSurface},
            {.gutter = "", .text = "@@ junk", .background = QColor::fromRgba(0xFF272B31), .color = muted},
            {.gutter = "+", .text = "f", .background = added, .color = onSurface},
            {.gutter = "", .text = "\\ No newline at end of file", .background = none, .color = muted},
    };
    // Fatal, because the loop below indexes both by the same position. The newline that ends the
    // input adds no eleventh row.
    ASSERT_EQ(look.lineCount(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const VarnelDiffRow row = look.row(i);
        EXPECT_EQ(row.gutter, expected[i].gutter) << i;
        EXPECT_EQ(row.text, expected[i].text) << i;
        EXPECT_EQ(row.background.rgba(), expected[i].background.rgba()) << i;
        EXPECT_EQ(row.color.rgba(), expected[i].color.rgba()) << i;
    }
    EXPECT_EQ(look.gutterColor.rgba(), muted.rgba());
    EXPECT_EQ(look.row(expected.size()), VarnelDiffRow{}) << "past the end: an empty row";
}

// Tests find the view by the object name diff, so a snippet passed in place of the default must
// keep that name.
vexa_kit::KitScene diffScene(QSize size = {640, 360}, const char* snippet = R"(
        VarnelDiffView { objectName: "diff"; anchors.fill: parent })")
{
    return vexa_kit::KitScene(QString::fromUtf8(snippet), {QStringLiteral("varnel.ui")}, size, QStringLiteral("VarnelTheme.dark"));
}

// The rows the list holds built, in line order.
QList<QQuickItem*> builtDiffRows(const vexa_kit::KitScene& scene)
{
    auto* list = scene.item(QStringLiteral("varnel.ui.virtualList.view"));
    QList<QQuickItem*> rows;
    // The content item's children are slots that may hold a row. Hidden slots and children with
    // other names are passed over, so the result counts the rows that show.
    for (QQuickItem* slot : list->property("contentItem").value<QQuickItem*>()->childItems()) {
        for (QQuickItem* row : slot->childItems()) {
            if (slot->isVisible() && row->objectName().startsWith(QStringLiteral("varnel.diff.line.")))
                rows << row;
        }
    }
    // Child order need not follow line order once rows are built while scrolling. The slot carries
    // the position, so rows are sorted by their parent's y and not by their own.
    std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->parentItem()->y() < b->parentItem()->y(); });
    return rows;
}

TEST(VarnelDiffView, BuildsOnlyTheVisibleRowsOfALongDiff)
{
    // The header and 9,999 context lines make 10,000 rows.
    QString text = QStringLiteral("@@ -1,10000 +1,10000 @@\n");
    for (int i = 1; i < 10000; ++i)
        text += QStringLiteral(" line %1\n").arg(i);
    auto scene = diffScene();
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* view = scene.item("diff");
    view->setProperty("document", QVariant::fromValue(VarnelDiffDocument::parse(text)));
    scene.grab();

    const QList<QQuickItem*> rows = builtDiffRows(scene);
    // 360 / 18.85 is 19.1, so 20 rows touch the view; the bounds leave one row either way.
    EXPECT_GE(rows.size(), 19);
    EXPECT_LE(rows.size(), 21) << "360 px of 18.85-px rows";
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first()->objectName(), QStringLiteral("varnel.diff.line.0"));
    EXPECT_DOUBLE_EQ(rows.first()->height(), 18.85);
    EXPECT_EQ(rows.last()->objectName(), VarnelDiffView::lineKeyOf(rows.size() - 1));

    // Scrolled to the middle, the rows there are built and the first ones are gone.
    auto* list = scene.item(QStringLiteral("varnel.ui.virtualList.view"));
    list->setProperty("contentY", 5000 * 18.85);
    scene.grab();
    // Rows that left the view are deleted later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<QQuickItem*> scrolled = builtDiffRows(scene);
    EXPECT_LE(scrolled.size(), 21);
    ASSERT_FALSE(scrolled.isEmpty());
    // The list places far rows by an estimate of whole pixels, so the first one is near line 5000.
    const int first = scrolled.first()->objectName().section(QLatin1Char('.'), -1).toInt();
    EXPECT_NEAR(first, 5000, 60);
    for (int i = 0; i < scrolled.size(); ++i)
        EXPECT_EQ(scrolled[i]->objectName(), VarnelDiffView::lineKeyOf(first + i));

    QVariant key;
    // Calls the function by name as QML would, with QVariant for argument and result. A failed
    // call leaves the key invalid, and its empty string fails the check below.
    QMetaObject::invokeMethod(view, "lineKeyOf", Q_RETURN_ARG(QVariant, key), Q_ARG(QVariant, 42));
    EXPECT_EQ(key.toString(), QStringLiteral("varnel.diff.line.42"));
}

TEST(VarnelDiffView, ScrollsSidewaysLeftToRightAndShowsLinesAsWritten)
{
    // Inside a right-to-left surrounding.
    auto scene = diffScene({320, 200}, R"(
        Item {
            anchors.fill: parent
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true
            VarnelDiffView { objectName: "diff"; anchors.fill: parent }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* view = scene.item("diff");
    scene.grab();
    QQuickItem* scroller = scene.item("varnel.diff.hscroll");
    ASSERT_TRUE(scroller);
    EXPECT_EQ(scroller->property("contentWidth").toDouble(), 56) << "an empty document: the gutter and the gap";
    EXPECT_TRUE(builtDiffRows(scene).isEmpty());

    // The tags count as eight plain characters, so with the 80 that follow the line is 88 long: 56
    // + 88 × 6.5 = 628 px, nearly twice the width of the view.
    const QString wide = QStringLiteral("+<b>x</b>") + QString(80, QLatin1Char('y'));
    view->setProperty("document", QVariant::fromValue(VarnelDiffDocument::parse(wide)));
    scene.grab();
    EXPECT_DOUBLE_EQ(scroller->property("contentWidth").toDouble(), 56 + 88 * 6.5);
    EXPECT_EQ(scroller->property("flickableDirection").toInt(), int(0x1)) << "horizontal only";
    QQuickItem* row = scene.item(QStringLiteral("varnel.diff.line.0"));
    ASSERT_TRUE(row);
    auto* text = row->findChild<QQuickItem*>(QStringLiteral("varnel.ui.diff.text"));
    EXPECT_EQ(text->property("text").toString(), wide.mid(1));
    EXPECT_EQ(text->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_EQ(text->property("lineCount").toInt(), 1);
    EXPECT_EQ(text->x(), 48 + 8);
    const QFont drawn = text->property("font").value<QFont>();
    // QFontInfo gives the family really used, which may be a fallback. The drawn width is checked
    // for the bundled face alone, since another face has other advances.
    if (QFontInfo(drawn).family() == QStringLiteral("D2Coding")) {
        EXPECT_NEAR(text->implicitWidth(), 88 * 6.5, 1) << "the bundled face is half its size wide, as the width assumes";
    }
    auto* gutter = row->findChild<QQuickItem*>(QStringLiteral("varnel.ui.diff.gutter"));
    EXPECT_EQ(gutter->property("text").toString(), QStringLiteral("+"));
    EXPECT_EQ(gutter->width(), 48);
    // The effective alignment is the one after mirroring; the plain property would still report
    // right if the numbers were drawn on the left.
    EXPECT_EQ(gutter->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignRight))
            << "numbers stay right-aligned in a mirrored surrounding";
    EXPECT_DOUBLE_EQ(row->width(), 56 + 88 * 6.5) << "rows are as wide as the longest line";
    for (const QString& warning : scene.takeWarnings())
        ADD_FAILURE() << warning.toStdString();
}

TEST(VarnelDiffView, Screenshot)
{
    auto scene = diffScene({560, 300});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // "--- old note" is the removed SQL comment "-- old note" and not a file header. The hunk's
    // counts fit this reading: five old lines and six new ones. The last line follows a header
    // without ranges and so has no number.
    scene.item("diff")->setProperty(
            "document",
            QVariant::fromValue(diffOf("--- a/db/q.sql\n+++ b/db/q.sql\n@@ -1,5 +1,6 @@\n select 1;\n--- old note\n"
                                       "+-- new note\n select 2;\n-select <b>3</b>;\n+select 4; -- 한글 주석\n+select 5;\n"
                                       " select 6;\n\\ No newline at end of file\n@@ junk\n+unnumbered\n")));
    scene.grab();
    // Saving an image does not create its folder, so the folder has to exist first.
    QDir().mkpath(QStringLiteral("screenshots"));
    EXPECT_TRUE(scene.grab().save(QStringLiteral("screenshots/varnel_diff_view-dark.png")));
    for (const QString& warning : scene.takeWarnings())
        ADD_FAILURE() << warning.toStdString();
}

} // namespace
} // namespace varnel::ui
