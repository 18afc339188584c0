/*
 * Pins the user-facing line and the session-survival flag that IdeAiCopy gives for each failure
 * kind. One table drives three lookups: by kind, by survival, and through an exception pointer. A
 * second test covers errors that must yield no line.
 */
#include "project_builder/completion/ide_ai_copy.h"

#include "project_builder/tests/qstring_printer.h"

#include <gtest/gtest.h>
#include <stdexcept>

using varnel::core::IdeAiFailure;
using varnel::core::IdeAiFailureKind;
using varnel::project_builder::IdeAiCopy;

TEST(IdeAiCopy, GivesEachKindItsLineAndSurvival)
{
    struct CopyCase {
        IdeAiFailureKind kind;
        const char* text;
        bool survives;
    };
    const CopyCase cases[] = {
        {IdeAiFailureKind::unfunded, "AI 를 쓸 수 있는 사용량이 남아 있지 않아요. 요금제와 크레딧 잔액을 확인해 주세요.", true},
        {IdeAiFailureKind::creditLimit, "사용 가능한 AI 예산에 도달했어요. 포함 사용량과 크레딧 잔액을 확인해 주세요.", true},
        {IdeAiFailureKind::companyLimit, "이번 달 회사 AI 한도에 도달했어요. 회사 관리자에게 문의해 주세요.", true},
        {IdeAiFailureKind::unavailable, "지금은 AI 기능을 쓸 수 없어요. 잠시 후 다시 확인해 주세요.", true},
        {IdeAiFailureKind::tooLarge, "보낸 내용이 너무 커요. 요청을 줄여서 다시 보내 주세요.", false},
        {IdeAiFailureKind::rateLimited, "요청이 많아 잠시 쉬고 있어요. 잠시 후 다시 시도해 주세요.", true},
        {IdeAiFailureKind::invalid, "요청을 처리하지 못했어요. 잠시 후 다시 시도해 주세요.", false},
        {IdeAiFailureKind::failed, "요청을 처리하지 못했어요. 잠시 후 다시 시도해 주세요.", true},
        {IdeAiFailureKind::offline, "서비스에 연결하지 못했어요. 인터넷 연결을 확인하고 다시 시도해 주세요.", true},
        {IdeAiFailureKind::signedOut, "계정 권한을 확인하지 못했어요. 설정에서 다시 로그인해 주세요.", false},
        {IdeAiFailureKind::timeout, "응답이 늦어지고 있어요. 잠시 후 다시 시도해 주세요.", true},
        {IdeAiFailureKind::truncated, "답변이 길어 끝까지 받지 못했어요. 요청을 나눠서 다시 보내 주세요.", true},
    };
    // Ties the table to the size of the enum, so a kind added without a row stops the test here,
    // before the loop.
    ASSERT_EQ(std::size(cases), size_t(varnel::enumCount<IdeAiFailureKind>()));
    for (const CopyCase& c : cases) {
        EXPECT_EQ(IdeAiCopy::of(c.kind), QString::fromUtf8(c.text)) << toString(c.kind).toStdString();
        EXPECT_EQ(IdeAiCopy::sessionSurvives(c.kind), c.survives) << toString(c.kind).toStdString();
        // maybeOf returns an optional; comparing it with a plain QString also fails when it is
        // none, so no separate check is needed.
        EXPECT_EQ(IdeAiCopy::maybeOf(std::make_exception_ptr(IdeAiFailure(c.kind))), QString::fromUtf8(c.text));
    }
}

TEST(IdeAiCopy, MaybeOfIsNoneForOtherErrors)
{
    EXPECT_FALSE(IdeAiCopy::maybeOf(std::make_exception_ptr(std::runtime_error("boom"))).has_value());
    // Rethrowing a null exception_ptr is undefined behaviour, so maybeOf has to recognise this
    // case without a rethrow.
    EXPECT_FALSE(IdeAiCopy::maybeOf(std::exception_ptr()).has_value());
}
