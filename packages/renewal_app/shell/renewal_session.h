#pragma once
// One session row of the main window's dashboard and board: an agent-team task, a managed
// conversation or a workspace chat, with what opening it does.

#include <QDebug>
#include <QString>
#include <functional>
#include <ostream>

namespace varnel::renewal_app {

struct RenewalSession {
    QString id;
    QString projectPath;
    QString projectName;
    QString title;
    QString status;
    std::function<void()> open;
    QString agentName;
    bool teamTask = false;

    // The open action is not compared: two rows are the same row when they show the same.
    bool operator==(const RenewalSession& other) const
    {
        return id == other.id && projectPath == other.projectPath && projectName == other.projectName && title == other.title
            && status == other.status && agentName == other.agentName && teamTask == other.teamTask;
    }
    // "RenewalSession(id, projectPath, projectName, title, status, agentName, teamTask)".
    QString toString() const
    {
        return QStringLiteral("RenewalSession(%1, %2, %3, %4, %5, %6, %7)")
            .arg(id, projectPath, projectName, title, status, agentName, teamTask ? QStringLiteral("true") : QStringLiteral("false"));
    }
};

inline void PrintTo(const RenewalSession& session, std::ostream* out) { *out << session.toString().toStdString(); }

} // namespace varnel::renewal_app
