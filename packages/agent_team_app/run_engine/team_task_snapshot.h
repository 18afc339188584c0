#pragma once
// The state of one task of a run. A change always builds a new snapshot; `id` and `evidence` are fixed
// when the run starts. The evidence is the knowledge trace in its own JSON object, kept as read so
// that a file written by a later version round-trips (see TeamKnowledge for reading it).

#include "agent_team_app/run_engine/team_task_definition.h"
#include "agent_team_app/run_engine/team_task_status.h"
#include "base/json.h"

#include <QString>
#include <optional>
#include <ostream>

namespace varnel::agent_team_app {

struct TeamTaskSnapshot {
    // "task-" and the task's 1-based position in its run.
    QString id;
    TeamTaskSpec spec;
    TeamTaskStatus status = TeamTaskStatus::queued;
    std::optional<QString> worktreePath;
    std::optional<QString> branch;
    // The tool's output as shown: at most 64,000 characters, without terminal escapes.
    QString output;
    std::optional<QString> error;
    std::optional<int> exitCode;
    // Always a JSON object when present.
    std::optional<Json> evidence;

    // Each given value replaces its field; an absent one keeps it, so nothing is ever cleared.
    struct Changes {
        std::optional<TeamTaskSpec> spec;
        std::optional<TeamTaskStatus> status;
        std::optional<QString> worktreePath;
        std::optional<QString> branch;
        std::optional<QString> output;
        std::optional<QString> error;
        std::optional<int> exitCode;
    };
    TeamTaskSnapshot copyWith(const Changes& changes) const;

    // Every key but "evidence" is always written; "evidence" only when present.
    Json toJson() const;
    // Strict, except that "output" null reads as "" and evidence that is not an object as none.
    static TeamTaskSnapshot fromJson(const Json& object);

    bool operator==(const TeamTaskSnapshot&) const = default;
    // "TeamTaskSnapshot(id: task-1, status: TeamTaskStatus.running, worktreePath: …, branch: …,
    // error: …, exitCode: …, evidence: true)"
    QString toString() const;
};

size_t qHash(const TeamTaskSnapshot& task, size_t seed = 0);
void PrintTo(const TeamTaskSnapshot& task, std::ostream* out);

} // namespace varnel::agent_team_app
