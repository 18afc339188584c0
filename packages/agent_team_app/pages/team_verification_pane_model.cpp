/*
 * Feeds the verification pane from a controller that the feature supplies asynchronously. After
 * the one opening attempt, nearly every getter works its value out afresh from that controller and
 * passes it through the pane text functions, so no derived text is cached that could go stale. All
 * properties share the signal changed, which is emitted when opening ends, when the controller
 * reports a change and when the anchor moves. Presses look the selection up again before they act,
 * and longer work is started without waiting for it. Until a controller has arrived, getters give
 * empty or false values and presses do nothing.
 */
#include "agent_team_app/pages/team_verification_pane_model.h"

#include "agent_team_app/run_engine/agent_team_feature.h"
#include "base/async.h"
#include "base/failures.h"
#include "renewal_app/navigation/renewal_navigation_request.h"
#include "settings_app/coding_agent.h"

namespace varnel::agent_team_app {

namespace {

// The selector and the task list both build their text here, so a task reads the same in both
// places.
QString targetText(const TeamVerificationController::Target& target)
{
    return target.task.spec.title + QStringLiteral(" · ") + settings_app::codingAgentLabel(target.task.spec.provider);
}

// These strings are the values of the paneCase property. They are written out by hand, so renaming
// an enumerator does not change what the views compare with.
QString caseName(TeamVerificationPaneCase paneCase)
{
    switch (paneCase) {
    case TeamVerificationPaneCase::openFailed: return QStringLiteral("openFailed");
    case TeamVerificationPaneCase::opening: return QStringLiteral("opening");
    case TeamVerificationPaneCase::noProject: return QStringLiteral("noProject");
    case TeamVerificationPaneCase::restoring: return QStringLiteral("restoring");
    case TeamVerificationPaneCase::loadFailed: return QStringLiteral("loadFailed");
    case TeamVerificationPaneCase::view: return QStringLiteral("view");
    }
    // Each enumerator returns above; this covers only a value outside the enumeration.
    return {};
}

QString toneName(TeamCheckTone tone)
{
    switch (tone) {
    case TeamCheckTone::success: return QStringLiteral("success");
    case TeamCheckTone::error: return QStringLiteral("error");
    case TeamCheckTone::muted: return QStringLiteral("muted");
    }
    return {};
}

} // namespace

// The queued call has this model as its context, so Qt drops it if the model is destroyed before
// the loop gets to it. Until it runs, openFailed_ is false and controller_ is null, which
// currentCase() reports as opening.
TeamVerificationPaneModel::TeamVerificationPaneModel(AgentTeamFeature* feature, std::optional<QString> root, QObject* parent)
    : QObject(parent), feature_(feature), root_(std::move(root))
{
    // From the loop, so the pane shows that it is opening even when the feature answers at once.
    QMetaObject::invokeMethod(this, [this] { detach(openChecks(), QStringLiteral("opening the verification pane")); }, Qt::QueuedConnection);
}

TeamVerificationPaneModel::~TeamVerificationPaneModel() = default;

// Turns each way of not getting a controller into the one flag openFailed_: a null feature, an
// exception from the feature and a null result all end the same way.
QCoro::Task<void> TeamVerificationPaneModel::openChecks()
{
    // The model can be destroyed while the feature is still opening. After the co_await no member
    // may be touched until this pointer has been tested, so the outcome is held in locals.
    const QPointer<TeamVerificationPaneModel> self(this);
    TeamVerificationController* controller = nullptr;
    bool failedToOpen = false;
    try {
        // Thrown inside the try, so a missing feature takes the same path as one that fails to
        // open.
        if (!feature_)
            throw StateError(AgentTeamFeature::closedMessage());
        controller = co_await feature_->openChecks();
    } catch (...) {
        failedToOpen = true;
    }
    // Stands after the try block because both success and failure resume here and both go on to
    // write members.
    if (!self)
        co_return;
    openFailed_ = failedToOpen || !controller;
    controller_ = controller;
    // Forwards the controller's signal as the model's own; without it the views would keep the
    // values read at opening.
    if (controller_)
        connect(controller_, &TeamVerificationController::changed, this, &TeamVerificationPaneModel::changed);
    // Emitted after a failure too, or the pane would stay on its opening message.
    emit changed();
}

// A null controller_ counts as not open and makes restoring and loadFailed false, so the inputs
// can be filled at any time. The order in which they win is set by teamVerificationPaneCase().
TeamVerificationPaneCase TeamVerificationPaneModel::currentCase() const
{
    return teamVerificationPaneCase({.openFailed = openFailed_,
                                     .open = controller_ != nullptr,
                                     .hasRoot = root_.has_value(),
                                     .restoring = controller_ && controller_->restoring(),
                                     .loadFailed = controller_ && controller_->loadFailed()});
}

QString TeamVerificationPaneModel::paneCase() const { return caseName(currentCase()); }

// Opening and restoring share one title, so the user sees a single loading message across both
// steps. The view case has no title because the results take its place.
QString TeamVerificationPaneModel::messageTitle() const
{
    switch (currentCase()) {
    case TeamVerificationPaneCase::openFailed: return QStringLiteral("검증 기록을 열지 못했어요");
    case TeamVerificationPaneCase::opening:
    case TeamVerificationPaneCase::restoring: return QStringLiteral("검증 기록을 불러오는 중…");
    case TeamVerificationPaneCase::noProject: return QStringLiteral("열린 프로젝트 없음");
    case TeamVerificationPaneCase::loadFailed: return QStringLiteral("검증 기록을 읽지 못했어요. 기존 파일은 보존했어요.");
    case TeamVerificationPaneCase::view: return {};
    }
    return {};
}

// Only the two cases where the user can do something elsewhere get a second line; the rest return
// an empty string.
QString TeamVerificationPaneModel::messageLine() const
{
    switch (currentCase()) {
    case TeamVerificationPaneCase::openFailed: return QStringLiteral("멀티에이전트에서 작업 기록을 확인해 주세요.");
    case TeamVerificationPaneCase::noProject: return QStringLiteral("프로젝트를 열고 작업을 선택해 주세요.");
    default: return {};
    }
}

// A result implies that controller_ is set. latest() and actionInputs() rely on this when they use
// controller_ after testing only the target.
std::optional<TeamVerificationController::Target> TeamVerificationPaneModel::selected() const
{
    if (!controller_ || !root_)
        return std::nullopt;
    return controller_->selected(*root_);
}

std::optional<TeamVerification> TeamVerificationPaneModel::latest() const
{
    const std::optional<TeamVerificationController::Target> target = selected();
    return target ? controller_->latest(*target) : std::nullopt;
}

// Gathered anew on each call, so the button shown and the check in run() follow the same rules.
// Without a selected task selectedStatus stays empty, which disables running.
TeamVerificationActionInputs TeamVerificationPaneModel::actionInputs() const
{
    const std::optional<TeamVerificationController::Target> target = selected();
    TeamVerificationActionInputs inputs;
    inputs.inProgress = controller_ && controller_->inProgress();
    inputs.selectedVerifying = target && controller_->isVerifying(*target);
    if (target)
        inputs.selectedStatus = target->task.status;
    inputs.closing = controller_ && controller_->closing();
    return inputs;
}

QString TeamVerificationPaneModel::selectorText() const
{
    const std::optional<TeamVerificationController::Target> target = selected();
    return target ? targetText(*target) : QStringLiteral("검증할 작업 선택");
}

QString TeamVerificationPaneModel::selectorTooltip() const
{
    const std::optional<TeamVerificationController::Target> target = selected();
    return target ? target->task.spec.title : QStringLiteral("검증할 작업 선택");
}

QString TeamVerificationPaneModel::summary() const { return teamVerificationSummary(latest()); }

// Another task's verification is named "other", not after its enumerator.
QString TeamVerificationPaneModel::action() const
{
    switch (teamVerificationAction(actionInputs())) {
    case TeamVerificationAction::cancel: return QStringLiteral("cancel");
    case TeamVerificationAction::otherVerifying: return QStringLiteral("other");
    case TeamVerificationAction::run: return QStringLiteral("run");
    }
    return {};
}

// Does not consider a verification in progress; that shows in action(), and run() tests both.
bool TeamVerificationPaneModel::runEnabled() const { return teamVerificationRunEnabled(actionInputs()); }

QString TeamVerificationPaneModel::hint() const
{
    const std::optional<TeamVerificationController::Target> target = selected();
    return teamVerificationHint(target ? std::optional(target->task.status) : std::nullopt).value_or(QString());
}

// Empty until the selected task has an attempt. The lines keep the attempt's own order, and each
// carries its tone by name so that the view picks the colour.
QVariantList TeamVerificationPaneModel::results() const
{
    QVariantList lines;
    if (const std::optional<TeamVerification> attempt = latest())
        for (const TeamCheckResult& result : attempt->results())
            lines.append(QVariantMap{{QStringLiteral("check"), enumName(result.check)},
                                     {QStringLiteral("text"), teamCheckResultLine(result)},
                                     {QStringLiteral("tone"), toneName(teamCheckTone(result.state))}});
    return lines;
}

QString TeamVerificationPaneModel::attemptText() const
{
    const std::optional<TeamVerification> attempt = latest();
    return attempt ? teamVerificationAttemptText(attempt->attempt()) : QString();
}

QString TeamVerificationPaneModel::attemptTooltip() const
{
    const std::optional<TeamVerification> attempt = latest();
    return attempt ? teamVerificationStartedText(attempt->startedAt()) : QString();
}

// Needs a finish time on the selected task's latest attempt as well as a controller that still
// waits for an exit, so an attempt without a finish time gives false.
bool TeamVerificationPaneModel::awaitingExit() const
{
    const std::optional<TeamVerification> attempt = latest();
    return controller_ && controller_->awaitingExit() && attempt && attempt->finishedAt().has_value();
}

// The key is built exactly as select() compares it; change both together. Run "r1" with task "t2"
// gives "r1.t2".
QVariantList TeamVerificationPaneModel::targets() const
{
    QVariantList list;
    if (!controller_ || !root_)
        return list;
    for (const TeamVerificationController::Target& target : controller_->targets(*root_))
        list.append(QVariantMap{{QStringLiteral("key"), target.run.id + QLatin1Char('.') + target.task.id},
                                {QStringLiteral("text"), targetText(target)}});
    return list;
}

// The equality test keeps a binding that writes the same item again from emitting changed for
// every property.
void TeamVerificationPaneModel::setAnchor(QQuickItem* anchor)
{
    if (anchor_ == anchor)
        return;
    anchor_ = anchor;
    emit changed();
}

void TeamVerificationPaneModel::reload()
{
    if (controller_)
        detach(controller_->restore(), QStringLiteral("reloading the verification file"));
}

// Tests the state again because a press can arrive after it has changed. Both tests are needed:
// with another task being verified and a finished one selected, runEnabled() is true but the
// action is otherVerifying, so the press is ignored.
void TeamVerificationPaneModel::run()
{
    const std::optional<TeamVerificationController::Target> target = selected();
    if (target && teamVerificationAction(actionInputs()) == TeamVerificationAction::run && runEnabled())
        detach(controller_->verify(*target), QStringLiteral("verifying a task"));
}

void TeamVerificationPaneModel::cancel()
{
    if (controller_)
        controller_->cancel();
}

void TeamVerificationPaneModel::save()
{
    if (controller_)
        detach(controller_->save(), QStringLiteral("saving the verification file"));
}

// Looks the key up among the current targets, so a key whose task has since gone matches nothing
// and leaves the selection alone.
void TeamVerificationPaneModel::select(const QString& key)
{
    if (!controller_ || !root_)
        return;
    for (const TeamVerificationController::Target& target : controller_->targets(*root_))
        if (target.run.id + QLatin1Char('.') + target.task.id == key) {
            detach(controller_->select(*root_, target), QStringLiteral("selecting a task to verify"));
            return;
        }
}

// The request starts from the anchor item, so without one there is nowhere to send it from and the
// press does nothing.
void TeamVerificationPaneModel::showBoard()
{
    if (anchor_)
        renewal_app::sendRenewalNavigationRequest(anchor_, {renewal_app::RenewalDestination::board});
}

void TeamVerificationPaneModel::showApps()
{
    if (anchor_)
        renewal_app::sendRenewalNavigationRequest(anchor_, {renewal_app::RenewalDestination::apps});
}

} // namespace varnel::agent_team_app
