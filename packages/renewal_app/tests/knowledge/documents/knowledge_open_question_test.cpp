/*
 * Checks how KnowledgeOpenQuestion::parse turns Markdown into open questions and how statusLabel
 * words their state. Each document goes through questionBriefs, which parses it and folds every
 * question into one string by way of questionBrief, so a case compares text, status, relation and
 * source line in a single list comparison. Absent optional parts leave no mark in the string, so a
 * missing line number is tested as strictly as a wrong one. The table constant serves both tests:
 * the first reads its rows and lines, the second the labels of the rows that stay open.
 */
#include "renewal_app/knowledge/documents/knowledge_open_question.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

// A question in one line: "[id ]text [status or text:statusText][ ~related][ @line]".
QString questionBrief(const KnowledgeOpenQuestion& question)
{
    QString out = question.id ? *question.id + u' ' : QString();
    out += question.text + QStringLiteral(" [");
    // A recognised status wins over the raw text. With neither set the result is "[text:]", which
    // can't be mistaken for a status name.
    out += question.status ? enumName(*question.status) : QStringLiteral("text:") + question.statusText.value_or(QString());
    out += u']';
    if (question.related)
        out += QStringLiteral(" ~") + *question.related;
    if (question.line)
        out += QStringLiteral(" @") + QString::number(*question.line);
    return out;
}

QStringList questionBriefs(const char* markdown)
{
    QStringList out;
    for (const KnowledgeOpenQuestion& question : KnowledgeOpenQuestion::parse(QString::fromUtf8(markdown)))
        out.append(questionBrief(question));
    return out;
}

constexpr const char* kQuestionTable = "# 열린 질문\n\n"
                                       "| ID | 질문 | 상태 | 관련 |\n"
                                       "|---|---|---|---|\n"
                                       "| Q-1 | 결제가 실패하면? | 차단 | 결제 |\n"
                                       "| Q-2 | 환불은? | 해결 | 결제 |\n"
                                       "| Q-3 | 쿠폰은? | 보류 | |\n";

TEST(KnowledgeOpenQuestion, FindsUntickedTaskItemsAndOpenTableRowsWithTheirLines)
{
    // The line is left out where the expected string has no @: both copies of a repeated question,
    // the numbered item, and Q-1 when a Q-10 row follows it. An empty status cell counts as
    // needsAnswer, and a row without question text gives nothing.
    const struct {
        const char* markdown;
        QStringList questions;
    } cases[] = {
            {"# 질문\n- [ ] 결제 실패 시 재시도는?\n- [x] 완료된 일", {"결제 실패 시 재시도는? [needsAnswer] @2"}},
            {"- [ ] 같은 질문\n- [X] 끝\n- [ ] 같은 질문", {"같은 질문 [needsAnswer]", "같은 질문 [needsAnswer]"}},
            {"```\n- [ ] 코드 속 항목\n```", {}},
            // The fence of four backticks is not closed by three: the item inside it is no source line.
            {"````\n- [ ] 질문\n```\n````\n- [ ] 질문", {"질문 [needsAnswer] @5"}},
            {"~~~\n- [ ] 질문\n~~~~\n- [ ] 질문", {"질문 [needsAnswer] @4"}},
            {"- [ ] **굵은** 질문과 `코드`", {"굵은 질문과 코드 [needsAnswer] @1"}},
            {"- [ ] 바깥 질문\n  - [ ] 안쪽 질문\n  - 평범한 항목", {"바깥 질문 [needsAnswer] @1", "안쪽 질문 [needsAnswer] @2"}},
            {"- [ ] 하나\n\n- [ ] 둘", {"하나 [needsAnswer] @1", "둘 [needsAnswer] @3"}},
            {"1. [ ] 번호 목록\n* [ ] 별표", {"번호 목록 [needsAnswer]", "별표 [needsAnswer] @2"}},
            {"- 평범한 항목\n- [ ] ", {}},
            {kQuestionTable, {"Q-1 결제가 실패하면? [blocked] ~결제 @5", "Q-3 쿠폰은? [text:보류] @7"}},
            {"| 질문 | 상태 |\n|---|---|\n| a? | Closed |\n| b? | 답 필요 |\n| c? | 열림 |\n| d? | 제안 있음 |\n| e? | |\n"
             "| f? | ANSWERED |\n| g? | 완료 |\n|  | 차단 |",
             {"b? [needsAnswer] @4", "c? [needsAnswer] @5", "d? [suggested] @6", "e? [needsAnswer] @7"}},
            {"| ID | 질문 |\n|---|---|\n| Q-1 | a? |\n| Q-10 | b? |", {"Q-1 a? [needsAnswer]", "Q-10 b? [needsAnswer] @4"}},
            {"| 질문 | 관련 문서 | 관련 |\n|---|---|---|\n| a? | docs/x.md | |\n| b? | docs/y.md | 결제 |",
             {"a? [needsAnswer] ~docs/x.md @3", "b? [needsAnswer] ~결제 @4"}},
            {"| 항목 | 상태 |\n|---|---|\n| a? | 차단 |", {}},
            {"```\n| 질문 |\n|---|\n| a? |\n```", {}},
            {"- 목록\n\n  | 질문 |\n  |---|\n  | 안쪽 표? |", {"안쪽 표? [needsAnswer] @5"}},
            // CR LF files keep the lines of both kinds of question.
            {"- [ ] 첫째\r\n- [ ] 둘째\r\n", {"첫째 [needsAnswer] @1", "둘째 [needsAnswer] @2"}},
            {"| ID | 질문 |\r\n|---|---|\r\n| Q-1 | a? |\r\n", {"Q-1 a? [needsAnswer] @3"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(questionBriefs(c.markdown), c.questions) << c.markdown;
}

TEST(KnowledgeOpenQuestion, StatusLabelNamesTheStatusElseItsText)
{
    const QList<KnowledgeOpenQuestion> table = KnowledgeOpenQuestion::parse(QString::fromUtf8(kQuestionTable));
    // Stops the test before the indexing below if the resolved row was kept or an open one lost.
    ASSERT_EQ(table.size(), 2);
    EXPECT_EQ(table[0].statusLabel(), u"차단");
    EXPECT_EQ(table[1].statusLabel(), u"보류");
    // Only the text is set, so neither a status nor a status text exists and the label falls back
    // to the word for open.
    const KnowledgeOpenQuestion bare{QStringLiteral("q"), {}, {}, {}, {}, {}};
    EXPECT_EQ(bare.statusLabel(), u"열림");
    KnowledgeOpenQuestion with = bare;
    with.status = KnowledgeQuestionStatus::needsAnswer;
    EXPECT_EQ(with.statusLabel(), u"답 필요");
    with.status = KnowledgeQuestionStatus::suggested;
    EXPECT_EQ(with.statusLabel(), u"제안 있음");
    EXPECT_EQ(toString(KnowledgeQuestionStatus::blocked), u"KnowledgeQuestionStatus.blocked");
}

} // namespace
} // namespace varnel::renewal_app
