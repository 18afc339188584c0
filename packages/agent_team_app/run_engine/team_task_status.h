#pragma once
// Where one task of an agent-team run stands. Code goes by name, never by position; the agent-team
// file stores the name.

#include "base/enum_text.h"

#include <QString>

namespace varnel::agent_team_app {

VARNEL_ENUM(TeamTaskStatus, queued, preparing, running, review, completed, failed, cancelled, interrupted)

// The Korean label views show ("대기", "준비 중", …).
QString label(TeamTaskStatus status);
// queued, preparing and running: the task holds or waits for a slot of its run.
bool isActive(TeamTaskStatus status);

inline size_t qHash(TeamTaskStatus status, size_t seed = 0) { return ::qHash(int(status), seed); }

} // namespace varnel::agent_team_app
