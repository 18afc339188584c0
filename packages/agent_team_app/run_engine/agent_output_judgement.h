#pragma once
// How the output of a coding tool is shown and judged: terminal escapes and control characters
// removed and the text bounded, and a headless run's final JSON read for success.

#include "settings_app/coding_agent.h"

#include <QString>
#include <optional>

namespace varnel::agent_team_app {

// The most UTF-16 code units of output a task keeps.
inline constexpr qsizetype maxShownOutput = 64000;

// Without terminal control sequences and control characters other than tab, LF and CR; the last
// maxShownOutput code units when longer.
QString boundedAgentOutput(const QString& text);

// None for a successful headless run, else the Korean reason. A non-zero exit wins over any output.
std::optional<QString> agentResultError(settings_app::CodingAgent provider, const QString& standardOutput, int exitCode);

} // namespace varnel::agent_team_app
