/*
 * Holds the pane's decisions and wording as functions without state, so the same inputs give the
 * same answer, apart from the start time, which follows the machine's time zone. The model
 * collects the controller's flags into the input structs, and these functions choose the case, the
 * action and the text. A check's line is put together from its state text, its skipped count and
 * its reason, each with its own rule for being left out.
 */
#include "agent_team_app/pages/team_verification_pane_text.h"

#include <QDateTime>

namespace varnel::agent_team_app {

// The first match wins, so the order is the rule. A failed open also has open false and must be
// tested first, or it would read as opening for good. A missing folder is reported only once the
// controller is there, and restoring hides an earlier load failure while both flags are set.
TeamVerificationPaneCase teamVerificationPaneCase(const TeamVerificationPaneInputs& inputs)
{
    if (inputs.openFailed)
        return TeamVerificationPaneCase::openFailed;
    if (!inputs.open)
        return TeamVerificationPaneCase::opening;
    if (!inputs.hasRoot)
        return TeamVerificationPaneCase::noProject;
    if (inputs.restoring)
        return TeamVerificationPaneCase::restoring;
    if (inputs.loadFailed)
        return TeamVerificationPaneCase::loadFailed;
    return TeamVerificationPaneCase::view;
}

// Gives run even with no task selected; whether the button can be pressed is left to
// teamVerificationRunEnabled().
TeamVerificationAction teamVerificationAction(const TeamVerificationActionInputs& inputs)
{
    if (inputs.inProgress)
        return inputs.selectedVerifying ? TeamVerificationAction::cancel : TeamVerificationAction::otherVerifying;
    return TeamVerificationAction::run;
}

// An empty status ends the test before it is dereferenced, so no selection means disabled.
bool teamVerificationRunEnabled(const TeamVerificationActionInputs& inputs)
{
    return inputs.selectedStatus && !isActive(*inputs.selectedStatus) && !inputs.closing;
}

std::optional<QString> teamVerificationHint(std::optional<TeamTaskStatus> selectedStatus)
{
    if (!selectedStatus)
        return QStringLiteral("멀티에이전트에서 실행한 작업을 골라 주세요. 결과는 작업 폴더에서 검증한 시점의 기록이에요.");
    if (isActive(*selectedStatus))
        return QStringLiteral("에이전트 작업이 끝난 뒤 검증할 수 있어요.");
    return std::nullopt;
}

// The total of 4 is fixed text, not counted from the attempt, so a change in the number of checks
// must be made here too. Three passed checks read "자가 검증 3 / 4 통과".
QString teamVerificationSummary(const std::optional<TeamVerification>& latest)
{
    if (!latest)
        return QStringLiteral("검증 전");
    return QStringLiteral("자가 검증 ") + QString::number(latest->passed()) + QStringLiteral(" / 4 통과");
}

// Only a pass, a failure and a timeout get a strong colour. The default makes the rest muted,
// including states added later.
TeamCheckTone teamCheckTone(TeamCheckState state)
{
    switch (state) {
    case TeamCheckState::passed: return TeamCheckTone::success;
    case TeamCheckState::failed:
    case TeamCheckState::timedOut: return TeamCheckTone::error;
    default: return TeamCheckTone::muted;
    }
}

QString teamCheckStateText(const TeamCheckResult& result)
{
    switch (result.state) {
    case TeamCheckState::notRun: return QStringLiteral("미실행");
    case TeamCheckState::running: return QStringLiteral("진행 중");
    case TeamCheckState::passed:
        // Tests whether a count is present, not whether it is above zero: a count of 0 reads "0개
        // 통과", a missing one just "통과".
        return result.passedTests ? QString::number(*result.passedTests) + QStringLiteral("개 통과") : QStringLiteral("통과");
    case TeamCheckState::failed:
        return result.exitCode ? QStringLiteral("실패 · 종료 코드 ") + QString::number(*result.exitCode) : QStringLiteral("실패");
    case TeamCheckState::noTarget: return QStringLiteral("대상 없음");
    case TeamCheckState::unavailable: return QStringLiteral("실행을 확인하지 못함");
    case TeamCheckState::timedOut:
        // Milliseconds become seconds with one decimal, so 90500 reads 90.5초; a missing duration
        // reads 0.0초.
        return QStringLiteral("시간 초과 · ") + QString::number(double(result.durationMs.value_or(0)) / 1000.0, 'f', 1) + QStringLiteral("초");
    case TeamCheckState::cancelled: return QStringLiteral("중지됨");
    case TeamCheckState::interrupted: return QStringLiteral("앱 종료로 중단됨");
    }
    return {};
}

std::optional<QString> teamCheckReasonText(TeamCheckReason reason)
{
    switch (reason) {
    case TeamCheckReason::noPubspec: return QStringLiteral("pubspec.yaml 없음");
    case TeamCheckReason::noSources: return QStringLiteral("Dart 소스 없음");
    case TeamCheckReason::noTests: return QStringLiteral("실행된 테스트 없음");
    case TeamCheckReason::noDesktopTarget: return QStringLiteral("통합 테스트를 실행할 데스크톱 대상 없음");
    case TeamCheckReason::pinnedSdkUnavailable: return QStringLiteral("프로젝트에 고정한 SDK를 확인할 수 없음");
    case TeamCheckReason::invalidProject: return QStringLiteral("프로젝트 구성을 확인할 수 없음");
    case TeamCheckReason::tooManyTargets: return QStringLiteral("검증 파일 목록이 실행 인수 한도를 넘음");
    case TeamCheckReason::processUnavailable: return QStringLiteral("검증 도구를 시작하거나 읽을 수 없음");
    // No text of its own: for a failed check the state text already says so, with the exit code
    // when known. teamCheckResultLine() then leaves the reason out.
    case TeamCheckReason::processFailed: return std::nullopt;
    case TeamCheckReason::incompleteReport: return QStringLiteral("완료 보고서가 불완전함");
    case TeamCheckReason::outputLimit: return QStringLiteral("출력 크기 한도 초과");
    }
    return std::nullopt;
}

QString teamCheckResultLine(const TeamCheckResult& result)
{
    QString line = label(result.check) + QStringLiteral(" · ") + teamCheckStateText(result);
    // A missing count and a count of 0 both leave this part out, so the dereference below only
    // happens with a value. With 12 passed and 2 skipped the line ends "12개 통과 · 2개 건너뜀".
    if (result.skippedTests.value_or(0) > 0)
        line += QStringLiteral(" · ") + QString::number(*result.skippedTests) + QStringLiteral("개 건너뜀");
    if (result.reason)
        if (const std::optional<QString> reason = teamCheckReasonText(*result.reason))
            line += QStringLiteral(" · ") + *reason;
    return line;
}

QString teamVerificationAttemptText(int attempt)
{
    return QStringLiteral("검증 시점의 결과 · ") + QString::number(attempt) + QStringLiteral("번째 실행");
}

// The cast drops anything finer than a millisecond. The text depends on the local zone: a start at
// 00:00 UTC shows as 09:00 where local time is UTC+9.
QString teamVerificationStartedText(Timestamp startedAt)
{
    const qint64 ms = std::chrono::duration_cast<std::chrono::milliseconds>(startedAt.time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// The limit itself still gives the low button: scale 1.5 makes exactly 19.5 and returns 32, while
// 1.6 makes 20.8 and returns 56.
double teamVerificationButtonHeight(double textScale) { return 13 * textScale > 19.5 ? 56 : 32; }

double teamVerificationSelectorWidth(double paneWidth) { return paneWidth >= 360 ? 280 : paneWidth - 32; }

double teamVerificationTaskListWidth(double paneWidth) { return paneWidth >= 380 ? 340 : paneWidth - 32; }

} // namespace varnel::agent_team_app
