/*
 * Checks how a report of reading progress becomes the rebuild card's heading, bar value, step rows
 * and notes. The functions are called directly with hand-built reports, so no scene or model is
 * involved. The card depends on how far done has advanced through the ordered candidates: those
 * before it are read or skipped, the one at it is current, and the ones after it fold into a
 * single pending row. Titles and the label of the remaining run are also tested on their own.
 */
#include "renewal_app/knowledge/views/knowledge_rebuild_steps.h"

#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

using knowledge_graph::KnowledgeReadProgress;
using Status = KnowledgeRebuildStep::Status;

// This note is expected in every state tested: before a report, while reading and while linking.
const QString kStanding = QStringLiteral("다른 화면으로 가도 계속 정리하고, 다 되면 지식 지도로 바뀌어요");
const QString kLinking = QStringLiteral("문서 사이의 연결을 정리하고 있어요.");

// The order of the candidates matters, since done counts from the front: with 2, the files 01 and
// 02 are finished and 03 is the current one.
KnowledgeReadProgress fiveCandidates(int done)
{
    KnowledgeReadProgress progress;
    progress.candidates = {"docs/01-a.md", "docs/02-b.md", "docs/03-c.md", "docs/04-d.md", "docs/05-e.md"};
    progress.done = done;
    return progress;
}

TEST(KnowledgeRebuildCard, BeforeAnyReportItLooksForDocumentsWithoutSteps)
{
    const KnowledgeRebuildCardState card = knowledgeRebuildCard(std::nullopt);
    EXPECT_EQ(card.heading, QStringLiteral("문서를 찾는 중…"));
    EXPECT_EQ(card.value, std::nullopt);
    EXPECT_TRUE(card.steps.isEmpty());
    EXPECT_EQ(card.notes, QStringList{kStanding});
}

TEST(KnowledgeRebuildCard, ShowsTheLastReadTheCurrentAndTheRemainingRun)
{
    KnowledgeReadProgress progress = fiveCandidates(2);
    // The first source has text ahead of its heading and the second has no heading, so one step
    // takes the heading and the other the file name without its extension.
    progress.sources = {{"docs/01-a.md", "앞말\n# 제품 개요\n본문"}, {"docs/02-b.md", "제목 없음"}};
    const KnowledgeRebuildCardState card = knowledgeRebuildCard(progress);
    EXPECT_EQ(card.heading, QStringLiteral("정리 중 · 2 / 5"));
    // The fallback of -1 makes a missing value fail the comparison instead of reading an empty
    // optional. Here 2 / 5 gives 0.4.
    EXPECT_DOUBLE_EQ(card.value.value_or(-1), 0.4);
    const QList<KnowledgeRebuildStep> steps{
            {"제품 개요", Status::done, "", "read"},
            {"02-b", Status::done, "", "read"},
            {"03-c", Status::current, "", "reading"},
            {"04~05", Status::todo, "대기", "pending"},
    };
    EXPECT_EQ(card.steps, steps);
    EXPECT_EQ(card.notes, QStringList{kStanding});
}

TEST(KnowledgeRebuildCard, KeepsTheLastThreeReadAndFailsTheSkippedOnes)
{
    // With 4 done, the last three read are 02, 03 and 04, and 01 drops off. 05 is current and
    // nothing remains behind it, so there are four steps and no pending row.
    KnowledgeReadProgress progress = fiveCandidates(4);
    progress.skipped = {"docs/03-c.md"};
    const KnowledgeRebuildCardState card = knowledgeRebuildCard(progress);
    ASSERT_EQ(card.steps.size(), 4);
    EXPECT_EQ(card.steps[0].title, QStringLiteral("02-b"));
    // A skipped document still counts as done and keeps its place among the last three, but as a
    // failed step with a reason and no icon.
    EXPECT_EQ(card.steps[1], (KnowledgeRebuildStep{"03-c", Status::failed, "읽지 못함", ""}));
    EXPECT_EQ(card.steps[3].title, QStringLiteral("05-e"));
    EXPECT_EQ(card.steps[3].status, Status::current);
}

TEST(KnowledgeRebuildCard, OnceEverythingIsReadItLinksWithoutACurrentStep)
{
    KnowledgeReadProgress progress = fiveCandidates(5);
    progress.readComplete = true;
    progress.limited = true;
    const KnowledgeRebuildCardState card = knowledgeRebuildCard(progress);
    // All 5 are done, so the three last read are left, with neither a current nor a pending row.
    ASSERT_EQ(card.steps.size(), 3);
    for (const KnowledgeRebuildStep& step : card.steps)
        EXPECT_EQ(step.status, Status::done);
    EXPECT_EQ(card.notes, (QStringList{kLinking, kStanding, QStringLiteral("문서 300개까지만 반영해요.")}));
}

TEST(KnowledgeRebuildCard, TheRemainingLabelNamesARunOnlyWhenItsDigitsHaveNoGap)
{
    struct Case {
        QStringList remaining;
        const char* label;
    };
    // 03 to 07 has no gap and becomes a range. A gap (03, 05) or a name without digits (intro)
    // gives the count instead, and a single file is a range from itself to itself.
    const QList<Case> cases{
            {{"docs/03-x.md", "docs/04-y.md", "docs/05-z.md", "docs/06-w.md", "docs/07-v.md"}, "03~07"},
            {{"docs/03-x.md", "docs/05-y.md"}, "남은 문서 2개"},
            {{"docs/03-x.md", "docs/intro.md"}, "남은 문서 2개"},
            {{"a/09.md"}, "09~09"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(knowledgeRemainingLabel(c.remaining), QString::fromUtf8(c.label)) << c.remaining.join(",").toStdString();
}

TEST(KnowledgeRebuildCard, AStepTitleIsTheFirstTopHeadingElseTheNameWithoutMd)
{
    KnowledgeReadProgress progress;
    // A level-two heading is passed over, and "#붙음" is no heading because the space is missing.
    // The extension is removed whatever its case, and a path without a source uses its file name.
    progress.sources = {{"docs/a.md", "## 둘째\n# 첫째\n# 셋째"}, {"docs/b.MD", "#붙음"}};
    EXPECT_EQ(knowledgeRebuildTitle(progress, "docs/a.md"), QStringLiteral("첫째"));
    EXPECT_EQ(knowledgeRebuildTitle(progress, "docs/b.MD"), QStringLiteral("b"));
    EXPECT_EQ(knowledgeRebuildTitle(progress, "README.md"), QStringLiteral("README"));
}

} // namespace
} // namespace varnel::renewal_app
