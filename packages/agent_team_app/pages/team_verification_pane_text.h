#pragma once
// What the verification pane shows, as plain functions of the controller's state: which message or
// the verification view, the action and its enabling rule, the hint, the summary, one line per
// check with its colour role, and the measures that follow the pane's width and the text scale.

#include "agent_team_app/run_engine/team_check.h"
#include "agent_team_app/run_engine/team_task_status.h"
#include "agent_team_app/run_engine/team_verification.h"

#include <QString>
#include <optional>

namespace varnel::agent_team_app {

enum class TeamVerificationPaneCase { openFailed, opening, noProject, restoring, loadFailed, view };

struct TeamVerificationPaneInputs {
    bool openFailed = false;
    bool open = false;
    bool hasRoot = false;
    bool restoring = false;
    bool loadFailed = false;
};
TeamVerificationPaneCase teamVerificationPaneCase(const TeamVerificationPaneInputs& inputs);

enum class TeamVerificationAction { cancel, otherVerifying, run };

struct TeamVerificationActionInputs {
    bool inProgress = false;
    // The verification in progress is the selected task's.
    bool selectedVerifying = false;
    std::optional<TeamTaskStatus> selectedStatus;
    bool closing = false;
};
TeamVerificationAction teamVerificationAction(const TeamVerificationActionInputs& inputs);
// "검증 실행" is enabled for a selected task that is not active while the controller is not closing.
bool teamVerificationRunEnabled(const TeamVerificationActionInputs& inputs);
// The hint under the action row, or none.
std::optional<QString> teamVerificationHint(std::optional<TeamTaskStatus> selectedStatus);
QString teamVerificationSummary(const std::optional<TeamVerification>& latest);

enum class TeamCheckTone { success, error, muted };
TeamCheckTone teamCheckTone(TeamCheckState state);
QString teamCheckStateText(const TeamCheckResult& result);
std::optional<QString> teamCheckReasonText(TeamCheckReason reason);
// "<check> · <state>[ · <n>개 건너뜀][ · <reason>]".
QString teamCheckResultLine(const TeamCheckResult& result);
QString teamVerificationAttemptText(int attempt);
// The attempt's start in local time, ISO-8601 without an offset.
QString teamVerificationStartedText(Timestamp startedAt);

// 56 when the text scale makes 13-point text larger than 19.5 points, else 32.
double teamVerificationButtonHeight(double textScale);
double teamVerificationSelectorWidth(double paneWidth);
double teamVerificationTaskListWidth(double paneWidth);

} // namespace varnel::agent_team_app
