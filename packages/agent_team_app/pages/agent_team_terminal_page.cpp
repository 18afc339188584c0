/*
 * Backs the terminal view of a single task in a run. The getters look up the run by runId_ and
 * then the task by taskId_ in the controller's snapshots, and fall back to placeholder or empty
 * values when either is missing. Controller changes, a tab selection and the exit of the followed
 * session all end in changed(), on which the view reads the getters again. Cancelling runs as a
 * detached coroutine that can outlast the page, so its outcome comes back through guarded
 * pointers.
 */
#include "agent_team_app/pages/agent_team_terminal_page.h"

#include "agent_team_app/pages/agent_team_failure_text.h"
#include "agent_team_app/run_engine/agent_team_controller.h"
#include "base/async.h"
#include "base/enum_text.h"
#include "settings_app/coding_agent.h"
#include "terminal/session/varnel_xterm_session.h"

namespace varnel::agent_team_app {

namespace {

// A free function whose arguments are taken by value: the coroutine keeps its own copies across
// the suspension and needs nothing from a page that may be deleted meanwhile.
QCoro::Task<void> cancelOn(QPointer<AgentTeamTerminalPage> page, QPointer<AgentTeamController> controller, QString runId,
                           QString taskId, std::function<void(std::optional<QString>)> done)
{
    std::optional<QString> failure;
    try {
        if (controller)
            co_await controller->cancelTask(runId, taskId);
    } catch (...) {
        failure = fullFailureText(std::current_exception());
    }
    // done reads and writes the page's members, so it may run only while the page still exists.
    if (page)
        done(failure);
}

} // namespace

AgentTeamTerminalPage::AgentTeamTerminalPage(AgentTeamController* controller, QString runId, QString taskId, bool embedded,
                                             std::function<void()> onClose, QObject* parent)
    : QObject(parent), controller_(controller), runId_(std::move(runId)), taskId_(std::move(taskId)), embedded_(embedded),
      onClose_(std::move(onClose))
{
    if (controller)
        connect(controller, &AgentTeamController::changed, this, [this] {
            // The change may have brought or replaced the task's session, so the exit signal is
            // hooked up again before the view reads the new state.
            follow(session());
            emit changed();
        });
    // The session can exist before the page does; its exit must be heard without waiting for a
    // controller change.
    follow(session());
}

QString AgentTeamTerminalPage::runningFooter()
{
    return QStringLiteral("입력과 권한 요청에 터미널에서 응답할 수 있습니다. 돌아가도 세션은 유지됩니다. 다음 대기 작업을 시작하려면 CLI를 종료하세요.");
}

// Gives a copy, so callers can go on reading it whatever happens to the controller's list. Empty
// when the controller has been destroyed or no run has this id.
std::optional<TeamRunSnapshot> AgentTeamTerminalPage::run() const
{
    if (!controller_)
        return std::nullopt;
    for (const TeamRunSnapshot& run : controller_->runs())
        if (run.id == runId_)
            return run;
    return std::nullopt;
}

std::optional<TeamTaskSnapshot> AgentTeamTerminalPage::task() const
{
    const std::optional<TeamRunSnapshot> found = run();
    if (!found)
        return std::nullopt;
    for (const TeamTaskSnapshot& task : found->tasks)
        if (task.id == taskId_)
            return task;
    return std::nullopt;
}

QString AgentTeamTerminalPage::title() const
{
    const auto shown = task();
    return shown ? shown->spec.title : QStringLiteral("에이전트 터미널");
}

QString AgentTeamTerminalPage::subtitle() const
{
    const auto shown = task();
    if (!shown)
        return {};
    // The branch is unset until the task has one, and the waiting text takes its place.
    return label(shown->status) + QStringLiteral(" · ") + shown->branch.value_or(QStringLiteral("워크트리 준비 중"));
}

bool AgentTeamTerminalPage::showCancel() const
{
    const auto shown = task();
    return shown && isActive(shown->status);
}

QString AgentTeamTerminalPage::errorLine() const
{
    // The task's own error wins over a failed cancel, which shows only when the task reports none.
    const auto shown = task();
    if (shown && shown->error)
        return *shown->error;
    return cancelError();
}

QVariantList AgentTeamTerminalPage::tabs() const
{
    const auto found = run();
    // An embedded page offers no switching between tasks, so it gets no tabs even when the run has
    // several.
    if (embedded_ || !found)
        return {};
    QVariantList tabs;
    for (const TeamTaskSnapshot& task : found->tasks)
        tabs.append(QVariantMap{
            {QStringLiteral("taskId"), task.id},
            {QStringLiteral("label"), settings_app::codingAgentLabel(task.spec.provider) + QStringLiteral(" · ") + task.spec.title},
            {QStringLiteral("selected"), task.id == taskId_},
            {QStringLiteral("key"), QStringLiteral("team.terminal.tab.") + task.id},
            {QStringLiteral("agent"), enumName(task.spec.provider)},
        });
    return tabs;
}

terminal::VarnelXtermSession* AgentTeamTerminalPage::session() const
{
    return controller_ ? controller_->terminalFor(runId_, taskId_) : nullptr;
}

QString AgentTeamTerminalPage::terminalKey() const { return QStringLiteral("team.terminal.") + runId_ + QLatin1Char('/') + taskId_; }

QString AgentTeamTerminalPage::storedText() const
{
    const auto shown = task();
    if (!shown)
        return QStringLiteral("실행 기록을 찾을 수 없습니다.");
    // Saved output is preferred whatever the status; the two placeholders tell a task that may
    // still produce some from one that ended without any.
    if (!shown->output.isEmpty())
        return shown->output;
    return isActive(shown->status) ? QStringLiteral("터미널을 준비하고 있습니다…") : QStringLiteral("저장된 터미널 출력이 없습니다.");
}

QString AgentTeamTerminalPage::footer() const
{
    // The first match wins: the hint while the tool runs, then the task's worktree, then the run's
    // repository, and an empty string once the run is gone.
    if (auto* live = session(); live && live->isRunning())
        return runningFooter();
    if (const auto shown = task(); shown && shown->worktreePath)
        return *shown->worktreePath;
    if (const auto found = run())
        return found->repositoryPath;
    return {};
}

void AgentTeamTerminalPage::selectTask(const QString& taskId)
{
    if (taskId_ == taskId)
        return;
    // The id has to change before session() is called, as that looks the session up by taskId_.
    taskId_ = taskId;
    follow(session());
    emit changed();
}

void AgentTeamTerminalPage::cancel()
{
    // One cancel at a time: a second call is ignored until the first has reported back.
    if (cancelling_)
        return;
    cancelling_ = true;
    cancelError_.reset();
    emit changed();
    QPointer<AgentTeamTerminalPage> self(this);
    detach(cancelOn(self, controller_, runId_, taskId_,
                    [self](std::optional<QString> failure) {
                        // Once markGone() has been called the outcome is dropped, and no signal
                        // goes out to a view that has left.
                        if (!self->shown_)
                            return;
                        if (failure)
                            self->cancelError_ = QStringLiteral("취소하지 못했습니다. ") + *failure;
                        self->cancelling_ = false;
                        emit self->changed();
                    }),
           QStringLiteral("cancelling a task from its terminal"));
}

void AgentTeamTerminalPage::close()
{
    if (onClose_)
        onClose_();
}

void AgentTeamTerminalPage::follow(terminal::VarnelXtermSession* session)
{
    // The footer changes when the tool exits, which the controller may not announce by itself.
    if (followed_ == session)
        return;
    // Without this, exits of the session shown before would still refresh the page. followed_ is a
    // QPointer, so a session that was destroyed reads as null and is skipped here.
    if (followed_)
        disconnect(followed_, nullptr, this, nullptr);
    followed_ = session;
    if (session)
        connect(session, &terminal::VarnelXtermSession::exitCodeChanged, this, &AgentTeamTerminalPage::changed);
}

} // namespace varnel::agent_team_app
