#pragma once
// The files of one agent-team directory (or its worktrees folder) that the run engine writes: the
// agent-team file, replaced atomically so that a crash leaves either the old file or the new one
// whole, and the folder of each run.

#include <QString>

namespace varnel::agent_team_app {

class AgentTeamStorage {
public:
    explicit AgentTeamStorage(QString directory) : directory_(std::move(directory)) {}

    const QString& directory() const { return directory_; }

    // Writes `text` as the directory's "agent-teams.json" through "agent-teams.json.tmp", flushed and
    // renamed over it. A file-system failure at any step is raised and leaves the earlier file as it was.
    void writeMetadata(const QString& text) const;
    // Makes the folder of one run and returns its path. An id that is not a letter or digit followed by
    // letters, digits, "_" and "-" raises InvalidArgumentError("runId") and makes nothing, so an id can
    // never name a folder outside the directory.
    QString createRunDirectory(const QString& runId) const;

private:
    QString directory_;
};

} // namespace varnel::agent_team_app
