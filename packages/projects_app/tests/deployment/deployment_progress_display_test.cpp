/*
 * Checks what deploymentProgress shows for a selected deployment: headline, badge, steps, trace,
 * metadata and the buttons that are enabled. A Look describes the run, progressSelected turns it
 * into the selection, progressShop supplies the project's catalog, and progressFor joins them. The
 * current time is always kNow, so ages and running durations come out the same every time. The
 * outcome of the observation picks headline, badge and actions, while the catalog names the
 * previous version and decides whether a rollback to it is offered.
 */
#include "projects_app/deployment/deployment_progress_display.h"

#include "projects_app/tests/deployment/deployment_fixtures.h"

#include <gtest/gtest.h>

namespace varnel::projects_app {
namespace {

using namespace deployment_fixtures;
using Environment = DeploymentEnvironment;
using Status = DeploymentStepStatus;

// Used for both the selection and the snapshot's project, so the two refer to the same one.
const QString kShopPath = QStringLiteral("/work/shop");

// With observed false the run id is kept but there is no observation, as when a run is known and
// its state has not been read yet.
SelectedDeployment progressSelected(const Look& look, bool observed = true)
{
    return SelectedDeployment{.path = kShopPath,
                              .intent = DeploymentIntent(look.intent),
                              .version = DeploymentVersion{QStringLiteral("v2"), kSource},
                              .runId = look.run.id,
                              .observation = observed ? std::optional(look.observation()) : std::nullopt};
}

// The shop's catalog, with a verified earlier deployment of the previous commit when `withPrevious`.
ProjectDeploymentSnapshot progressShop(bool withPrevious)
{
    QList<DeploymentHistoryRecord> history;
    // The record matches the release that the intent expects to replace: same commit, production,
    // successful, and with that release's digest in its payload. Without it there is no proof of
    // which artifact to go back to.
    if (withPrevious)
        history.append(DeploymentHistoryRecord(DeploymentHistoryRecordFields{.id = 5,
                                                                             .requestId = kPreviousRequest,
                                                                             .workflowRunId = 4,
                                                                             .runAttempt = 1,
                                                                             .sha = kPrevious,
                                                                             .workflowSha = kWorkflow,
                                                                             .environment = Environment::production,
                                                                             .actor = QStringLiteral("lee"),
                                                                             .createdAt = kNow - 24h,
                                                                             .state = QStringLiteral("success"),
                                                                             .payload = Json{{"artifact_digest", toStd(kPreviousDigest)}}}));
    // Both versions are listed whether or not there is history, so v1 can be named even when a
    // rollback to it isn't possible.
    return ProjectDeploymentSnapshot{
        .project = ProjectEntry{.path = kShopPath, .name = QStringLiteral("가게"), .addedAt = kNow},
        .catalog = DeploymentCatalogSnapshot({DeploymentVersion{QStringLiteral("v1"), kPrevious}, DeploymentVersion{QStringLiteral("v2"), kSource}},
                                             history)};
}

DeploymentProgress progressFor(const SelectedDeployment& selected, std::optional<ProjectDeploymentSnapshot> snapshot = progressShop(true),
                              bool busy = false)
{
    return deploymentProgress({.selected = selected, .snapshot = std::move(snapshot), .busy = busy, .now = kNow});
}

// Gives the value of the first line with this label. The marker text for a missing line keeps it
// apart from a line whose value is empty.
QString metadataOf(const DeploymentProgress& view, const QString& label)
{
    for (const DeploymentMetadataLine& line : view.metadata) {
        if (line.label == label)
            return line.value;
    }
    return QStringLiteral("(none)");
}

TEST(DeploymentProgressFormat, MinutesAndTwoDigitSeconds)
{
    // Parts of a second are cut off, not rounded: 225.9 s is 3 minutes and 45 seconds. Minutes run
    // past 59 without an hour part, and a negative duration, as from clocks that disagree, shows
    // as zero.
    EXPECT_EQ(formatDeploymentDuration(7s), QStringLiteral("0:07"));
    EXPECT_EQ(formatDeploymentDuration(225s + 900ms), QStringLiteral("3:45"));
    EXPECT_EQ(formatDeploymentDuration(72min), QStringLiteral("72:00"));
    EXPECT_EQ(formatDeploymentDuration(-5s), QStringLiteral("0:00"));
}

TEST(DeploymentProgressSteps, StatusAndNoteOfEachStep)
{
    Look look;
    // Health has no step of its own. Its failure appears in the traffic step, which turns to
    // failed and names the health check in its note.
    look.setPhase(DeploymentPhase::health, "failure");
    // Completion is 65 s after the start, which gives the note 1:05.
    look.phases[0].startedAt = kNow - 5min;
    look.phases[0].completedAt = kNow - 5min + 65s;
    // The whole entry is replaced, not just its status, so no conclusion or time of the finished
    // phase is left behind.
    look.phases[1] = DeploymentPhaseObservation{.phase = DeploymentPhase::check, .status = QStringLiteral("in_progress")};
    look.phases[2] = DeploymentPhaseObservation{.phase = DeploymentPhase::upload, .status = QStringLiteral("queued")};
    const DeploymentObservation observation = look.observation();
    const QList<DeploymentStepLine> expected{
        {QStringLiteral("빌드"), Status::done, QStringLiteral("1:05")},
        {QStringLiteral("검사"), Status::current, QStringLiteral("진행 중")},
        {QStringLiteral("올리기"), Status::todo, QStringLiteral("대기")},
        {QStringLiteral("트래픽 전환"), Status::failed, QStringLiteral("상태 검사")},
    };
    QList<DeploymentStepLine> lines;
    for (const DeploymentPhase phase : {DeploymentPhase::build, DeploymentPhase::check, DeploymentPhase::upload, DeploymentPhase::switchTraffic})
        lines.append(deploymentProgressStep(&observation, phase));
    EXPECT_EQ(lines, expected);

    // Without an observation each step is shown as waiting, whatever the Look says.
    for (const DeploymentStepLine& line : progressFor(progressSelected(look, false)).steps)
        EXPECT_EQ(std::pair(line.status, line.note), std::pair(Status::todo, QStringLiteral("대기")));
}

TEST(DeploymentProgressView, ACompletedRunAwaitingEvidenceStopsItsClock)
{
    Look look;
    // The run has completed successfully, but without a release to compare with the outcome stays
    // at awaiting evidence.
    look.release.reset();
    const Timestamp created = look.intent.createdAt;
    for (auto& phase : look.phases) {
        phase.startedAt = created;
        phase.completedAt = created + 2min;
    }
    // Set after the loop so that the last phase ends later than the others. The duration runs from
    // the request to this latest completion, hence 3:45 and not the time up to now.
    look.phases.back().completedAt = created + 3min + 45s;
    const DeploymentProgress view = progressFor(progressSelected(look));
    EXPECT_EQ(view.headline, QStringLiteral("서비스 반영을 확인하는 중"));
    EXPECT_EQ(view.badge, (DeploymentBadge{.label = QStringLiteral("확인 중")}));
    ASSERT_TRUE(view.outcomeAlert);
    EXPECT_EQ(view.outcomeAlert->tone, DeploymentAlertTone::info);
    EXPECT_EQ(view.outcomeAlert->title, QStringLiteral("실행 결과와 현재 서비스 응답을 대조하고 있어요."));
    EXPECT_EQ(view.versionLine, QStringLiteral("v2 · 3:45"));
    // The retry button is the one shown, but it stays disabled while the result is still being
    // checked.
    EXPECT_EQ(view.actions, DeploymentProgressActions::retry);
    EXPECT_FALSE(view.retryEnabled);

    // Only the status changes; the conclusion and the completion times stay. The status alone must
    // bring back the running badge, the cancel button and a clock that counts up to now.
    look.run.status = QStringLiteral("in_progress");
    const DeploymentProgress running = progressFor(progressSelected(look));
    EXPECT_EQ(running.badge, (DeploymentBadge{.label = QStringLiteral("진행 중"), .running = true}));
    EXPECT_EQ(running.versionLine, QStringLiteral("v2 · ") + formatDeploymentDuration(kNow - created)) << "a running run counts to now";
    EXPECT_EQ(running.actions, DeploymentProgressActions::cancel);
    EXPECT_TRUE(running.cancelEnabled);
}

TEST(DeploymentProgressView, HeadlineBadgeAndActionsByOutcome)
{
    // Describes one outcome: how to reach it from full evidence and what the view must show. An
    // empty tone means that no alert is expected at all.
    struct Case {
        const char* name;
        std::function<void(Look&)> change;
        QString headline;
        QString badge;
        DeploymentProgressActions actions;
        bool retryEnabled;
        std::optional<DeploymentAlertTone> tone;
    };
    // Three outcomes show the retry button, but only the confirmed automatic rollback enables it
    // here. Failed and cancelled runs keep it disabled, so the actions and the enabled state have
    // to be checked separately.
    const std::vector<Case> cases{
        {"succeeded", [](Look&) {}, QStringLiteral("배포 완료"), QStringLiteral("성공"), DeploymentProgressActions::rollback, false,
         DeploymentAlertTone::success},
        {"rolled back", [](Look& l) { l.rolledBack(); }, QStringLiteral("배포 실패"), QStringLiteral("자동 롤백됨"), DeploymentProgressActions::retry,
         true, DeploymentAlertTone::danger},
        {"failed", [](Look& l) { l.run.conclusion = QStringLiteral("failure"); l.setPhase(DeploymentPhase::build, "failure"); },
         QStringLiteral("배포 실패"), QStringLiteral("실패"), DeploymentProgressActions::retry, false, DeploymentAlertTone::danger},
        {"cancelled", [](Look& l) { l.run.conclusion = QStringLiteral("cancelled"); }, QStringLiteral("배포 실행이 취소됐어요"),
         QStringLiteral("취소됨"), DeploymentProgressActions::retry, false, DeploymentAlertTone::danger},
        {"running", [](Look& l) { l.run.status = QStringLiteral("in_progress"); l.run.conclusion.reset(); }, QStringLiteral("운영에 배포하는 중"),
         QStringLiteral("진행 중"), DeploymentProgressActions::cancel, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Look look;
        c.change(look);
        const DeploymentProgress view = progressFor(progressSelected(look));
        EXPECT_EQ(view.headline, c.headline);
        EXPECT_EQ(view.badge.label, c.badge);
        EXPECT_EQ(view.actions, c.actions);
        EXPECT_EQ(view.retryEnabled, c.retryEnabled);
        // Reduces the alert to an optional tone, so that a missing alert can be compared and isn't
        // dereferenced.
        EXPECT_EQ(view.outcomeAlert ? std::optional(view.outcomeAlert->tone) : std::nullopt, c.tone);
        // Repeats the case with the busy flag set. It tells something new only for the rolled-back
        // case, the one where retry is otherwise enabled.
        EXPECT_FALSE(progressFor(progressSelected(look), progressShop(true), true).retryEnabled) << "nothing starts while the controller is busy";
    }
}

TEST(DeploymentProgressView, RollbackNeedsAVerifiedEarlierRecord)
{
    const Look look;
    // The name v1 comes from the catalog's versions, while permission and digest come from the
    // earlier record. Only with that record does the message add that going back to v1 is
    // possible.
    const DeploymentProgress withRecord = progressFor(progressSelected(look), progressShop(true));
    EXPECT_EQ(withRecord.rollbackText, QStringLiteral("v1로 롤백"));
    EXPECT_TRUE(withRecord.rollbackEnabled);
    EXPECT_EQ(withRecord.previousDigest, kPreviousDigest);
    EXPECT_EQ(withRecord.outcomeAlert->title, QStringLiteral("운영에 v2을 배포했어요"));
    EXPECT_EQ(withRecord.outcomeAlert->message, QStringLiteral("shop.example.com의 현재 소스·아티팩트와 정상 응답을 확인했어요. v1로 되돌릴 수 있어요."));

    // The catalog still knows v1, so the button keeps its text but is disabled, and the message
    // loses its last sentence.
    const DeploymentProgress withoutRecord = progressFor(progressSelected(look), progressShop(false));
    EXPECT_EQ(withoutRecord.rollbackText, QStringLiteral("v1로 롤백"));
    EXPECT_FALSE(withoutRecord.rollbackEnabled);
    EXPECT_EQ(withoutRecord.outcomeAlert->message, QStringLiteral("shop.example.com의 현재 소스·아티팩트와 정상 응답을 확인했어요."));
    EXPECT_EQ(progressFor(progressSelected(look), std::nullopt).rollbackLabel, kPrevious.left(7)) << "no catalog names the commit by its start";

    // A first deployment expects no release. The catalog does hold a verified v1 record, yet it
    // must not be offered, because this deployment didn't replace it.
    Look first;
    first.intent.expectedActiveSha.reset();
    first.intent.expectedActiveDigest.reset();
    first.intent.firstDeployment = true;
    first.intent.automaticRollback = false;
    const DeploymentProgress firstView = progressFor(progressSelected(first), progressShop(true));
    EXPECT_EQ(metadataOf(firstView, QStringLiteral("되돌릴 버전")), QStringLiteral("확인된 이전 버전 없음"));
    EXPECT_EQ(firstView.rollbackText, QStringLiteral("롤백"));
    EXPECT_FALSE(firstView.rollbackEnabled);
}

TEST(DeploymentProgressView, TraceAndMetadataLines)
{
    Look look;
    SelectedDeployment selected = progressSelected(look, false);
    // Without a run id the trace says that the run is still being looked for. Once the id is
    // known, it says that the run's state is being read.
    selected.runId.reset();
    EXPECT_EQ(progressFor(selected).trace.first().text, QStringLiteral("요청의 실행 번호를 다시 찾는 중입니다."));
    EXPECT_FALSE(progressFor(selected).cancelEnabled) << "nothing to cancel without a run";
    selected.runId = 9;
    EXPECT_EQ(progressFor(selected).trace.first().text, QStringLiteral("실행 9의 상태를 읽는 중입니다."));
    // Before an observation the requester is unknown, so a placeholder takes the name's place. The
    // age is counted from the intent's creation to kNow.
    EXPECT_EQ(metadataOf(progressFor(selected), QStringLiteral("요청")), QStringLiteral("확인 중 · 54분 전"));

    look.setPhase(DeploymentPhase::health, "failure");
    // Build gets both times and shows 2 − 1 = 1 minute. Check gets only its completion, so a dash
    // replaces the duration. This test sets no times for health, and its line ends after the
    // conclusion.
    look.phases[0].startedAt = kNow - 2min;
    look.phases[0].completedAt = kNow - 1min;
    look.phases[1].completedAt = kNow - 1min;
    selected = progressSelected(look);
    // This name belongs to the confirmation line that production shows. It is set on the selection
    // and is separate from the run's actor.
    selected.actor = QStringLiteral("관리자");
    const DeploymentProgress view = progressFor(selected);
    // Stops the test here if the count is wrong, since the lines below read fixed positions.
    ASSERT_EQ(view.trace.size(), 5);
    EXPECT_EQ(view.trace.at(0).text, QStringLiteral("[build] completed · success · 1:00"));
    EXPECT_EQ(view.trace.at(0).tone, DeploymentTraceTone::success);
    EXPECT_EQ(view.trace.at(1).text, QStringLiteral("[check] completed · success · —"));
    EXPECT_EQ(view.trace.at(4).text, QStringLiteral("[health] completed · failure"));
    EXPECT_EQ(view.trace.at(4).tone, DeploymentTraceTone::error);
    EXPECT_EQ(view.appLine, QStringLiteral("가게 · 운영"));
    EXPECT_EQ(metadataOf(view, QStringLiteral("확인")), QStringLiteral("관리자"));
    EXPECT_EQ(metadataOf(view, QStringLiteral("변경")), QStringLiteral("첫 출시"));
    EXPECT_TRUE(view.observedLine.startsWith(QStringLiteral("마지막 확인 ")));

    // With the note empty, the change line falls back to the first seven characters of the source
    // commit.
    look.intent.note.clear();
    look.intent.environment = Environment::staging;
    // Without a snapshot there is no project name either, so the app line uses a general word in
    // its place.
    const DeploymentProgress staging = progressFor(progressSelected(look), std::nullopt);
    EXPECT_EQ(metadataOf(staging, QStringLiteral("변경")), kSource.left(7));
    EXPECT_EQ(metadataOf(staging, QStringLiteral("확인")), QStringLiteral("(none)")) << "only production names who confirmed";
    // The line joins name and age with a separator; taking the first section leaves the age out of
    // the comparison.
    EXPECT_EQ(metadataOf(staging, QStringLiteral("요청")).section(QStringLiteral(" · "), 0, 0), QStringLiteral("kim")) << "the run's actor stands in";
    EXPECT_EQ(staging.appLine, QStringLiteral("앱 · 스테이징"));
}

} // namespace
} // namespace varnel::projects_app
