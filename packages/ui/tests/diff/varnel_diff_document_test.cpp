// The diff parser: numbering inside hunks and after broken headers, lines that look like file
// headers inside a hunk, line ends, meta lines, the longest line, and the review text the core's
// unified diff writes.

#include "ui/diff/varnel_diff_document.h"

#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

using Kind = VarnelDiffLineKind;
constexpr std::nullopt_t none = std::nullopt;

VarnelDiffLine diffLine(Kind kind, const char* text, std::optional<int> oldLine = none, std::optional<int> newLine = none)
{
    return {.kind = kind, .text = QString::fromUtf8(text), .oldLine = oldLine, .newLine = newLine};
}

QList<VarnelDiffLine> parsedLines(const char* text)
{
    return VarnelDiffDocument::parse(QString::fromUtf8(text)).lines();
}

TEST(VarnelDiffDocument, NumbersTheLinesOfAHunk)
{
    EXPECT_EQ(parsedLines("@@ -10,2 +12,3 @@\n a\n-b\n+c\n+d\n e\n"),
              (QList<VarnelDiffLine>{diffLine(Kind::hunkHeader, "@@ -10,2 +12,3 @@"), diffLine(Kind::context, "a", 10, 12),
                                     diffLine(Kind::removed, "b", 11), diffLine(Kind::added, "c", none, 13),
                                     diffLine(Kind::added, "d", none, 14), diffLine(Kind::context, "e", 12, 15)}));
    // A count left out is 1; the text after the second "@@" does not matter.
    EXPECT_EQ(parsedLines("@@ -3 +3 @@ fn main()\n x\n"),
              (QList<VarnelDiffLine>{diffLine(Kind::hunkHeader, "@@ -3 +3 @@ fn main()"), diffLine(Kind::context, "x", 3, 3)}));
}

TEST(VarnelDiffDocument, ABrokenHunkHeaderClearsTheCountersUntilTheNextOne)
{
    EXPECT_EQ(parsedLines("@@ -1,3 +1,3 @@\n a\n@@ junk\n+b\n-c\n d\n@@ -7 +8 @@\n e\n"),
              (QList<VarnelDiffLine>{diffLine(Kind::hunkHeader, "@@ -1,3 +1,3 @@"), diffLine(Kind::context, "a", 1, 1),
                                     diffLine(Kind::hunkHeader, "@@ junk"), diffLine(Kind::added, "b"),
                                     diffLine(Kind::removed, "c"), diffLine(Kind::context, "d"),
                                     diffLine(Kind::hunkHeader, "@@ -7 +8 @@"), diffLine(Kind::context, "e", 7, 8)}));
}

TEST(VarnelDiffDocument, NumbersBeyondAnIntAreLeftOut)
{
    EXPECT_EQ(parsedLines("@@ -2147483647,2 +99999999999 @@\n a\n-b\n"),
              (QList<VarnelDiffLine>{diffLine(Kind::hunkHeader, "@@ -2147483647,2 +99999999999 @@"),
                                     diffLine(Kind::context, "a", 2147483647), diffLine(Kind::removed, "b")}));
}

TEST(VarnelDiffDocument, LinesBeforeTheFirstHunkCarryNoNumbers)
{
    EXPECT_EQ(parsedLines(" a\n+b\n-c\n"),
              (QList<VarnelDiffLine>{diffLine(Kind::context, "a"), diffLine(Kind::added, "b"), diffLine(Kind::removed, "c")}));
}

TEST(VarnelDiffDocument, InsideAHunkDashesAndPlusesBelongToItsLines)
{
    // "-- x" removed and "++ y" added are written "--- x" and "+++ y"; the hunk's counts still expect
    // them. Once both counts are used up, the same lines are file headers again.
    EXPECT_EQ(parsedLines("@@ -1,2 +1,1 @@\n--- x\n a\n--- a/f\n+++ b/f\n"),
              (QList<VarnelDiffLine>{diffLine(Kind::hunkHeader, "@@ -1,2 +1,1 @@"), diffLine(Kind::removed, "-- x", 1),
                                     diffLine(Kind::context, "a", 2, 1), diffLine(Kind::fileHeader, "--- a/f"),
                                     diffLine(Kind::fileHeader, "+++ b/f")}));
    EXPECT_EQ(parsedLines("@@ -4,0 +5,2 @@\n+++ y\n+z\n--- c/g\n"),
              (QList<VarnelDiffLine>{diffLine(Kind::hunkHeader, "@@ -4,0 +5,2 @@"), diffLine(Kind::added, "++ y", none, 5),
                                     diffLine(Kind::added, "z", none, 6), diffLine(Kind::fileHeader, "--- c/g")}));
    // Without counters (before any hunk, or after a broken header) the line order decides.
    EXPECT_EQ(parsedLines("--- a/f\n@@ junk\n--- x\n"),
              (QList<VarnelDiffLine>{diffLine(Kind::fileHeader, "--- a/f"), diffLine(Kind::hunkHeader, "@@ junk"),
                                     diffLine(Kind::fileHeader, "--- x")}));
}

