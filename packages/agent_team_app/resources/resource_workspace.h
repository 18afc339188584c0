#pragma once
// One row of the resource manager: a folder-bound thing the program owns (a registered project, the
// open folder, a terminal session or an agent task's worktree). Rows are immutable and built afresh
// every time the row source is asked, so an action always acts on the state it was built from.

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

namespace varnel::agent_team_app {

using ResourceAction = std::function<QCoro::Task<void>()>;

struct ResourceWorkspace {
    // "project/<path>", "workspace/<root>", "terminal/<session>" or "agent-team/<run>/<task>".
    QString id;
    QString groupPath;
    QString label;
    // Measured by du and tested by the clean-up checks.
    QString path;
    QString kindLabel;
    // Shown after the kind label; without it the view shows the folder's base name.
    std::optional<QString> detail;
    // Root of the row's process tree.
    std::optional<qint64> processId;
    // Absent: unknown.
    std::optional<bool> running;
    // Completes when the folder may be removed, fails with the reason otherwise.
    ResourceAction check;
    ResourceAction remove;
    // Removes and discards the worktree's changes.
    ResourceAction forceRemove;
    ResourceAction stop;
    ResourceAction open;

    bool isRunning() const { return running.value_or(false); }
};

} // namespace varnel::agent_team_app
