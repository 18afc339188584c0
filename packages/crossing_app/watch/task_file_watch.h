#pragma once
// Which workspace files are edit targets of agent tasks, so the explorer can badge them, an editor
// can show a banner over one and "crossing.showTask" can jump to its task. A refresh overtaken by a
// later one, or ending after close, changes nothing.

#include "ui/agent/varnel_task_file_mark.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace varnel::crossing_app {

// A task as the watch needs it: its identity and the files it edits.
struct WatchedTask {
    QString id;
    QStringList paths;
};

class TaskFileWatch : public QObject {
    Q_OBJECT

public:
    using TaskSource = std::function<QCoro::Task<QList<WatchedTask>>()>;
    using PathKey = std::function<QString(const QString& path)>;

    TaskFileWatch(TaskSource source, PathKey pathKey, QObject* parent = nullptr);

    // The source of this system: it yields no tasks.
    static TaskSource noTasks();

    // Rebuilds the marks from the source. A failing source is logged and the old marks are kept.
    QCoro::Task<void> refresh();

    bool isMarked(const QString& path) const;
    // The marks under the path's key that were not dismissed for that key.
    QList<ui::VarnelTaskFileMark> marksOf(const QString& path) const;
    // Hides the path's current marks; notifies only when there were some.
    void dismiss(const QString& path);
    QSet<QString> markedPaths() const;
    // The path keys each task marks, by task id.
    const QHash<QString, QSet<QString>>& pathsOfTasks() const { return pathsOfTask_; }
    int generation() const { return generation_; }

    // Later refreshes end without effect.
    void close() { closed_ = true; }

signals:
    void changed();

private:
    TaskSource source_;
    PathKey pathKey_;
    QHash<QString, QList<ui::VarnelTaskFileMark>> marks_;
    // (mark id, path key).
    QSet<std::pair<QString, QString>> dismissed_;
    QHash<QString, QSet<QString>> pathsOfTask_;
    int generation_ = 0;
    bool closed_ = false;
};

} // namespace varnel::crossing_app
