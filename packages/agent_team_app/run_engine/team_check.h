#pragma once
// The checks of one verification, in the order they run, and what each came to.

#include "base/enum_text.h"

#include <QString>
#include <optional>
#include <ostream>

namespace varnel::agent_team_app {

VARNEL_ENUM(TeamCheck, analyze, unit, golden, integration)
VARNEL_ENUM(TeamCheckState, notRun, running, passed, failed, noTarget, unavailable, timedOut, cancelled, interrupted)
VARNEL_ENUM(TeamCheckReason, noPubspec, noSources, noTests, noDesktopTarget, pinnedSdkUnavailable, invalidProject,
            tooManyTargets, processUnavailable, processFailed, incompleteReport, outputLimit)

// "정적 분석", "단위 테스트", "골든 테스트", "통합 테스트"
QString label(TeamCheck check);

inline size_t qHash(TeamCheck check, size_t seed = 0) { return ::qHash(int(check), seed); }

struct TeamCheckResult {
    TeamCheck check = TeamCheck::analyze;
    TeamCheckState state = TeamCheckState::notRun;
    std::optional<TeamCheckReason> reason;
    // When the tool ran to a judgement.
    std::optional<int> exitCode;
    // From just before the launch request, whenever a launch was attempted.
    std::optional<qint64> durationMs;
    // The three test checks only; hidden tests are never counted.
    std::optional<int> passedTests;
    std::optional<int> failedTests;
    std::optional<int> skippedTests;

    bool operator==(const TeamCheckResult&) const = default;
    // "TeamCheckResult(TeamCheck.unit, TeamCheckState.failed, reason: TeamCheckReason.processFailed,
    // exitCode: 1, durationMs: 20, passed: 3, failed: 1, skipped: 0)"; absent values read "none".
    QString toString() const;
};

size_t qHash(const TeamCheckResult& result, size_t seed = 0);
void PrintTo(const TeamCheckResult& result, std::ostream* out);

} // namespace varnel::agent_team_app
