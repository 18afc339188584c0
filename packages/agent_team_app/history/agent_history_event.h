#pragma once
// One immutable entry of an agent-team task's history: what happened, its links to the entries of
// the same task that it follows, and optionally the checkpoint of every file of the task's worktree.
// Stored one per file in canonical JSON, so the same event always has the same bytes.

#include "base/iso_time.h"
#include "base/json.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>
#include <ostream>

namespace varnel::agent_team_app {

struct AgentHistoryEvent {
    // A lower-case version-4 UUID; also the event's file name.
    QString id;
    QString runId;
    QString taskId;
    QString kind;
    QString label;
    Timestamp timestamp{};
    QList<QString> parents;
    // Always a JSON object.
    Json details = Json::object();
    // Worktree-relative path to "sha256:<hex>", in path order; none without a checkpoint.
    std::optional<QMap<QString, QString>> files;

    // The event document, in canonical key order.
    Json toJson() const;
    // Checks in a fixed order; see the history store for the failures' texts.
    static AgentHistoryEvent fromJson(const Json& object);

    bool operator==(const AgentHistoryEvent& other) const;
    // "AgentHistoryEvent(id: …, runId: …, taskId: …, kind: …, parents: [...], files: 2)"
    QString toString() const;
};

void PrintTo(const AgentHistoryEvent& event, std::ostream* out);

// Compact JSON text with every object's keys sorted by UTF-16 code units, at every depth.
QByteArray canonical(const Json& value);

// Refuses, with FormatError "복원할 수 없는 경로: <path>", a path that could escape its folder or name
// something the program or git owns: empty, with "\", ":" or NUL, or with a "/"-separated segment
// that is empty, ".", "..", ".git" or ".varnel" in any case, or that ends with "." or a space.
void validateHistoryPath(const QString& path);

} // namespace varnel::agent_team_app
