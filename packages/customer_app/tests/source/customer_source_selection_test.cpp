/*
 * Checks the functions that turn an editor selection into what the source view shows: the selected
 * lines, their count text, the highlighted band, the place of the floating bar and the request
 * text. The selection tests set a range on a real VarnelCodeController and pass the lines from
 * customerSelectedLines() on to the other functions. Positions count lines from 0, while
 * CustomerSourceLines counts from 1 and includes both ends.
 */
#include "customer_app/source/customer_source_selection.h"

#include <gtest/gtest.h>

namespace varnel::customer_app {
namespace {

using editor::VarnelCodeController;
using editor::VarnelCodePosition;

// Ten lines "line 1" … "line 10".
QString tenLines()
{
    QStringList lines;
    for (int i = 1; i <= 10; ++i)
        lines.append(QStringLiteral("line %1").arg(i));
    return lines.join(u'\n');
}

TEST(CustomerSourceSelection, TheSelectedLinesTheirCountAndTheBand)
{
    const struct {
        const char* name;
        VarnelCodePosition from;
        VarnelCodePosition to;
        double scrollY;
        std::optional<CustomerSourceLines> lines;
        const char* count;
        CustomerSourceBand band;
    } rows[] = {
            // Positions are 0-based lines: line 3 column 5 is {2, 5}.
            {"line 3 column 5 to line 7 column 0", {2, 5}, {6, 0}, 0, CustomerSourceLines{3, 6}, "4줄 선택", {42, 84}},
            {"the same, scrolled down 30", {2, 5}, {6, 0}, 30, CustomerSourceLines{3, 6}, "4줄 선택", {12, 84}},
            {"backwards from line 7 column 0", {6, 0}, {2, 5}, 0, CustomerSourceLines{3, 6}, "4줄 선택", {42, 84}},
            {"inside line 7", {6, 1}, {6, 4}, 0, CustomerSourceLines{7, 7}, "1줄 선택", {126, 21}},
            {"line 7 from its start to its end", {6, 0}, {6, 6}, 0, CustomerSourceLines{7, 7}, "1줄 선택", {126, 21}},
            {"line 7 column 0 to line 8 column 0", {6, 0}, {7, 0}, 0, CustomerSourceLines{7, 7}, "1줄 선택", {126, 21}},
            {"to line 8 column 1", {6, 3}, {7, 1}, 0, CustomerSourceLines{7, 8}, "2줄 선택", {126, 42}},
            {"collapsed", {6, 3}, {6, 3}, 0, std::nullopt, "", {}},
    };
    VarnelCodeController controller(tenLines());
    for (const auto& row : rows) {
        // The ends are passed in the row's order, so the backwards row really sets a start that
        // lies after its end.
        controller.setSelection({controller.offsetOf(row.from), controller.offsetOf(row.to), true});
        const std::optional<CustomerSourceLines> lines = customerSelectedLines(controller);
        EXPECT_EQ(lines, row.lines) << row.name;
        // Ends the collapsed row here, and keeps a row whose lines came out empty by mistake from
        // being dereferenced.
        if (!lines || !row.lines)
            continue;
        EXPECT_EQ(customerSourceSelectionText(*lines), QString::fromUtf8(row.count)) << row.name;
        EXPECT_EQ(customerSourceBand(*lines, row.scrollY), row.band) << row.name;
    }
}

TEST(CustomerSourceSelection, TheBarMeasuresTheLastLineUpToTheSelectionsEnd)
{
    VarnelCodeController controller(QStringLiteral("first\nsecond line\nthird"));
    // The end {1, 6} lies six characters into "second line", so only "second" is measured.
    controller.setSelection({controller.offsetOf({0, 2}), controller.offsetOf({1, 6}), true});
    EXPECT_EQ(customerSourceBarLineText(controller, *customerSelectedLines(controller)), QStringLiteral("second"));
    controller.setSelection({controller.offsetOf({0, 2}), controller.offsetOf({2, 0}), true});
    EXPECT_EQ(customerSourceBarLineText(controller, *customerSelectedLines(controller)), QStringLiteral("second line"))
            << "an end at column 0 measures the whole line before";
}

TEST(CustomerSourceSelection, TheBarStaysInsideTheSurfaceAtEveryEdge)
{
    const QSizeF area(600, 400);
    const struct {
        const char* name;
        CustomerSourceLines lines;
        double textWidth;
        QPointF scroll;
        QSizeF area;
        QPointF at;
    } rows[] = {
            {"beside the text", {3, 6}, 100, {0, 0}, area, {112, 106}},
            {"scrolled", {3, 6}, 100, {30, 50}, area, {82, 56}},
            {"past the right edge", {3, 6}, 1000, {0, 0}, area, {350, 106}},
            {"scrolled past the left edge", {3, 6}, 10, {80, 0}, area, {0, 106}},
            {"above the top", {1, 1}, 0, {0, 0}, area, {12, 1}},
            {"scrolled above the top", {3, 6}, 0, {0, 500}, area, {12, 0}},
            {"below the bottom", {30, 40}, 0, {0, 0}, area, {12, 356}},
            {"an area narrower than the bar", {3, 6}, 100, {0, 0}, {200, 30}, {0, 0}},
    };
    for (const auto& row : rows) {
        const QPointF at = customerSourceBarPosition(row.lines, row.textWidth, row.scroll, row.area);
        EXPECT_EQ(at, row.at) << row.name;
        EXPECT_GE(at.x(), 0) << row.name;
        EXPECT_GE(at.y(), 0) << row.name;
        // In an area smaller than the bar the difference is negative, so the limit becomes 0 and
        // the bar must sit at the top left corner.
        EXPECT_LE(at.x(), std::max(0.0, row.area.width() - kCustomerSourceBarWidth)) << row.name;
        EXPECT_LE(at.y(), std::max(0.0, row.area.height() - kCustomerSourceBarHeight)) << row.name;
    }
}

TEST(CustomerSourceSelection, TheRequestLineNamesThePathAndTheLinesWithAnEnDash)
{
    // The line numbers go in as they are, counted from 1, and the text ends with a line break.
    EXPECT_EQ(customerSourceLineRequest(QStringLiteral("lib/main.dart"), {3, 6}),
              QStringLiteral("lib/main.dart의 3–6번째 줄을 고쳐 주세요.\n"));
}

} // namespace
} // namespace varnel::customer_app
