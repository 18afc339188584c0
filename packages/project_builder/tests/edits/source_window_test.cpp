/*
 * Checks how SourceWindow cuts a run of whole lines around picked lines within a caller's budget
 * and a fixed UTF-8 limit. The generated texts have lines of equal width, so each expected range
 * can be worked out from line count times line size. Line numbers start at 1 and both ends of a
 * range are included.
 */
#include "project_builder/edits/source_window.h"

#include <QStringList>
#include <gtest/gtest.h>

using varnel::project_builder::SourceWindow;

namespace {

// `count` lines "line N" padded to `width` characters before the line feed.
QString numberedLines(int count, int width)
{
    QString text;
    for (int n = 1; n <= count; ++n)
        text += QStringLiteral("line %1").arg(n).leftJustified(width, u'.') + u'\n';
    return text;
}

} // namespace

TEST(SourceWindow, CutsTheWidestRadiusThatFitsAroundThePickedLine)
{
    // 900 lines of 55 characters plus the line feed: about 50,000 bytes.
    const QString content = numberedLines(900, 55);
    ASSERT_GT(content.toUtf8().size(), 50000);
    const std::optional<SourceWindow> window = SourceWindow::around(content, {400}, 100000);
    ASSERT_TRUE(window);
    // The radius is 120: 400 - 120 = 280 and 400 + 120 = 520, which is 241 lines or 13,496 bytes,
    // within both limits.
    EXPECT_EQ(window->startLine, 280);
    EXPECT_EQ(window->endLine, 520);
    EXPECT_EQ(window->totalLines, 900);
    EXPECT_TRUE(window->text.startsWith(QStringLiteral("line 280.")));
    EXPECT_TRUE(window->text.endsWith(QStringLiteral("line 520").leftJustified(55, u'.') + u'\n'));
    EXPECT_EQ(window->text.count(u'\n'), 241);
}

TEST(SourceWindow, NarrowsWidensAndGivesUp)
{
    const QString content = numberedLines(900, 55); // 56 units a line
    struct Case {
        const char* name;
        QList<int> lines;
        qsizetype budget;
        std::optional<std::pair<int, int>> range;
    };
    const Case cases[] = {
        {"budget for 61 lines only: radius 30", {400}, 61 * 56, std::pair{370, 430}},
        {"near the start the window is clipped", {3}, 100000, std::pair{1, 123}},
        {"a further line that fits widens it", {400, 450}, 100000, std::pair{280, 570}},
        {"a further line that does not fit is left out", {400, 20, 410}, 252 * 56, std::pair{280, 530}},
        {"line 0 and lines past the end are not picked", {0, 901}, 100000, std::nullopt},
        {"not even the line alone fits", {400}, 10, std::nullopt},
        {"duplicates count once", {400, 400}, 100000, std::pair{280, 520}},
    };
    for (const Case& c : cases) {
        const std::optional<SourceWindow> window = SourceWindow::around(content, c.lines, c.budget);
        ASSERT_EQ(window.has_value(), c.range.has_value()) << c.name;
        // Both are none here, so there is no range to compare.
        if (!window)
            continue;
        EXPECT_EQ(std::pair(window->startLine, window->endLine), *c.range) << c.name;
        EXPECT_LE(window->text.size(), c.budget) << c.name;
    }
}

TEST(SourceWindow, KeepsToTwentyFourThousandUtf8BytesAndCountsTheLastLineWithoutFeed)
{
    // Three-byte characters: 40 a line, 120 bytes, so 241 lines would be far over 24,000 bytes.
    QString content;
    for (int n = 0; n < 500; ++n)
        content += QString(40, QChar(0xD55C)) + u'\n';
    content += QStringLiteral("끝"); // a last line without a line feed
    const std::optional<SourceWindow> window = SourceWindow::around(content, {250}, 1000000);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->totalLines, 501);
    EXPECT_LE(window->text.toUtf8().size(), SourceWindow::maxUtf8Bytes);
    // Each line is 121 bytes with its feed: 241 lines make 29,161 bytes, too many, while the 121
    // lines of radius 60 make 14,641. The large budget plays no part.
    EXPECT_EQ(std::pair(window->startLine, window->endLine), std::pair(190, 310)); // radius 60

    const std::optional<SourceWindow> last = SourceWindow::around(content, {501}, 1000000);
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->text.endsWith(QStringLiteral("끝")));
    EXPECT_FALSE(SourceWindow::around(QString(), {1}, 100));
}

TEST(SourceWindow, EqualWindowsHashAlike)
{
    const SourceWindow a{QStringLiteral("x\n"), 1, 1, 3};
    SourceWindow b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    // Only the total differs, so this shows that it takes part in equality.
    b.totalLines = 4;
    EXPECT_NE(a, b);
}
