#pragma once
// One agent-team run: one to eight tasks that all start from one commit of one repository.

#include "agent_team_app/run_engine/team_task_snapshot.h"
#include "base/json.h"

#include <QList>
#include <QString>
#include <ostream>

namespace varnel::agent_team_app {

struct TeamRunSnapshot {
    // Epoch microseconds, "-" and the controller's run sequence number.
    QString id;
    // The repository's top level as git reports it.
    QString repositoryPath;
    QString baseSha;
    QList<TeamTaskSnapshot> tasks;
    // How many tasks may be active at once: 1 to 4 when a run starts.
    int maxConcurrent = 2;

    TeamRunSnapshot withTasks(QList<TeamTaskSnapshot> newTasks) const;

    Json toJson() const;
    // Strict, except that a missing or null "maxConcurrent" reads as 2.
    static TeamRunSnapshot fromJson(const Json& object);

    bool operator==(const TeamRunSnapshot&) const = default;
    // "TeamRunSnapshot(id: …, repositoryPath: …, baseSha: …, tasks: 2, maxConcurrent: 2)"
    QString toString() const;
};

size_t qHash(const TeamRunSnapshot& run, size_t seed = 0);
void PrintTo(const TeamRunSnapshot& run, std::ostream* out);

} // namespace varnel::agent_team_app
