/*
 * Checks the free functions that prepare a knowledge document for display: splitting its text
 * around a cited line range, composing the subline, wording the change warning, dropping the title
 * heading and choosing the tight layout. The functions are called directly with plain values and
 * share no state, so no scene or model is needed. The organised-time text is the one result passed
 * on, from knowledgeOrganizedText into knowledgeDocumentSubline. Several cases are rows in a
 * table, and the streamed input tells which row failed.
 */
#include "renewal_app/knowledge/views/knowledge_document_reading.h"

#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

const QString kTenLines = QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10");

TEST(KnowledgeDocumentReading, SplitsTheRangeClampedIntoTheTextAndSaysTheRangeAsGiven)
{
    struct Case {
        int start;
        int end;
        std::optional<KnowledgeTextSplit> split;
        const char* subline;
    };
    const QList<Case> cases{
            {3, 5, KnowledgeTextSplit{"1\n2", "3\n4\n5", "6\n7\n8\n9\n10"}, "docs/a.md · 3–5행"},
            {4, 4, KnowledgeTextSplit{"1\n2\n3", "4", "5\n6\n7\n8\n9\n10"}, "docs/a.md · 4행"},
            {6, 2, KnowledgeTextSplit{"1\n2\n3\n4\n5", "6", "7\n8\n9\n10"}, "docs/a.md · 6행"},
            {8, 20, KnowledgeTextSplit{"1\n2\n3\n4\n5\n6\n7", "8\n9\n10", ""}, "docs/a.md · 8–20행"},
            {1, 2, KnowledgeTextSplit{"", "1\n2", "3\n4\n5\n6\n7\n8\n9\n10"}, "docs/a.md · 1–2행"},
            {11, 12, std::nullopt, "docs/a.md · 11–12행"},
            {0, 3, std::nullopt, "docs/a.md · 0–3행"},
    };
    for (const Case& c : cases) {
        const KnowledgeLineRange range{c.start, c.end};
        EXPECT_EQ(knowledgeSplit(kTenLines, range), c.split) << c.start << "-" << c.end;
        // A rule summary is passed in the reading layout on purpose: the range must win over the
        // rule counts, leaving the path and the lines.
        EXPECT_EQ(knowledgeDocumentSubline(QStringLiteral("docs/a.md"), true, KnowledgeRuleSummary{12, 5, 2}, {}, range),
                  QString::fromUtf8(c.subline))
                << c.start << "-" << c.end;
    }
    EXPECT_EQ(knowledgeSplit(kTenLines, std::nullopt), std::nullopt);
}

TEST(KnowledgeDocumentReading, TheSublineCountsRulesOnlyInTheReadingLayoutOfARulesDocument)
{
    // A fixed instant keeps the elapsed time at exactly three minutes, whatever the clock says.
    const Timestamp now = timestampFromEpochMicros(1'800'000'000'000'000);
    const QString organized = knowledgeOrganizedText(now - std::chrono::minutes(3), now);
    EXPECT_EQ(organized, QStringLiteral(" · 마지막 정리 3분 전"));
    EXPECT_EQ(knowledgeOrganizedText(std::nullopt, now), QString());
    const KnowledgeRuleSummary summary{12, 5, 2};
    EXPECT_EQ(knowledgeDocumentSubline(QStringLiteral("docs/06-rules.md"), true, summary, organized, std::nullopt),
              QStringLiteral("규칙 12개 · 강제 5 · 확인 필요 2 · 마지막 정리 3분 전"));
    // Without the reading layout, or without a summary as in the next check, the subline is the
    // path alone and the organised time is dropped too.
    EXPECT_EQ(knowledgeDocumentSubline(QStringLiteral("docs/06-rules.md"), false, summary, organized, std::nullopt),
              QStringLiteral("docs/06-rules.md"));
    EXPECT_EQ(knowledgeDocumentSubline(QStringLiteral("docs/01-intro.md"), true, std::nullopt, organized, std::nullopt),
              QStringLiteral("docs/01-intro.md"));
}

TEST(KnowledgeDocumentReading, TheWarningNamesTheFirstChangedFileAndCountsTheOthers)
{
    // Only the last path component of the first file is shown, and the count leaves that file out:
    // two files give 1.
    EXPECT_EQ(knowledgeChangeWarning({QStringLiteral("src/app/main.ts"), QStringLiteral("src/app/pay.ts")}),
              QStringLiteral("main.ts 외 1개 파일이 변경됐어요. 문서의 내용을 확인해 주세요."));
    EXPECT_EQ(knowledgeChangeWarning({QStringLiteral("lib/pay.dart")}), QStringLiteral("pay.dart 파일이 변경됐어요. 문서의 내용을 확인해 주세요."));
    EXPECT_EQ(knowledgeChangeWarning({}), QString());
}

TEST(KnowledgeDocumentReading, OnlyAHeadingAtTheVeryStartIsTakenOutOfTheBody)
{
    struct Case {
        const char* text;
        const char* body;
    };
    // The heading goes together with its line ending, LF or CRLF. Front matter before it, a
    // second-level heading or a heading further down leaves the text unchanged.
    const QList<Case> cases{
            {"# 결제\n본문", "본문"},
            {"# 결제\r\n본문", "본문"},
            {"# 결제", ""},
            {"---\ntitle: x\n---\n# 결제\n본문", "---\ntitle: x\n---\n# 결제\n본문"},
            {"## 결제\n본문", "## 결제\n본문"},
            {"본문\n# 둘째", "본문\n# 둘째"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(knowledgeBodyText(QString::fromUtf8(c.text)), QString::fromUtf8(c.body)) << c.text;
}

TEST(KnowledgeDocumentReading, TheReadingLayoutIsTightForLargeTextOrALowScreenAndTheCompactOneNever)
{
    EXPECT_FALSE(knowledgeReadingTight(true, 1.5, 900)) << "14 × 1.5 is 21, not more";
    // 14 × 1.51 is 21.14, just past the limit of 21. The screen height has its own limit, where
    // 499 is tight and 500 is not.
    EXPECT_TRUE(knowledgeReadingTight(true, 1.51, 900));
    EXPECT_TRUE(knowledgeReadingTight(true, 1, 499));
    EXPECT_FALSE(knowledgeReadingTight(true, 1, 500));
    EXPECT_FALSE(knowledgeReadingTight(false, 2, 300));
}

} // namespace
} // namespace varnel::renewal_app