TEST(VarnelDiffDocument, MetaLinesMoveNoCounter)
{
    EXPECT_EQ(parsedLines("diff --git a/f b/f\nindex 1..2 100644\n@@ -1,2 +1,2 @@\n a\n\n\\ No newline at end of file\n"
                          "rename from x\nrename to y\nBinary files a and b differ\n-b\n+c\n"),
              (QList<VarnelDiffLine>{diffLine(Kind::meta, "diff --git a/f b/f"), diffLine(Kind::meta, "index 1..2 100644"),
                                     diffLine(Kind::hunkHeader, "@@ -1,2 +1,2 @@"), diffLine(Kind::context, "a", 1, 1),
                                     diffLine(Kind::meta, ""), diffLine(Kind::meta, "\\ No newline at end of file"),
                                     diffLine(Kind::meta, "rename from x"), diffLine(Kind::meta, "rename to y"),
                                     diffLine(Kind::meta, "Binary files a and b differ"), diffLine(Kind::removed, "b", 2),
                                     diffLine(Kind::added, "c", none, 2)}));
}

TEST(VarnelDiffDocument, EveryLineEndSplitsAndAFinalOneAddsNoLine)
{
    const QList<VarnelDiffLine> lf = parsedLines("@@ -1,2 +1,2 @@\n a\n-b\n+c\n");
    EXPECT_EQ(parsedLines("@@ -1,2 +1,2 @@\r\n a\r\n-b\r\n+c\r\n"), lf);
    EXPECT_EQ(parsedLines("@@ -1,2 +1,2 @@\r a\r-b\n+c"), lf);
    EXPECT_EQ(parsedLines("x\n\n").size(), 2) << "one empty line between the two line feeds";
    EXPECT_EQ(parsedLines("\r\n"), (QList<VarnelDiffLine>{diffLine(Kind::meta, "")}));
}

TEST(VarnelDiffDocument, TheLongestLineLeavesMarkersOutAndCountsUtf16Units)
{
    struct Case {
        const char* text;
        int longest;
    };
    const Case cases[] = {
            {"+abcd\n-ab\n", 4},
            {"@@ -1 +1 @@\n x\n", 11},
            {"+\xF0\x9F\x98\x80\n", 2}, // one character outside the basic plane: two units
            {"+한글\n", 2},
            {"\n", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VarnelDiffDocument::parse(QString::fromUtf8(c.text)).longestLine(), c.longest) << c.text;
}

TEST(VarnelDiffDocument, TheEmptyTextGivesTheOneEmptyDocument)
{
    const VarnelDiffDocument& empty = VarnelDiffDocument::empty();
    EXPECT_TRUE(empty.lines().isEmpty());
    EXPECT_EQ(empty.longestLine(), 0);
    EXPECT_EQ(&VarnelDiffDocument::empty(), &empty);
    EXPECT_EQ(VarnelDiffDocument::parse(QString()), empty);
    EXPECT_EQ(VarnelDiffDocument::parse(QString()).lines().constData(), empty.lines().constData()) << "shares its lines";
}

TEST(VarnelDiffDocument, ReadsTheReviewTextOfTheCoresUnifiedDiff)
{
    // What the core's UnifiedDiff::compute writes for db/q.sql going from
    // "select 1;\n-- old note\nselect 2;\n" to "select 1;\n-- new note\nselect 2;\n++ kept\n": a removed
    // SQL comment and an added line that read like file headers. (This package does not link the
    // core, so the text is kept here as the core wrote it.)
    const char* review = "--- a/db/q.sql\n+++ b/db/q.sql\n@@ -1,3 +1,4 @@\n select 1;\n--- old note\n+-- new note\n"
                         " select 2;\n+++ kept\n";
    const VarnelDiffDocument document = VarnelDiffDocument::parse(QString::fromUtf8(review));
    EXPECT_EQ(document.lines(),
              (QList<VarnelDiffLine>{diffLine(Kind::fileHeader, "--- a/db/q.sql"), diffLine(Kind::fileHeader, "+++ b/db/q.sql"),
                                     diffLine(Kind::hunkHeader, "@@ -1,3 +1,4 @@"), diffLine(Kind::context, "select 1;", 1, 1),
                                     diffLine(Kind::removed, "-- old note", 2), diffLine(Kind::added, "-- new note", none, 2),
                                     diffLine(Kind::context, "select 2;", 3, 3), diffLine(Kind::added, "++ kept", none, 4)}));
    EXPECT_EQ(document.longestLine(), 15);
}

TEST(VarnelDiffLine, MarkerAndText)
{
    EXPECT_EQ(diffLine(Kind::added, "x").marker(), QStringLiteral("+"));
    EXPECT_EQ(diffLine(Kind::removed, "x").marker(), QStringLiteral("-"));
    EXPECT_EQ(diffLine(Kind::context, "x").marker(), QStringLiteral(" "));
    for (Kind kind : {Kind::fileHeader, Kind::hunkHeader, Kind::meta})
        EXPECT_EQ(diffLine(kind, "x").marker(), QString()) << toString(kind).toStdString();
    EXPECT_EQ(diffLine(Kind::added, "x", none, 3).toString(),
              QStringLiteral("VarnelDiffLine(kind: VarnelDiffLineKind.added, text: x, oldLine: null, newLine: 3)"));
}

} // namespace
} // namespace varnel::ui
