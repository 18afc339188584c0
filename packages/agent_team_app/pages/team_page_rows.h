#pragma once
// What the agent-team page shows of the engine's state, as plain values the views bind to: the network
// switches of a draft, the refused hosts newest first, and each run with its task cards. Kept apart
// from the page's model so every rule is checked without a window.

#include "agent_team_app/run_engine/team_blocked_host.h"
#include "agent_team_app/run_engine/team_run_snapshot.h"
#include "knowledge_graph/trace/knowledge_trace.h"
#include "settings_app/coding_agent.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace varnel::agent_team_app {

struct TeamSwitchesRow {
    // The tool has hosts that are open only while signing in.
    bool loginAvailable = false;
    bool build = false;
    // Off whenever the tool has no login-only hosts, whatever was asked for.
    bool login = false;
    QString summary;

    bool operator==(const TeamSwitchesRow&) const = default;
};

TeamSwitchesRow teamSwitchesRow(settings_app::CodingAgent provider, bool allowBuildNetwork, bool allowLoginNetwork);

struct TeamBlockedHostRow {
    // "team.blocked.<tool or null>.<host>.<reason>"
    QString key;
    // "<tool label> · <host>[:<port>]"
    QString title;
    // The reason's text, then " — " and the note when there is one.
    QString detail;

    bool operator==(const TeamBlockedHostRow&) const = default;
};

// Newest first, from the controller's list (oldest first).
QList<TeamBlockedHostRow> teamBlockedHostRows(const QList<TeamBlockedHost>& hosts);
QString teamBlockedReasonText(toolchain::BlockedHostReason reason);

// The colour of a status's tag; its fill is the same colour at 13 % opacity.
QColor teamStatusColour(TeamTaskStatus status);
inline constexpr double teamStatusTint = 0.13;
// The last 6,000 characters, or all of a shorter output.
QString teamOutputTail(const QString& output);
inline constexpr int teamOutputShown = 6000;
// "<n>개 작업 · 최대 <m>개 병렬"
QString teamRunHeading(const TeamRunSnapshot& run);
bool teamRunHasActiveTask(const TeamRunSnapshot& run);

// The trace the task's prompt was sent with; none without evidence or for a trace this version cannot
// read (which then counts as one without evidence items).
std::optional<knowledge_graph::KnowledgeTrace> teamTaskTrace(const TeamTaskSnapshot& task);
// One task card's values, by the names the card's view reads.
QVariantMap teamTaskCard(const TeamRunSnapshot& run, const TeamTaskSnapshot& task);

} // namespace varnel::agent_team_app
