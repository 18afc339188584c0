/*
 * Checks the functions that turn verification state into what the pane shows: result lines and
 * tones, the pane's case, the action with its enabling rule and hint, and sizes that depend on
 * text scale and width. They are called with plain values, without a feature, a scene or an event
 * loop. The larger rule sets are tables whose rows name just the fields that matter and leave the
 * rest at their defaults. A new state or input therefore needs a new row, and rows that set
 * several flags at once pin which rule wins.
 */
#include "agent_team_app/pages/team_verification_pane_text.h"

#include <gtest/gtest.h>

using namespace varnel::agent_team_app;

TEST(TeamVerificationPaneText, ResultLinesReadStateSkipsAndReason)
{
    struct Case {
        TeamCheckResult result;
        QString line;
        TeamCheckTone tone;
    };
    // A line is the check's name, its state and then the details that apply. A timeout shows its
    // duration in seconds with one decimal, so 30004 ms reads 30.0 and an unset duration still
    // reads 0.0. A skipped count of 0 adds nothing, and processFailed prints the exit code. Only
    // passed has the success tone; failed and timedOut are errors, and the other states listed are
    // muted.
    const QList<Case> cases = {
        {{.check = TeamCheck::unit, .state = TeamCheckState::passed, .passedTests = 12, .skippedTests = 3},
         QStringLiteral("단위 테스트 · 12개 통과 · 3개 건너뜀"), TeamCheckTone::success},
        {{.check = TeamCheck::golden, .state = TeamCheckState::timedOut, .durationMs = 30004}, QStringLiteral("골든 테스트 · 시간 초과 · 30.0초"),
         TeamCheckTone::error},
        {{.check = TeamCheck::analyze, .state = TeamCheckState::failed, .reason = TeamCheckReason::processFailed, .exitCode = 3},
         QStringLiteral("정적 분석 · 실패 · 종료 코드 3"), TeamCheckTone::error},
        {{.check = TeamCheck::analyze, .state = TeamCheckState::passed}, QStringLiteral("정적 분석 · 통과"), TeamCheckTone::success},
        {{.check = TeamCheck::integration, .state = TeamCheckState::timedOut}, QStringLiteral("통합 테스트 · 시간 초과 · 0.0초"), TeamCheckTone::error},
        {{.check = TeamCheck::integration, .state = TeamCheckState::noTarget, .reason = TeamCheckReason::noDesktopTarget},
         QStringLiteral("통합 테스트 · 대상 없음 · 통합 테스트를 실행할 데스크톱 대상 없음"), TeamCheckTone::muted},
        {{.check = TeamCheck::unit, .state = TeamCheckState::unavailable, .reason = TeamCheckReason::processUnavailable},
         QStringLiteral("단위 테스트 · 실행을 확인하지 못함 · 검증 도구를 시작하거나 읽을 수 없음"), TeamCheckTone::muted},
        {{.check = TeamCheck::unit, .state = TeamCheckState::failed, .skippedTests = 0}, QStringLiteral("단위 테스트 · 실패"), TeamCheckTone::error},
        {{.check = TeamCheck::unit, .state = TeamCheckState::notRun}, QStringLiteral("단위 테스트 · 미실행"), TeamCheckTone::muted},
        {{.check = TeamCheck::unit, .state = TeamCheckState::running}, QStringLiteral("단위 테스트 · 진행 중"), TeamCheckTone::muted},
        {{.check = TeamCheck::unit, .state = TeamCheckState::cancelled}, QStringLiteral("단위 테스트 · 중지됨"), TeamCheckTone::muted},
        {{.check = TeamCheck::unit, .state = TeamCheckState::interrupted}, QStringLiteral("단위 테스트 · 앱 종료로 중단됨"), TeamCheckTone::muted},
    };
    for (const Case& c : cases) {
        // The rows share these two assertions, so the printed result is what tells a failing row
        // from the others.
        EXPECT_EQ(teamCheckResultLine(c.result), c.line) << c.result.toString().toStdString();
        EXPECT_EQ(teamCheckTone(c.result.state), c.tone) << c.result.toString().toStdString();
    }
}

