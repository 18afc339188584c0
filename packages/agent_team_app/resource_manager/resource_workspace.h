#pragma once
// One row of the resource manager: a project, an open workspace or a terminal of the app, with what
// the manager may do with it. Until the manager lands, the rows are only assembled and held.

#include <QString>
#include <functional>
#include <optional>
#include <ostream>

namespace varnel::agent_team_app {

struct ResourceWorkspace {
    QString id;
    QString path;
    QString label;
    QString rootPath;
    QString kindLabel;
    std::optional<qint64> processId;
    // None: not known.
    std::optional<bool> running;
    std::function<void()> stop;
    std::function<void()> open;
    // The manager's own removal actions.
    std::function<void()> remove;

    // Whether an action is present counts; what it does does not.
    bool operator==(const ResourceWorkspace& other) const
    {
        return id == other.id && path == other.path && label == other.label && rootPath == other.rootPath
            && kindLabel == other.kindLabel && processId == other.processId && running == other.running
            && bool(stop) == bool(other.stop) && bool(open) == bool(other.open) && bool(remove) == bool(other.remove);
    }
    QString toString() const
    {
        const QString runningText = running ? (*running ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("unknown");
        return QStringLiteral("ResourceWorkspace(%1, %2, %3, %4, %5, pid %6, running %7%8%9)")
            .arg(id, path, label, rootPath, kindLabel, processId ? QString::number(*processId) : QStringLiteral("none"), runningText,
                 stop ? QStringLiteral(", stop") : QString(), open ? QStringLiteral(", open") : QString());
    }
};

inline void PrintTo(const ResourceWorkspace& row, std::ostream* out) { *out << row.toString().toStdString(); }

} // namespace varnel::agent_team_app
