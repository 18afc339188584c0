#pragma once
// How the agent team's screens word a failure: the task dialogs show a state failure (a worktree with
// changes included) by its message alone, everything else by its full description, which for a state
// failure reads "Bad state: " + message.

#include <QString>
#include <exception>

namespace varnel::agent_team_app {

QString dialogFailureText(const std::exception_ptr& failure);
QString fullFailureText(const std::exception_ptr& failure);

} // namespace varnel::agent_team_app
