#pragma once
// The application's launcher as the agent-team tests use it: real children with `path` as their
// PATH, and agent launches allowed without containment (a fake runtime and a fake proxy), for tests
// that are about what is launched rather than about the sandbox.

#include "core/contract/process_launcher.h"

#include <QString>
#include <memory>

namespace varnel::agent_team_app::testing {

std::shared_ptr<core::ProcessLauncher> bareTeamLauncher(const QString& path);

} // namespace varnel::agent_team_app::testing