TEST(TeamVerificationPaneText, TheFirstCaseThatAppliesDecidesWhatThePaneShows)
{
    using Case = TeamVerificationPaneCase;
    // The rows run in order of precedence, and the early ones also satisfy a later case. The
    // third, for example, has no root but is restoring, and must give noProject; the fourth is
    // both restoring and loadFailed, and must give restoring.
    const QList<std::pair<TeamVerificationPaneInputs, Case>> cases = {
        {{.openFailed = true, .open = false}, Case::openFailed},
        {{.open = false, .hasRoot = true}, Case::opening},
        {{.open = true, .hasRoot = false, .restoring = true}, Case::noProject},
        {{.open = true, .hasRoot = true, .restoring = true, .loadFailed = true}, Case::restoring},
        {{.open = true, .hasRoot = true, .loadFailed = true}, Case::loadFailed},
        {{.open = true, .hasRoot = true}, Case::view},
    };
    for (const auto& [inputs, expected] : cases)
        EXPECT_EQ(teamVerificationPaneCase(inputs), expected) << int(expected);
}

TEST(TeamVerificationPaneText, TheActionAndItsEnablingRule)
{
    using Action = TeamVerificationAction;
    struct Case {
        const char* name;
        TeamVerificationActionInputs inputs;
        Action action;
        bool runEnabled;
        std::optional<QString> hint;
    };
    const QString chooseHint = QStringLiteral("멀티에이전트에서 실행한 작업을 골라 주세요. 결과는 작업 폴더에서 검증한 시점의 기록이에요.");
    const QString activeHint = QStringLiteral("에이전트 작업이 끝난 뒤 검증할 수 있어요.");
    // The three functions answer independently. The action looks at the running verification
    // first: cancel if it is the selected task's, otherVerifying if not, else run. Enabling
    // follows the selected status and closing, so a task in review stays enabled even under
    // otherVerifying. The hint depends on the status alone, which is why a failed task while
    // closing is disabled without a hint.
    const QList<Case> cases = {
        {"the selected task's verification runs", {.inProgress = true, .selectedVerifying = true, .selectedStatus = TeamTaskStatus::review},
         Action::cancel, true, std::nullopt},
        {"another task's verification runs", {.inProgress = true, .selectedStatus = TeamTaskStatus::review}, Action::otherVerifying, true, std::nullopt},
        {"a verification runs and nothing is selected", {.inProgress = true}, Action::otherVerifying, false, chooseHint},
        {"a task in review", {.selectedStatus = TeamTaskStatus::review}, Action::run, true, std::nullopt},
        {"a running task", {.selectedStatus = TeamTaskStatus::running}, Action::run, false, activeHint},
        {"a queued task", {.selectedStatus = TeamTaskStatus::queued}, Action::run, false, activeHint},
        {"a failed task while closing", {.selectedStatus = TeamTaskStatus::failed, .closing = true}, Action::run, false, std::nullopt},
        {"nothing selected", {}, Action::run, false, chooseHint},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(teamVerificationAction(c.inputs), c.action) << c.name;
        EXPECT_EQ(teamVerificationRunEnabled(c.inputs), c.runEnabled) << c.name;
        EXPECT_EQ(teamVerificationHint(c.inputs.selectedStatus), c.hint) << c.name;
    }
}

TEST(TeamVerificationPaneText, MeasuresFollowTheTextScaleAndThePaneWidth)
{
    // The step lies just above 1.5: that scale still gives 32, and 1.51 gives 56.
    EXPECT_EQ(teamVerificationButtonHeight(1.0), 32);
    EXPECT_EQ(teamVerificationButtonHeight(1.5), 32);
    EXPECT_EQ(teamVerificationButtonHeight(1.51), 56);
    // From a width of 360 the selector is fixed at 280. One pixel narrower it fills the pane less
    // 32, so 359 gives 327, wider than before.
    EXPECT_EQ(teamVerificationSelectorWidth(360), 280);
    EXPECT_EQ(teamVerificationSelectorWidth(359), 327);
    // The list also leaves 32 free in a narrow pane, 300 giving 268, but at 380 it is 340 and not
    // 348.
    EXPECT_EQ(teamVerificationTaskListWidth(380), 340);
    EXPECT_EQ(teamVerificationTaskListWidth(300), 268);
    EXPECT_EQ(teamVerificationSummary(std::nullopt), QStringLiteral("검증 전"));
    EXPECT_EQ(teamVerificationAttemptText(2), QStringLiteral("검증 시점의 결과 · 2번째 실행"));
}
