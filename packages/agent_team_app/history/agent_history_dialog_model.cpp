/*
 * Shows recorded history events as rows and text, and runs loading, checkpointing and restoring as
 * background actions. Each action is a coroutine handed to guarded, which claims busy_ and passes
 * it on to runGuarded, where a failure becomes text and changed is emitted. load replaces events_
 * as a whole, while the selection is kept as an id so that it can survive a reload. The model may
 * be destroyed while a coroutine waits, so a QPointer to it is tested before members are touched
 * again.
 */
#include "agent_team_app/history/agent_history_dialog_model.h"

#include "agent_team_app/pages/agent_team_failure_text.h"
#include "agent_team_app/run_engine/agent_team_controller.h"
#include "base/async.h"
#include "base/failures.h"
#include "base/iso_time.h"

#include <QDateTime>
#include <algorithm>

namespace varnel::agent_team_app {

namespace {

// A detail of the event as text; none when it is missing or not a text.
std::optional<QString> detail(const AgentHistoryEvent& event, const char* key)
{
    if (!event.details.is_object())
        return std::nullopt;
    const auto found = event.details.find(key);
    if (found == event.details.end() || !found->is_string())
        return std::nullopt;
    return fromStd(found->get<std::string>());
}

// Local time to the microsecond, always six fractional digits.
QString localTimeText(Timestamp timestamp)
{
    const qint64 micros = epochMicros(timestamp);
    // The fraction must be non-negative for times before 1970 too. For micros = -1 it is 999999,
    // and (-1 - 999999) / 1000 gives exactly -1000 ms, the start of the previous second.
    const qint64 fraction = ((micros % 1000000) + 1000000) % 1000000;
    const QDateTime local = QDateTime::fromMSecsSinceEpoch((micros - fraction) / 1000).toLocalTime();
    return local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.")) + QStringLiteral("%1").arg(fraction, 6, 10, QLatin1Char('0'));
}

} // namespace

QString AgentHistoryDialogModel::notice()
{
    return QStringLiteral("로컬에 기록됩니다. ‘내 계정에 동기화’를 누르면 요청(프롬프트)·실행 출력·파일 내용을 서버로 전송하며, 서버에는 암호화되어 "
                          "저장됩니다. 서버 사본은 생성 후 90일이 지나면 삭제되고 계정당 최대 100 MiB·10,000건까지 보관합니다. ‘서버 이력 삭제’를 누르거나 "
                          "계정을 삭제하면 서버 사본이 지워지며, 이 기기의 로컬 기록은 그대로 남습니다.");
}

AgentHistoryDialogModel::AgentHistoryDialogModel(AgentTeamController* controller, std::optional<QString> runId,
                                                 std::optional<QString> taskId, QObject* parent)
    : QObject(parent), controller_(controller), runId_(std::move(runId)), taskId_(std::move(taskId))
{
}

QString AgentHistoryDialogModel::eventLabel(const AgentHistoryEvent& event)
{
    const QString who = detail(event, "title").value_or(event.taskId);
    const QString when = localTimeText(event.timestamp);
    // A checkpoint with no files still counts as one and reads as 0 files; only an event without a
    // file map gets the other text.
    const QString what = event.files ? QStringLiteral("%1개 파일").arg(event.files->size()) : QStringLiteral("실행 기록");
    return who + QStringLiteral(" · ") + event.label + QLatin1Char('\n') + when + QStringLiteral(" · ") + what;
}

// Looks the task up afresh in the controller's runs on each call, so the answer follows the
// current status. The result is a copy, and is none when the controller is gone, either id is
// unset or nothing matches.
std::optional<TeamTaskSnapshot> AgentHistoryDialogModel::task() const
{
    if (!controller_ || !runId_ || !taskId_)
        return std::nullopt;
    for (const TeamRunSnapshot& run : controller_->runs())
        if (run.id == *runId_)
            for (const TeamTaskSnapshot& task : run.tasks)
                if (task.id == *taskId_)
                    return task;
    return std::nullopt;
}

bool AgentHistoryDialogModel::showCheckpoint() const { return task().has_value(); }

bool AgentHistoryDialogModel::checkpointEnabled() const
{
    const auto shown = task();
    if (busy_ || !shown || !shown->worktreePath)
        return false;
    return shown->status != TeamTaskStatus::queued && shown->status != TeamTaskStatus::preparing && shown->status != TeamTaskStatus::running;
}

QVariantList AgentHistoryDialogModel::eventRows() const
{
    QVariantList rows;
    for (const AgentHistoryEvent& event : events_)
        rows.append(QVariantMap{{QStringLiteral("label"), eventLabel(event)}, {QStringLiteral("selected"), selectedId_ == event.id}});
    return rows;
}

// The pointer leads into events_ and is good only until that list is replaced, so it must not be
// kept across a co_await.
const AgentHistoryEvent* AgentHistoryDialogModel::selected() const
{
    if (!selectedId_)
        return nullptr;
    const auto found = std::find_if(events_.begin(), events_.end(), [&](const AgentHistoryEvent& event) { return event.id == *selectedId_; });
    return found == events_.end() ? nullptr : &*found;
}

QString AgentHistoryDialogModel::selectedText() const
{
    const AgentHistoryEvent* event = selected();
    if (!event)
        return {};
    const auto body = detail(*event, "prompt");
    // The prompt wins over the output. With neither, the label is followed by an empty line.
    return eventLabel(*event) + QLatin1Char('\n') + body.value_or(detail(*event, "output").value_or(QString()));
}

QString AgentHistoryDialogModel::checkpointError() const
{
    const AgentHistoryEvent* event = selected();
    const auto reason = event ? detail(*event, "checkpointError") : std::nullopt;
    return reason ? QStringLiteral("파일 체크포인트 없음: ") + *reason : QString();
}

bool AgentHistoryDialogModel::canRestore() const
{
    const AgentHistoryEvent* event = selected();
    return event && event->files.has_value();
}

void AgentHistoryDialogModel::shown()
{
    if (firstShown_)
        return;
    // Set before loading, so a failed first load is not repeated by a later call here; refresh can
    // still retry it.
    firstShown_ = true;
    refresh();
}

void AgentHistoryDialogModel::refresh()
{
    guarded([this] { return load(); });
}

void AgentHistoryDialogModel::checkpoint()
{
    const auto shown = task();
    if (!shown || !checkpointEnabled())
        return;
    // Both ids are copied into the closure, so the action stays on the task it began with. Reading
    // *runId_ is valid because task() returns a value only when that id is set.
    guarded([this, runId = *runId_, taskId = shown->id]() -> QCoro::Task<void> {
        QPointer<AgentHistoryDialogModel> self(this);
        co_await controller_->checkpoint(runId, taskId);
        if (!self)
            co_return;
        // Awaits load directly: busy_ is already set by this action, so going through refresh
        // would do nothing.
        co_await load();
        if (self)
            message_ = QStringLiteral("체크포인트를 로컬에 저장했습니다.");
    });
}

void AgentHistoryDialogModel::select(int index)
{
    if (index < 0 || index >= events_.size())
        return;
    selectedId_ = events_[index].id;
    emit changed();
}

void AgentHistoryDialogModel::restore()
{
    const AgentHistoryEvent* event = selected();
    if (!event || !event->files)
        return;
    // The event is copied because the pointer from selected() may not outlast the wait for the
    // restore.
    guarded([this, chosen = *event]() -> QCoro::Task<void> {
        QPointer<AgentHistoryDialogModel> self(this);
        if (!controller_ || !controller_->history())
            throw StateError(QStringLiteral("파일 체크포인트가 없는 이력입니다."));
        const QString folder = co_await controller_->history()->restoreCopy(chosen);
        if (self)
            message_ = QStringLiteral("새 폴더에 파일 내용을 복원했습니다.\n") + folder;
    });
}

void AgentHistoryDialogModel::guarded(std::function<QCoro::Task<void>()> action)
{
    if (busy_ || !open_)
        return;
    // Set before the coroutine starts and announced at once, so a second call made while the first
    // waits returns above.
    busy_ = true;
    message_.reset();
    error_.reset();
    emit changed();
    detach(runGuarded(std::move(action)), QStringLiteral("a history dialog action"));
}

// Taking the action by value keeps its closure alive in this coroutine's frame. The lambdas are
// coroutines themselves and read their captures through that closure after they resume.
QCoro::Task<void> AgentHistoryDialogModel::runGuarded(std::function<QCoro::Task<void>()> action)
{
    QPointer<AgentHistoryDialogModel> self(this);
    std::exception_ptr failure;
    try {
        co_await action();
    } catch (...) {
        failure = std::current_exception();
    }
    // Success and failure both arrive here, so no member is written before this test. After
    // markClosed busy_ stays set, which changes nothing for guarded, as it refuses work once open_
    // is false.
    if (!self || !open_)
        co_return;
    if (failure)
        error_ = dialogFailureText(failure);
    busy_ = false;
    emit changed();
}

QCoro::Task<void> AgentHistoryDialogModel::load()
{
    QPointer<AgentHistoryDialogModel> self(this);
    if (!controller_ || !controller_->history())
        co_return;
    const QList<AgentHistoryEvent> all = co_await controller_->history()->read();
    if (!self || !open_)
        co_return;
    QList<AgentHistoryEvent> kept;
    // The store returns parents before their children, so walking backwards puts the latest
    // generation first. Without a task id everything is kept and the run id is ignored.
    for (auto it = all.crbegin(); it != all.crend(); ++it)
        if (!taskId_ || (it->runId == runId_ && it->taskId == *taskId_))
            kept.append(*it);
    events_ = std::move(kept);
    loaded_ = true;
    // A selection whose event is no longer listed is dropped; otherwise the id keeps pointing at
    // the same event, even if its row has moved.
    if (!selected())
        selectedId_.reset();
}

} // namespace varnel::agent_team_app
