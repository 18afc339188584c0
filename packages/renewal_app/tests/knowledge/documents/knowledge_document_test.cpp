/*
 * Checks how Markdown files become knowledge documents and how a project is opened as a whole.
 * Title, section and rule summary are worked out from strings alone, so their tests are tables of
 * input and expected result. The repository tests write a small project and open it, comparing
 * documents and graph nodes with those from a separate read and build. Opening keeps asking its
 * caller whether the result is still wanted, and the last test answers no at each of those checks
 * in turn.
 */
#include "renewal_app/knowledge/documents/knowledge_document.h"
#include "renewal_app/knowledge/documents/knowledge_repository.h"
#include "renewal_app/knowledge/documents/knowledge_rule_summary.h"

#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "knowledge_graph/builder/knowledge_graph_builder.h"
#include "knowledge_graph/corpus/knowledge_corpus_reader.h"
#include "knowledge_graph/corpus/knowledge_read_cancelled.h"

#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

TEST(KnowledgeDocument, TitleIsTheFirstFirstLevelHeadingAsWritten)
{
    // A heading needs white space after its single "#", so "#x" and "##" do not count. A bare "#"
    // takes the next line with text, here "Intro". Markup and trailing spaces are kept, and a "#"
    // line inside a code fence counts as well. Without a heading the file name serves, less its
    // last suffix only: setup.guide.md gives "setup.guide", while ".md" stays whole rather than
    // becoming empty.
    const struct {
        const char* path;
        const char* text;
        const char* title;
    } cases[] = {
            {"docs/guide.md", "## 둘째 수준\n본문", "guide"},
            {"docs/guide.md", "#x\n본문", "guide"},
            {"docs/guide.md", "#\n\nIntro\n", "Intro"},
            {"docs/guide.md", "# a  \n", "a  "},
            {"docs/guide.md", "# **굵게** 제목", "**굵게** 제목"},
            {"docs/guide.md", "```\n# 울타리 안\n```\n# 밖", "울타리 안"},
            {"docs/guide.md", "서문\n\n## 부제\n# 제목\n# 다음", "제목"},
            {"docs/setup.guide.md", "제목 없음", "setup.guide"},
            {"README", "", "README"},
            {"docs/.md", "", ".md"},
            {"docs/crlf.md", "서문\r\n# 제목\r\n본문\r\n", "제목"},
            {"docs/crlf.md", "#\r\n\r\nIntro\r\n", "Intro"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KnowledgeDocument::titleOf(QString::fromUtf8(c.path), QString::fromUtf8(c.text)), QString::fromUtf8(c.title))
            << c.path << " " << c.text;
}

TEST(KnowledgeDocument, SectionIsTheFirstKeywordGroupOfPathAndTitle)
{
    // Path and title are both looked at: docs/x.md reaches 4 through its title. Section 0 is also
    // where a document without a keyword lands, as misc.md does.
    const struct {
        const char* path;
        const char* title;
        int section;
    } cases[] = {
            {"README.md", "README", 0},
            {"AGENTS.md", "AGENTS", 5},
            {"docs/adr-0001-payments.md", "adr-0001-payments", 6},
            // Plain substrings: "address" holds "ddr", not "adr", and no other keyword.
            {"docs/address-book.md", "address-book", 0},
            {"docs/infrastructure.md", "infrastructure", 1},
            {"docs/feature-questions.md", "feature-questions", 2},
            {"docs/misc.md", "misc", 0},
            {"notes/x.md", "결정 기록", 6},
            {"docs/FLOW.md", "Release WORKFLOW", 3},
            {"docs/q.md", "열린 질문", 7},
            {"docs/x.md", "데이터 모델", 4},
    };
    for (const auto& c : cases) {
        const KnowledgeDocument document{QString::fromUtf8(c.path), QString::fromUtf8(c.title), QString()};
        EXPECT_EQ(document.section(), c.section) << c.path << " " << c.title;
    }
}

TEST(KnowledgeRuleSummary, CountsTheFirstTopLevelRuleTable)
{
    // The three numbers are the rules, those enforced by code and those still to be confirmed. In
    // the first case "코드" and "DB 제약" are enforced but "문서" is not, and "확인 필요" counts with or
    // without its space, which gives 3, 2, 2. Columns are found by their header, so their order is
    // free and a missing one counts 0. Cells are compared whole after trimming: "코드  " counts, "코드
    // 검토" does not.
    const struct {
        const char* text;
        // Empty means that no rule table was found, as with one inside a list or a quote; a rule
        // table without rows gives three zeros instead.
        std::optional<KnowledgeRuleSummary> summary;
    } cases[] = {
            {"| 규칙 | 강제 | 확신도 |\n|---|---|---|\n| 금액은 양수 | 코드 | 높음 |\n| 이름 필수 | 문서 | 확인 필요 |\n"
             "| 주문 번호 유일 | DB 제약 | 확인필요 |",
             KnowledgeRuleSummary{3, 2, 2}},
            {"| 확신도 | 규칙 | 강제 |\n|---|---|---|\n| 확인 필요 | a | 서버 검증 |\n| 높음 | b | 코드 |", KnowledgeRuleSummary{2, 2, 1}},
            {"| 규칙 |\n|---|\n| a |\n| b |", KnowledgeRuleSummary{2, 0, 0}},
            {"| 규칙들 | 강제 |\n|---|---|\n| a | 코드 |", std::nullopt},
            {"| 규칙 | 강제 |\n|---|---|", KnowledgeRuleSummary{0, 0, 0}},
            {"| 규칙 | 강제 |\n|---|---|\n| a | 코드 |\n\n| 규칙 | 강제 |\n|---|---|\n| b | 코드 |\n| c | 코드 |", KnowledgeRuleSummary{1, 1, 0}},
            {"| 항목 |\n|---|\n| x |\n\n| 규칙 | 강제 |\n|---|---|\n| a | 코드  |\n| b | 코드 검토 |", KnowledgeRuleSummary{2, 1, 0}},
            {"# 규칙\n\n규칙 표가 없습니다.", std::nullopt},
            {"- 목록 안\n\n  | 규칙 | 강제 |\n  |---|---|\n  | a | 코드 |", std::nullopt},
            {"> | 규칙 |\n> |---|\n> | a |", std::nullopt},
            {"| 규칙 | 강제 | 확신도 |\r\n|---|---|---|\r\n| a | 코드 | 확인 필요 |\r\n", KnowledgeRuleSummary{1, 1, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KnowledgeRuleSummary::parse(QString::fromUtf8(c.text)), c.summary) << c.text;
}

class KnowledgeRepositoryTest : public varnel::testing::WorkspaceTest {
protected:
    void SetUp() override
    {
        // b.md is written before a.md so that path order differs from writing order, and it links
        // to a.md. notes.md lies outside what the corpus takes in and must not appear among the
        // documents.
        workspace.write(QStringLiteral("README.md"), "# 제품 소개\n\n결제 앱입니다.\n");
        workspace.write(QStringLiteral("AGENTS.md"), "# 에이전트 규칙\n");
        workspace.write(QStringLiteral("docs/b.md"), "# 둘\n\n[하나](a.md)를 보세요.\n");
        workspace.write(QStringLiteral("docs/a.md"), "제목 없는 문서\n");
        workspace.write(QStringLiteral("notes.md"), "# 읽지 않는 파일\n");
    }
};

TEST_F(KnowledgeRepositoryTest, GivesTheCorpusDocumentsInPathOrderWithTheirGraph)
{
    int reports = 0;
    const KnowledgeOpened opened = varnel::testing::runTask(KnowledgeRepository::open(
        workspace.root(), [] { return true; }, [&reports](const knowledge_graph::KnowledgeReadProgress&) { ++reports; }));
    // Capitals sort before lower case, so AGENTS.md and README.md precede docs. a.md has no
    // heading and takes its title from the file name.
    const QList<KnowledgeDocument> expected{
            {QStringLiteral("AGENTS.md"), QStringLiteral("에이전트 규칙"), QStringLiteral("# 에이전트 규칙\n")},
            {QStringLiteral("README.md"), QStringLiteral("제품 소개"), QStringLiteral("# 제품 소개\n\n결제 앱입니다.\n")},
            {QStringLiteral("docs/a.md"), QStringLiteral("a"), QStringLiteral("제목 없는 문서\n")},
            {QStringLiteral("docs/b.md"), QStringLiteral("둘"), QStringLiteral("# 둘\n\n[하나](a.md)를 보세요.\n")}};
    EXPECT_EQ(opened.documents, expected);
    EXPECT_GT(reports, 0);
    // A second read, independent of open(), gives the corpus from which documents and graph nodes
    // are worked out again for comparison.
    const knowledge_graph::KnowledgeCorpus corpus = varnel::testing::runTask(knowledge_graph::KnowledgeCorpusReader().read(workspace.root()));
    EXPECT_EQ(KnowledgeRepository::documentsOf(corpus), expected);
    ASSERT_TRUE(opened.graph);
    EXPECT_FALSE(opened.graph->isEmpty());
    EXPECT_EQ(opened.graph->nodes(), knowledge_graph::KnowledgeGraphBuilder().build(corpus, workspace.root())->nodes());
}

TEST_F(KnowledgeRepositoryTest, ACallerThatMovesOnAtAnyCheckGetsOnlyTheCancellation)
{
    // The first run never cancels, since the count is above 0 from the first call on; it only
    // learns how many checks one opening makes.
    int checks = 0;
    varnel::testing::runTask(KnowledgeRepository::open(workspace.root(), [&checks] { return ++checks > 0; }, {}));
    // With fewer checks the loop could not cover the read, the time after it and the end of the
    // build.
    ASSERT_GT(checks, 2);
    // From each check on, the caller no longer wants the result: during the read, after it and
    // after the build (the last check) alike.
    for (int stale = 1; stale <= checks; ++stale) {
        int asked = 0;
        int reportsAfter = 0;
        bool moved = false;
        EXPECT_THROW(varnel::testing::runTask(KnowledgeRepository::open(
                         workspace.root(),
                         [&] {
                             // Once the count reaches stale the answer stays no. With stale at 2
                             // the first check passes and the second refuses.
                             moved = ++asked >= stale;
                             return !moved;
                         },
                         [&](const knowledge_graph::KnowledgeReadProgress&) { reportsAfter += moved ? 1 : 0; })),
                     knowledge_graph::KnowledgeReadCancelled)
            << "stale from check " << stale;
        // Progress reported after the refusal would reach a caller that has already moved on.
        EXPECT_EQ(reportsAfter, 0) << "stale from check " << stale;
    }
}

} // namespace
} // namespace varnel::renewal_app
