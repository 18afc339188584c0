/*
 * Builds the resource manager's list in a fixed order: registered projects, then the open root if
 * unlisted, then terminals. The callbacks are copied into the rows' actions, so a row can be used
 * after the sources record is gone.
 */
#include "varnel/renewed_shell/resource_workspace_rows.h"

#include "projects_app/registry/project_paths.h"
#include "terminal/backend/pty_terminal_backend.h"

namespace varnel::app {

namespace {

// The manager awaits its actions; ours finish at once.
agent_team_app::ResourceAction actionOf(std::function<void()> run)
{
    return [run = std::move(run)]() -> QCoro::Task<void> {
        if (run)
            run();
        co_return;
    };
}

} // namespace

QList<agent_team_app::ResourceWorkspace> _resourceWorkspaces(const ResourceWorkspaceSources& sources)
{
    QList<agent_team_app::ResourceWorkspace> rows;
    for (const auto& entry : sources.projects) {
        // Local copies let the action own its callback and path instead of referring to the loop's
        // entry.
        const auto open = sources.openProjectPath;
        const QString path = entry.path;
        rows.append({
            .id = QStringLiteral("project/") + path,
            .groupPath = path,
            .label = entry.name,
            .path = path,
            .kindLabel = QStringLiteral("등록된 프로젝트"),
            .running = false,
            .open = actionOf([open, path] {
                if (open)
                    open(path);
            }),
        });
    }
    // Exactly the same text: a root opened by another spelling of a registered path still gets its
    // own row, so the manager shows what is really open.
    if (sources.root && std::none_of(sources.projects.begin(), sources.projects.end(),
                                     [&](const projects_app::ProjectEntry& entry) { return entry.path == *sources.root; })) {
        rows.append({
            .id = QStringLiteral("workspace/") + *sources.root,
            .groupPath = *sources.root,
            .label = projects_app::projectNameOf(*sources.root),
            .path = *sources.root,
            .kindLabel = QStringLiteral("열린 작업 공간"),
            .running = false,
        });
    }
    for (const auto& terminal : sources.terminals) {
        if (!terminal)
            continue;
        const auto* session = terminal->session();
        const bool live = terminal->isStarting() || (session && session->isRunning());
        // Three outcomes: true while starting or running, false once a session has stopped or the
        // start failed, and empty for an entry with neither, whose label still reads as ended.
        std::optional<bool> running;
        if (live)
            running = true;
        else if (session || terminal->isFailed())
            running = false;
        const QString folder = terminal->launch.workingDirectory;
        // Terminals are grouped under the open root even when they run in another folder; without
        // a root their own folder forms the group.
        agent_team_app::ResourceWorkspace row{
            .id = QStringLiteral("terminal/") + terminal->id,
            .groupPath = sources.root.value_or(folder),
            .label = terminal->displayLabel(),
            .path = folder,
            .kindLabel = live ? QStringLiteral("실행 중") : QStringLiteral("종료됨"),
            .running = running,
        };
        if (live) {
            // The entry's own process id wins; when it has none the backend is asked, which works
            // for a PTY backend alone.
            row.processId = terminal->pid;
            if (!row.processId && session)
                if (const auto* pty = dynamic_cast<const terminal::PtyTerminalBackend*>(session->backend().get()))
                    row.processId = pty->pid();
            const auto terminate = sources.terminate;
            // The id is captured rather than the entry, so a row's stop action does not keep the
            // terminal alive.
            const QString id = terminal->id;
            row.stop = actionOf([terminate, id] {
                if (terminate)
                    terminate(id);
            });
        }
        rows.append(row);
    }
    return rows;
}

} // namespace varnel::app
