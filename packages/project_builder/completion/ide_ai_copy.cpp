/*
 * Looks up one table row per failure kind, from which both the shown line and the session rule are
 * read, so the two cannot drift apart.
 */
#include "project_builder/completion/ide_ai_copy.h"

namespace varnel::project_builder {

namespace {

using Kind = core::IdeAiFailureKind;

struct CopyLine {
    Kind kind;
    const char* text;
    bool survives;
};

// The `failed` row must stay: lineFor falls back to it, and without it that fallback would call
// itself without end.
constexpr CopyLine copyLines[] = {
    {Kind::unfunded, "AI 를 쓸 수 있는 사용량이 남아 있지 않아요. 요금제와 크레딧 잔액을 확인해 주세요.", true},
    {Kind::creditLimit, "사용 가능한 AI 예산에 도달했어요. 포함 사용량과 크레딧 잔액을 확인해 주세요.", true},
    {Kind::companyLimit, "이번 달 회사 AI 한도에 도달했어요. 회사 관리자에게 문의해 주세요.", true},
    {Kind::unavailable, "지금은 AI 기능을 쓸 수 없어요. 잠시 후 다시 확인해 주세요.", true},
    {Kind::tooLarge, "보낸 내용이 너무 커요. 요청을 줄여서 다시 보내 주세요.", false},
    {Kind::rateLimited, "요청이 많아 잠시 쉬고 있어요. 잠시 후 다시 시도해 주세요.", true},
    {Kind::invalid, "요청을 처리하지 못했어요. 잠시 후 다시 시도해 주세요.", false},
    {Kind::failed, "요청을 처리하지 못했어요. 잠시 후 다시 시도해 주세요.", true},
    {Kind::offline, "서비스에 연결하지 못했어요. 인터넷 연결을 확인하고 다시 시도해 주세요.", true},
    {Kind::signedOut, "계정 권한을 확인하지 못했어요. 설정에서 다시 로그인해 주세요.", false},
    {Kind::timeout, "응답이 늦어지고 있어요. 잠시 후 다시 시도해 주세요.", true},
    {Kind::truncated, "답변이 길어 끝까지 받지 못했어요. 요청을 나눠서 다시 보내 주세요.", true},
};

const CopyLine& lineFor(Kind kind)
{
    for (const CopyLine& line : copyLines) {
        if (line.kind == kind)
            return line;
    }
    // A kind with no row of its own gets the line and the session rule of `failed`, so its session
    // goes on.
    return lineFor(Kind::failed);
}

} // namespace

QString IdeAiCopy::of(core::IdeAiFailureKind kind)
{
    return QString::fromUtf8(lineFor(kind).text);
}

// Rethrowing is how the type behind an exception_ptr is found; a null pointer must be turned away
// first, since rethrowing one is undefined.
std::optional<QString> IdeAiCopy::maybeOf(const std::exception_ptr& error)
{
    if (!error)
        return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const core::IdeAiFailure& failure) {
        return of(failure.kind());
    } catch (...) {
        return std::nullopt;
    }
}

bool IdeAiCopy::sessionSurvives(core::IdeAiFailureKind kind)
{
    return lineFor(kind).survives;
}

} // namespace varnel::project_builder
