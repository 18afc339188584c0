/*
 * Tracks which files the known tasks touch, keyed by a caller-supplied function so that different
 * spellings of a path can meet. A refresh awaits the source, builds both lookup tables aside, and
 * swaps them in only if the watch is still alive, open and not overtaken by a later refresh.
 * Queries read those tables; `marksOf` also filters out dismissed marks, while `isMarked` and
 * `markedPaths` do not.
 */
#include "crossing_app/watch/task_file_watch.h"

#include "base/failures.h"

#include <QPointer>

namespace varnel::crossing_app {

namespace {

// The project's own error type is caught first so that its `text()` is used and not the general
// `what()`.
QString errorText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const VarnelError& failure) {
        return failure.text();
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace

TaskFileWatch::TaskFileWatch(TaskSource source, PathKey pathKey, QObject* parent)
    : QObject(parent), source_(std::move(source)), pathKey_(std::move(pathKey))
{
}

TaskFileWatch::TaskSource TaskFileWatch::noTasks()
{
    return []() -> QCoro::Task<QList<WatchedTask>> { co_return QList<WatchedTask>{}; };
}

QCoro::Task<void> TaskFileWatch::refresh()
{
    // With two refreshes in flight the first holds 1 and the second raises the member to 2, so the
    // first fails the comparison below whichever answer arrives sooner.
    const int generation = ++generation_;
    // The watch may be destroyed during the wait; the pointer then turns null, and no member may
    // be touched before it is checked.
    QPointer<TaskFileWatch> self(this);
    QList<WatchedTask> tasks;
    std::exception_ptr failure;
    try {
        tasks = co_await source_();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Returns before the tables change, so the old marks stay. This comes ahead of the generation
    // check, so an overtaken refresh that fails is logged too.
    if (failure) {
        qWarning().noquote() << QStringLiteral("varnel.crossing: 작업 목록을 읽지 못했습니다 — ") + errorText(failure);
        co_return;
    }

    QHash<QString, QList<ui::VarnelTaskFileMark>> marks;
    QHash<QString, QSet<QString>> pathsOfTask;
    for (const WatchedTask& task : tasks) {
        for (const QString& path : task.paths) {
            const QString key = pathKey_(path);
            // The entry is created with a task's first path, so a task without paths does not
            // appear in the table.
            QSet<QString>& keys = pathsOfTask[task.id];
            // Two spellings of one file within a task share a key and must give one mark, not two.
            if (keys.contains(key))
                continue;
            keys.insert(key);
            marks[key].append(ui::VarnelTaskFileMark{task.id});
        }
    }
    if (closed_ || generation != generation_)
        co_return;
    // Both tables are replaced together so that they describe the same answer. `dismissed_` is
    // left alone, so a dismissal survives a refresh.
    marks_ = std::move(marks);
    pathsOfTask_ = std::move(pathsOfTask);
    emit changed();
}

bool TaskFileWatch::isMarked(const QString& path) const { return marks_.contains(pathKey_(path)); }

QList<ui::VarnelTaskFileMark> TaskFileWatch::marksOf(const QString& path) const
{
    const QString key = pathKey_(path);
    QList<ui::VarnelTaskFileMark> out;
    for (const ui::VarnelTaskFileMark& mark : marks_.value(key)) {
        // Dismissals are pairs of task id and path key: another task that later touches the same
        // file still shows its mark.
        if (!dismissed_.contains({mark.id, key}))
            out.append(mark);
    }
    return out;
}

void TaskFileWatch::dismiss(const QString& path)
{
    const QList<ui::VarnelTaskFileMark> marks = marksOf(path);
    // `marksOf` already leaves out dismissed marks, so a repeated dismissal ends here without a
    // signal.
    if (marks.isEmpty())
        return;
    const QString key = pathKey_(path);
    for (const ui::VarnelTaskFileMark& mark : marks)
        dismissed_.insert({mark.id, key});
    emit changed();
}

QSet<QString> TaskFileWatch::markedPaths() const
{
    QSet<QString> out;
    // The result holds path keys, not the spellings the tasks gave.
    for (auto it = marks_.constBegin(); it != marks_.constEnd(); ++it)
        out.insert(it.key());
    return out;
}

} // namespace varnel::crossing_app
