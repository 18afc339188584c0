/*
 * Turns the controller's selected deployment into one DeploymentProgress value holding the texts,
 * badge, steps, alert and enabled flags the progress view shows. deploymentProgress does the main
 * work: it takes what the selection, snapshot and observation know, settles the rollback target
 * first, then derives the action row, outcome alert, metadata and trace from it. The step, elapsed
 * time and duration functions are its helpers and can also be called alone. Nothing here keeps
 * state or reads a clock; the caller passes the time in, so equal inputs give equal results.
 */
#include "projects_app/deployment/deployment_progress_display.h"

#include "projects_app/deployment/deployment_display.h"

#include <algorithm>

namespace varnel::projects_app {

using namespace std::chrono_literals;

namespace {

// Needs both ends of the phase; with either missing it gives a dash instead of a made-up zero.
QString phaseDurationText(const DeploymentPhaseObservation& phase)
{
    if (!phase.startedAt || !phase.completedAt)
        return QStringLiteral("—");
    return formatDeploymentDuration(*phase.completedAt - *phase.startedAt);
}

QString progressStepTitle(DeploymentPhase phase)
{
    switch (phase) {
    case DeploymentPhase::build:
        return QStringLiteral("빌드");
    case DeploymentPhase::check:
        return QStringLiteral("검사");
    case DeploymentPhase::upload:
        return QStringLiteral("올리기");
    // The default covers every phase beyond the three above, so a health phase would also be
    // titled as the traffic switch.
    default:
        return QStringLiteral("트래픽 전환");
    }
}

} // namespace

QString formatDeploymentDuration(Micros duration)
{
    // The cast drops the fraction, so 7.9 seconds shows as 0:07. The clamp turns a negative span,
    // such as a request stamped slightly ahead of the local clock, into 0:00.
    const qint64 seconds = std::max<qint64>(0, std::chrono::duration_cast<std::chrono::seconds>(duration).count());
    // Minutes are not padded and never roll over into hours, while seconds get a leading zero: 65
    // seconds gives 65 / 60 = 1 and 65 % 60 = 5, so 1:05.
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

DeploymentStepLine deploymentProgressStep(const DeploymentObservation* observation, DeploymentPhase phase)
{
    DeploymentStepLine line{.title = progressStepTitle(phase), .note = QStringLiteral("대기")};
    const DeploymentPhaseObservation* taken = observation ? observation->phase(phase) : nullptr;
    // Health has no step of its own, so its failure replaces the traffic switch's observation.
    // Otherwise a switch that succeeded would show as done although the check after it failed.
    if (phase == DeploymentPhase::switchTraffic && observation) {
        const DeploymentPhaseObservation* health = observation->phase(DeploymentPhase::health);
        if (health && health->failed())
            taken = health;
    }
    if (!taken)
        return line;
    // Failure is settled first and returns, so the duration below never overwrites its note.
    if (taken->failed()) {
        line.status = DeploymentStepStatus::failed;
        line.note = QStringLiteral("상태 검사");
        return line;
    }
    if (taken->succeeded())
        line.status = DeploymentStepStatus::done;
    else if (taken->status == u"in_progress")
        line.status = DeploymentStepStatus::current;
    // A completion time wins over the status text. A step that ran from 10:00:00 to 10:01:05 is
    // noted as 1:05.
    if (taken->completedAt)
        line.note = phaseDurationText(*taken);
    else if (taken->status == u"in_progress")
        line.note = QStringLiteral("진행 중");
    return line;
}

// A completed run must stop counting, so its end is the latest completion among its phases,
// whatever order they come in. With a request at 10:00:00 and phases completed at 10:01:10 and
// 10:03:45, the result is 3:45 however late it is asked. A terminal run with no completed phase
// still falls back to now.
Micros deploymentProgressElapsed(const SelectedDeployment& selected, Timestamp now)
{
    Timestamp end = now;
    if (selected.observation && selected.observation->run().terminal()) {
        std::optional<Timestamp> latest;
        for (const DeploymentPhaseObservation& phase : selected.observation->phases()) {
            if (phase.completedAt && (!latest || *phase.completedAt > *latest))
                latest = phase.completedAt;
        }
        if (latest)
            end = *latest;
    }
    return end - selected.intent.createdAt();
}

DeploymentProgress deploymentProgress(const DeploymentProgressInputs& inputs)
{
    const SelectedDeployment& selected = inputs.selected;
    const DeploymentIntent& intent = selected.intent;
    const DeploymentObservation* observation = selected.observation ? &*selected.observation : nullptr;
    // Stays empty without an observation; both switches below then treat it as running.
    const std::optional<DeploymentOutcome> outcome = observation ? std::optional(observation->outcome()) : std::nullopt;
    const std::optional<DeploymentCatalogSnapshot> catalog = inputs.snapshot ? inputs.snapshot->catalog : std::nullopt;
    const QString environment = label(intent.environment());

    // The snapshot's name comes first, then the project entry with the same path, and last this
    // generic word for an app.
    QString appName = QStringLiteral("앱");
    if (inputs.snapshot) {
        appName = inputs.snapshot->project.name;
    } else {
        for (const ProjectEntry& project : inputs.projects) {
            if (project.path == selected.path) {
                appName = project.name;
                break;
            }
        }
    }

    DeploymentProgress view;
    // The rollback fields are filled before anything else because the action row, the success and
    // restore messages and the metadata all read them.
    view.rollbackRevision = intent.expectedActiveSha();
    if (view.rollbackRevision)
        view.rollbackLabel = catalog ? catalog->labelFor(*view.rollbackRevision) : view.rollbackRevision->left(7);
    if (catalog && view.rollbackRevision) {
        for (const DeploymentHistoryRecord& record : catalog->history()) {
            // A record counts as the rollback source only if revision, digest and success all
            // agree; the first match ends the search. The separate test for a present digest
            // matters because two empty optionals compare equal, which would let a record without
            // an artifact match an intent without one.
            if (record.sha() == *view.rollbackRevision && record.artifactDigest() && record.artifactDigest() == intent.expectedActiveDigest()
                && record.state() == u"success") {
                view.previousDigest = record.artifactDigest();
                break;
            }
        }
    }
    // Running describes the workflow run, not the outcome. A request whose run has not been
    // observed yet counts as running, so the cancel row is shown.
    view.running = !observation || !observation->run().terminal();
    // The recorded actor is preferred; the login on the run is used only when there is none and it
    // is not empty.
    std::optional<QString> requester = selected.actor;
    if (!requester && observation && !observation->run().actorLogin.isEmpty())
        requester = observation->run().actorLogin;

    view.appLine = appName + QStringLiteral(" · ") + environment;
    // Shared by the two unsettled outcomes. While the run goes on it reads as in progress; once
    // the run is terminal but evidence is still awaited, it reads as being checked.
    const DeploymentBadge inFlight{.label = view.running ? QStringLiteral("진행 중") : QStringLiteral("확인 중"), .running = view.running};
    switch (outcome.value_or(DeploymentOutcome::running)) {
    case DeploymentOutcome::succeeded:
        view.headline = intent.operation() == DeploymentOperation::rollback ? QStringLiteral("롤백 완료") : QStringLiteral("배포 완료");
        view.badge = {.label = QStringLiteral("성공"), .success = true};
        break;
    case DeploymentOutcome::rolledBack:
        view.headline = QStringLiteral("배포 실패");
        view.badge = {.label = QStringLiteral("자동 롤백됨"), .failure = true};
        break;
    case DeploymentOutcome::failed:
        view.headline = QStringLiteral("배포 실패");
        view.badge = {.label = QStringLiteral("실패"), .failure = true};
        break;
    case DeploymentOutcome::cancelled:
        view.headline = QStringLiteral("배포 실행이 취소됐어요");
        view.badge = {.label = QStringLiteral("취소됨")};
        break;
    case DeploymentOutcome::awaitingEvidence:
        view.headline = QStringLiteral("서비스 반영을 확인하는 중");
        view.badge = inFlight;
        break;
    case DeploymentOutcome::running:
        view.headline = environment + QStringLiteral("에 배포하는 중");
        view.badge = inFlight;
        break;
    }

    // The run's state comes before the outcome here, so rollback and retry are offered only after
    // the run is terminal. Cancelling also needs a run id, which a fresh request may not have yet.
    if (view.running) {
        view.actions = DeploymentProgressActions::cancel;
        view.cancelEnabled = !inputs.busy && selected.runId.has_value();
    } else if (outcome == DeploymentOutcome::succeeded) {
        view.actions = DeploymentProgressActions::rollback;
        view.rollbackText = view.rollbackLabel ? *view.rollbackLabel + QStringLiteral("로 롤백") : QStringLiteral("롤백");
        // A known revision is not enough: the matching successful artifact must have been found
        // above. The button can thus carry a label and still be disabled.
        view.rollbackEnabled = !inputs.busy && view.previousDigest.has_value();
    } else {
        view.actions = DeploymentProgressActions::retry;
        // Failed, cancelled and evidence-awaiting deployments show this row too, but with retry
        // disabled; only a confirmed automatic rollback enables it.
        view.retryEnabled = !inputs.busy && outcome == DeploymentOutcome::rolledBack;
    }

    view.versionLine = selected.version.label + QStringLiteral(" · ") + formatDeploymentDuration(deploymentProgressElapsed(selected, inputs.now));
    for (const DeploymentPhase phase : {DeploymentPhase::build, DeploymentPhase::check, DeploymentPhase::upload, DeploymentPhase::switchTraffic})
        view.steps.append(deploymentProgressStep(observation, phase));

    const QString unverified = QStringLiteral("현재 서비스 반영 여부를 다시 확인해 주세요. 확인되지 않은 복원을 완료로 표시하지 않습니다.");
    const QString rollbackLabel = view.rollbackLabel.value_or(QString());
    switch (outcome.value_or(DeploymentOutcome::running)) {
    case DeploymentOutcome::succeeded: {
        // The observation cannot be null here, because the succeeded outcome is only ever read
        // from one and the fallback value is running.
        const QString host = observation->release() ? observation->release()->applicationUrl.host() : QString();
        QString message = host + QStringLiteral("의 현재 소스·아티팩트와 정상 응답을 확인했어요.");
        // The offer to go back is tied to the same digest that enables the rollback button, so
        // text and button agree.
        if (view.previousDigest)
            message += QStringLiteral(" ") + rollbackLabel + QStringLiteral("로 되돌릴 수 있어요.");
        view.outcomeAlert = DeploymentProgressAlert{DeploymentAlertTone::success,
                                                    environment + QStringLiteral("에 ") + selected.version.label + QStringLiteral("을 배포했어요"),
                                                    message};
        break;
    }
    case DeploymentOutcome::rolledBack:
        view.outcomeAlert = DeploymentProgressAlert{DeploymentAlertTone::danger, QStringLiteral("트래픽 전환 후 상태 검사에 실패했어요."),
                                                    rollbackLabel + QStringLiteral("로 복원했고, 이전 아티팩트의 정상 응답을 확인했어요.")};
        break;
    case DeploymentOutcome::failed:
        view.outcomeAlert = DeploymentProgressAlert{DeploymentAlertTone::danger, QStringLiteral("배포 실행이 완료되지 못했어요."), unverified};
        break;
    case DeploymentOutcome::cancelled:
        view.outcomeAlert = DeploymentProgressAlert{DeploymentAlertTone::danger, QStringLiteral("워크플로 취소를 확인했어요."), unverified};
        break;
    case DeploymentOutcome::awaitingEvidence:
        view.outcomeAlert = DeploymentProgressAlert{DeploymentAlertTone::info, QStringLiteral("실행 결과와 현재 서비스 응답을 대조하고 있어요."),
                                                    QStringLiteral("서비스의 현재 버전이 확인되면 완료 상태로 바뀝니다.")};
        break;
    // A running deployment gets no alert, and outcomeAlert stays empty.
    case DeploymentOutcome::running:
        break;
    }

    view.metadata.append({QStringLiteral("버전"), selected.version.label});
    view.metadata.append({QStringLiteral("환경"), environment});
    view.metadata.append({QStringLiteral("요청"), requester.value_or(QStringLiteral("확인 중")) + QStringLiteral(" · ")
                                                    + deploymentRelative(intent.createdAt(), inputs.now)});
    // Uses the recorded actor alone, not the run's login found above, so a production deployment
    // known only from its run has no confirmation line.
    if (selected.actor && intent.environment() == DeploymentEnvironment::production)
        view.metadata.append({QStringLiteral("확인"), *selected.actor});
    // An empty note is replaced by the first seven characters of the source revision.
    view.metadata.append({QStringLiteral("변경"), intent.note().isEmpty() ? intent.sourceSha().left(7) : intent.note()});
    view.metadata.append({QStringLiteral("되돌릴 버전"), view.rollbackLabel.value_or(QStringLiteral("확인된 이전 버전 없음"))});

    // Without an observation the trace is a single line, which tells whether a run id is known or
    // still being looked up.
    if (!observation) {
        view.trace.append({selected.runId ? QStringLiteral("실행 %1의 상태를 읽는 중입니다.").arg(*selected.runId)
                                          : QStringLiteral("요청의 실행 번호를 다시 찾는 중입니다.")});
    } else {
        for (const DeploymentPhaseObservation& phase : observation->phases()) {
            QString text = QStringLiteral("[") + nameOf(phase.phase) + QStringLiteral("] ") + phase.status;
            if (phase.conclusion)
                text += QStringLiteral(" · ") + *phase.conclusion;
            if (phase.completedAt)
                text += QStringLiteral(" · ") + phaseDurationText(phase);
            // Failure is tested before success; a phase that is neither, such as one in progress,
            // keeps the secondary tone.
            const DeploymentTraceTone tone = phase.failed()      ? DeploymentTraceTone::error
                                             : phase.succeeded() ? DeploymentTraceTone::success
                                                                 : DeploymentTraceTone::secondary;
            view.trace.append({text, tone});
        }
        view.observedLine = QStringLiteral("마지막 확인 ") + deploymentLocalTime(observation->observedAt());
    }
    return view;
}

} // namespace varnel::projects_app
