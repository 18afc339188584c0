/*
 * Gives the verification checks their display names and makes their results printable and
 * hashable. Absent values read "none" in the text and count as -1 in the hash.
 */
#include "agent_team_app/run_engine/team_check.h"

namespace varnel::agent_team_app {

namespace {

template <class T>
QString checkValueText(const std::optional<T>& value)
{
    return value ? QString::number(*value) : QStringLiteral("none");
}

} // namespace

QString label(TeamCheck check)
{
    // Without a default branch the compiler can warn about a check that has no label; the return
    // below the switch serves values outside the enum.
    switch (check) {
    case TeamCheck::analyze:
        return QStringLiteral("정적 분석");
    case TeamCheck::unit:
        return QStringLiteral("단위 테스트");
    case TeamCheck::golden:
        return QStringLiteral("골든 테스트");
    case TeamCheck::integration:
        return QStringLiteral("통합 테스트");
    }
    return enumName(check);
}

QString TeamCheckResult::toString() const
{
    return QStringLiteral("TeamCheckResult(%1, %2, reason: %3, exitCode: %4, durationMs: %5, passed: %6, failed: %7, skipped: %8)")
        .arg(varnel::agent_team_app::toString(check), varnel::agent_team_app::toString(state),
             reason ? varnel::agent_team_app::toString(*reason) : QStringLiteral("none"), checkValueText(exitCode),
             checkValueText(durationMs), checkValueText(passedTests), checkValueText(failedTests), checkValueText(skippedTests));
}

size_t qHash(const TeamCheckResult& result, size_t seed)
{
    // An absent exit code and one of -1 hash alike, which is only a collision: equality still
    // tells them apart.
    return qHashMulti(seed, int(result.check), int(result.state), result.reason ? int(*result.reason) : -1,
                      result.exitCode.value_or(-1), result.durationMs.value_or(-1), result.passedTests.value_or(-1),
                      result.failedTests.value_or(-1), result.skippedTests.value_or(-1));
}

void PrintTo(const TeamCheckResult& result, std::ostream* out) { *out << result.toString().toStdString(); }

} // namespace varnel::agent_team_app
