#pragma once
// The agent-team file, "agent-teams.json": every run of a scope as one compact UTF-8 JSON array,
// newest run first, without version or header. Reading is all or nothing: any shape the format does
// not allow fails the whole read, so a damaged file never loads half its runs.

#include "agent_team_app/run_engine/team_run_snapshot.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace varnel::agent_team_app {

inline constexpr char agentTeamFileName[] = "agent-teams.json";

QByteArray encodeAgentTeamFile(const QList<TeamRunSnapshot>& runs);
// Raises FormatError for text that is not JSON, a top level that is not an array or any bad run.
QList<TeamRunSnapshot> decodeAgentTeamFile(const QByteArray& text);

// "앱이 종료되어 중단되었습니다. 작업 폴더를 확인하세요."
QString interruptedByExitMessage();
// The runs as a restart finds them: a task that was still active when the application ended becomes
// interrupted with interruptedByExitMessage() and keeps its worktree, branch and output; such a task
// is never started again.
QList<TeamRunSnapshot> interruptActiveTasks(const QList<TeamRunSnapshot>& runs);

} // namespace varnel::agent_team_app
