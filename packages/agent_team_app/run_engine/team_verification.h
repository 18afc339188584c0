#pragma once
// One verification attempt of one agent-team task, and the verification file that keeps every attempt
// of a scope with the task selected for each workspace: "verification-runs.json", one compact UTF-8
// object {"version": 1, "history", "selection"}. Reading is all or nothing.

#include "agent_team_app/run_engine/team_check.h"
#include "base/iso_time.h"
#include "base/json.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>
#include <ostream>

namespace varnel::agent_team_app {

class TeamVerification {
public:
    // Raises FormatError "Verification identity" (an empty id or path, an attempt below 1), "Exactly
    // four distinct checks are required", or "A finished attempt cannot be running", in that order.
    TeamVerification(QString runId, QString taskId, int attempt, QString worktreePath, Timestamp startedAt,
                     std::optional<Timestamp> finishedAt, QList<TeamCheckResult> results);

    const QString& runId() const { return runId_; }
    const QString& taskId() const { return taskId_; }
    int attempt() const { return attempt_; }
    const QString& worktreePath() const { return worktreePath_; }
    Timestamp startedAt() const { return startedAt_; }
    const std::optional<Timestamp>& finishedAt() const { return finishedAt_; }
    const QList<TeamCheckResult>& results() const { return results_; }
    // "<run id>/<task id>"
    QString taskKey() const { return runId_ + QLatin1Char('/') + taskId_; }
    // How many checks passed (0 to 4).
    int passed() const;

    // The same attempt with other results; finished at `finish` when given, else as before.
    TeamVerification update(QList<TeamCheckResult> newResults, std::optional<Timestamp> finish = std::nullopt) const;

    // Optional keys only when set; "finishedAt" only when finished.
    Json toJson() const;
    static TeamVerification fromJson(const Json& object);

    bool operator==(const TeamVerification&) const = default;
    // "TeamVerification(run/task #2, passed: 3, finished: true)"
    QString toString() const;

private:
    QString runId_;
    QString taskId_;
    int attempt_ = 1;
    QString worktreePath_;
    Timestamp startedAt_{};
    std::optional<Timestamp> finishedAt_;
    QList<TeamCheckResult> results_;
};

void PrintTo(const TeamVerification& verification, std::ostream* out);

// The four results of an attempt that has not run anything yet.
QList<TeamCheckResult> notRunResults();

Json checkResultToJson(const TeamCheckResult& result);
// "A passed test check needs actual tests" for a passed test check without passed tests; "Count"
// for a negative count or duration.
TeamCheckResult checkResultFromJson(const Json& object);

inline constexpr char verificationFileName[] = "verification-runs.json";

struct TeamVerificationFile {
    QList<TeamVerification> history;
    // Canonical workspace path to the selected task key.
    QMap<QString, QString> selection;
    bool operator==(const TeamVerificationFile&) const = default;
};

QByteArray encodeVerificationFile(const TeamVerificationFile& file);
// Raises FormatError for anything but the written shape ("Version" for another version).
TeamVerificationFile decodeVerificationFile(const QByteArray& text);

// Writes the verification file of one agent-team directory: the directory made when missing, the
// text written to "verification-runs.json.tmp" and flushed, then renamed over the file.
class TeamVerificationStorage {
public:
    explicit TeamVerificationStorage(QString directory) : directory_(std::move(directory)) {}
    void save(const QByteArray& text) const;

private:
    QString directory_;
};

} // namespace varnel::agent_team_app
