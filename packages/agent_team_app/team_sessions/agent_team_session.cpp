/*
 * Turns the controller's runs into session records, one per task, by copying display values out of
 * the snapshots and attaching two callbacks. The callbacks may be called long after the record was
 * built, so they hold guarded pointers to the context item and the controller, plus their own
 * copies of the ids or the task. Label and logo views come from a cache of components that lives
 * as children of the QML engine.
 */
#include "agent_team_app/team_sessions/agent_team_session.h"

#include "agent_team_app/pages/agent_team_screens.h"
#include "agent_team_app/pages/agent_team_task_actions.h"
#include "agent_team_app/run_engine/agent_team_controller.h"
#include "base/async.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>

namespace varnel::agent_team_app {

namespace {

// One component per engine, tool and view, kept by the engine: every session of a tool shares it.
QQmlComponent* agentView(QQuickItem* context, const QString& view, settings_app::CodingAgent agent, int size)
{
    QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        return nullptr;
    // The size is not part of the key. Labels are always asked for with 0 and logos with 18; a
    // second size for the same view would get the component made first.
    const QString key = QStringLiteral("agent_team.session.%1.%2").arg(view, enumName(agent));
    if (auto* made = engine->findChild<QQmlComponent*>(key, Qt::FindDirectChildrenOnly))
        return made;
    // The engine is the parent and deletes the component, so sessions must not.
    auto* component = new QQmlComponent(engine, engine);
    component->setObjectName(key);
    const QString size_ = size > 0 ? QStringLiteral("; size: %1").arg(size) : QString();
    component->setData(QStringLiteral("import varnel.settings_app\n%1 { agent: \"%2\"%3 }\n").arg(view, enumName(agent), size_).toUtf8(),
                       QUrl(QStringLiteral("qrc:/varnel/agent_team_app/%1Session.qml").arg(view)));
    return component;
}

QString lastSegment(const QString& path)
{
    QString trimmed = path;
    // Keeps at least one character: "/a/b//" gives "b", while "/" stays as it is and gives an
    // empty name.
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    return trimmed.section(QLatin1Char('/'), -1);
}

} // namespace

renewal_app::RenewalSession agentTeamSession(QQuickItem* context, AgentTeamController* controller, const TeamRunSnapshot& run,
                                             const TeamTaskSnapshot& task)
{
    // These become null when the item or the controller is deleted, which the callbacks check
    // before use.
    const QPointer<QQuickItem> at(context);
    const QPointer<AgentTeamController> engine(controller);
    const QString runId = run.id;
    const QString taskId = task.id;
    renewal_app::RenewalSession session;
    session.id = agentTeamTerminalId(run.id, task.id);
    session.projectPath = run.repositoryPath;
    session.projectName = lastSegment(run.repositoryPath);
    session.title = task.spec.title;
    session.status = label(task.status);
    session.onOpen = [at, engine, runId, taskId] {
        if (at && engine)
            detach(showAgentTeamTerminal(at, engine, runId, taskId), QStringLiteral("opening an agent terminal"));
    };
    session.agentLabel = agentView(context, QStringLiteral("CodingAgentLabel"), task.spec.provider, 0);
    session.agent = settings_app::codingAgentLabel(task.spec.provider);
    session.agentLogo = agentView(context, QStringLiteral("CodingAgentLogo"), task.spec.provider, 18);
    // An error takes the place of the branch here; the branch is still available in its own field.
    session.detail = task.error ? task.error : task.branch;
    session.teamTask = true;
    session.worktreePath = task.worktreePath;
    session.branch = task.branch;
    // The task is captured whole, so the menu works from its state when the session was built; a
    // changed task needs a new session.
    session.actions = [at, engine, runId, task](QQuickItem* menu) -> QList<vexa_kit::MenuItemRecord> {
        // Without a menu item the actions fall back to the context; with neither, or without the
        // controller, the list is empty.
        QQuickItem* where = menu ? menu : at.data();
        if (!where || !engine)
            return {};
        return agentTeamTaskActions(where, engine, runId, task);
    };
    return session;
}

QList<renewal_app::RenewalSession> agentTeamSessions(QQuickItem* context, AgentTeamController* controller)
{
    QList<renewal_app::RenewalSession> sessions;
    if (!controller)
        return sessions;
    for (const TeamRunSnapshot& run : controller->runs())
        for (const TeamTaskSnapshot& task : run.tasks)
            sessions.append(agentTeamSession(context, controller, run, task));
    return sessions;
}

} // namespace varnel::agent_team_app
