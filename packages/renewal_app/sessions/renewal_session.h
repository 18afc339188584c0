#pragma once
// One unit of AI work as the main window shows it: a managed agent conversation, a workspace-chat
// session or an agent-team task. Whoever owns the work builds the value; the window only reads it.
// Its Korean status text decides its board column.

#include "vexa_kit/menu/menu_entry.h"

#include <QList>
#include <QPointer>
#include <QQmlComponent>
#include <QString>
#include <functional>
#include <optional>
#include <ostream>

class QQuickItem;

namespace varnel::renewal_app {

struct RenewalSession {
    // Identity within its project; the same id in another project is another session.
    QString id;
    QString projectPath;
    QString projectName;
    QString title;
    QString status;
    std::function<void()> onOpen;
    // The coding agent's logo-and-name row (agent-team tasks).
    QPointer<QQmlComponent> agentLabel;
    std::optional<QString> agent;
    QPointer<QQmlComponent> agentLogo;
    std::optional<QString> detail;
    bool teamTask = false;
    std::optional<QString> worktreePath;
    std::optional<QString> branch;
    // Extra entries the owner adds to the session's menu, asked for each time the menu is built.
    std::function<QList<vexa_kit::MenuItemRecord>(QQuickItem* context)> actions;

    // 0 to 3, from the status text.
    int column() const;

    // Callbacks and views are not compared: two values are equal when they show the same.
    bool operator==(const RenewalSession& other) const
    {
        return id == other.id && projectPath == other.projectPath && projectName == other.projectName && title == other.title
            && status == other.status && agent == other.agent && detail == other.detail && teamTask == other.teamTask
            && worktreePath == other.worktreePath && branch == other.branch && agentLabel == other.agentLabel
            && agentLogo == other.agentLogo;
    }
    // "RenewalSession(id, projectPath, projectName, title, status, agent, teamTask)"; an absent agent
    // prints as "none".
    QString toString() const
    {
        return QStringLiteral("RenewalSession(%1, %2, %3, %4, %5, %6, %7)")
            .arg(id, projectPath, projectName, title, status, agent.value_or(QStringLiteral("none")),
                 teamTask ? QStringLiteral("true") : QStringLiteral("false"));
    }
};

inline void PrintTo(const RenewalSession& session, std::ostream* out) { *out << session.toString().toStdString(); }

} // namespace varnel::renewal_app
