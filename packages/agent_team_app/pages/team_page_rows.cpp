/*
 * Turns run, task and network data into the texts, colours and maps that the team page's rows and
 * cards show. The functions keep no state: each result depends on its arguments and on lookups
 * such as the agent host catalog. teamTaskCard() draws most of the task helpers together, taking
 * its colour, output tail and evidence count from them.
 */
#include "agent_team_app/pages/team_page_rows.h"

#include "agent_team_app/run_engine/team_knowledge.h"
#include "agent_team_app/run_engine/team_network_switches.h"
#include "core/domain/agent_host_catalog.h"

#include <algorithm>

namespace varnel::agent_team_app {

TeamSwitchesRow teamSwitchesRow(settings_app::CodingAgent provider, bool allowBuildNetwork, bool allowLoginNetwork)
{
    const core::AgentCli cli = settings_app::agentCliOf(provider);
    const bool loginAvailable = !core::AgentHostCatalog::loginHosts(cli).isEmpty();
    // A login switch left on for a CLI without login hosts counts as off, both in the row and in
    // the summary, so the two cannot disagree.
    const bool login = allowLoginNetwork && loginAvailable;
    return TeamSwitchesRow{
        .loginAvailable = loginAvailable,
        .build = allowBuildNetwork,
        .login = login,
        .summary = TeamNetworkSwitches::summary({.cli = cli, .buildHostsAllowed = allowBuildNetwork, .loginAllowed = login}),
    };
}

QString teamBlockedReasonText(toolchain::BlockedHostReason reason)
{
    switch (reason) {
    case toolchain::BlockedHostReason::notAllowed:
        return QStringLiteral("허용 목록에 없어요");
    case toolchain::BlockedHostReason::port:
        return QStringLiteral("허용되지 않는 포트예요 (80 · 443 만 열려요)");
    case toolchain::BlockedHostReason::ipLiteral:
        return QStringLiteral("IP 주소로 직접 접속하는 것은 막혀 있어요");
    case toolchain::BlockedHostReason::nonPublicAddress:
        return QStringLiteral("사설·루프백 주소로 풀려서 막았어요");
    }
    // The switch has no default, so a compiler can warn about a reason added later; a value
    // outside the enum gives an empty text.
    return {};
}

QList<TeamBlockedHostRow> teamBlockedHostRows(const QList<TeamBlockedHost>& hosts)
{
    QList<TeamBlockedHostRow> rows;
    rows.reserve(hosts.size());
    // Walks backwards, so the host added to the end of the list comes first on the page.
    for (auto it = hosts.crbegin(); it != hosts.crend(); ++it) {
        const std::optional<settings_app::CodingAgent> provider = it->provider();
        QString title = provider ? settings_app::codingAgentLabel(*provider) + QStringLiteral(" · ") : QString();
        title += it->host;
        // The port is shown only where it is the cause: example.org blocked for port 8443 reads
        // "example.org:8443", while for other reasons the host stands alone.
        if (it->reason == toolchain::BlockedHostReason::port)
            title += QLatin1Char(':') + QString::number(it->port);
        QString detail = teamBlockedReasonText(it->reason);
        if (const std::optional<QString> note = it->note())
            detail += QStringLiteral(" — ") + *note;
        // The three-argument arg() fills all places in one pass, so a percent sign inside a host
        // is not taken for another placeholder. A host without a known provider gets "null" in its
        // key.
        rows.append(TeamBlockedHostRow{
            .key = QStringLiteral("team.blocked.%1.%2.%3")
                       .arg(provider ? enumName(*provider) : QStringLiteral("null"), it->host, enumName(it->reason)),
            .title = std::move(title),
            .detail = std::move(detail),
        });
    }
    return rows;
}

// The values are written as alpha, red, green, blue, with FF first for fully opaque. Queued and
// cancelled tasks share the neutral grey at the end, which also serves a value outside the enum.
QColor teamStatusColour(TeamTaskStatus status)
{
    switch (status) {
    case TeamTaskStatus::preparing:
    case TeamTaskStatus::running:
        return QColor::fromRgba(0xFF3182F6);
    case TeamTaskStatus::review:
        return QColor::fromRgba(0xFFE7A719);
    case TeamTaskStatus::completed:
        return QColor::fromRgba(0xFF14C37E);
    case TeamTaskStatus::failed:
    case TeamTaskStatus::interrupted:
        return QColor::fromRgba(0xFFF04452);
    case TeamTaskStatus::queued:
    case TeamTaskStatus::cancelled:
        break;
    }
    return QColor::fromRgba(0xFFB1B5BA);
}

// Keeps the end of the output, where the latest lines are. The limit counts UTF-16 units, not
// lines, so the first line shown may be cut.
QString teamOutputTail(const QString& output) { return output.size() <= teamOutputShown ? output : output.right(teamOutputShown); }

QString teamRunHeading(const TeamRunSnapshot& run)
{
    // Three tasks with a limit of two give "3개 작업 · 최대 2개 병렬".
    return QStringLiteral("%1개 작업 · 최대 %2개 병렬").arg(run.tasks.size()).arg(run.maxConcurrent);
}

bool teamRunHasActiveTask(const TeamRunSnapshot& run)
{
    // A run without tasks counts as inactive, since any_of is false for an empty range.
    return std::any_of(run.tasks.cbegin(), run.tasks.cend(), [](const TeamTaskSnapshot& task) { return isActive(task.status); });
}

std::optional<knowledge_graph::KnowledgeTrace> teamTaskTrace(const TeamTaskSnapshot& task)
{
    // Evidence is read again from its stored form on each call; a task without any gives no trace.
    return task.evidence ? readTeamTrace(*task.evidence) : std::nullopt;
}

QVariantMap teamTaskCard(const TeamRunSnapshot& run, const TeamTaskSnapshot& task)
{
    const QColor colour = teamStatusColour(task.status);
    // A copy, so that lowering the alpha leaves the status colour itself opaque.
    QColor tint = colour;
    tint.setAlphaF(teamStatusTint);
    // The count comes from the parsed trace but hasEvidence from the stored value, so a card can
    // report evidence with a count of 0 when no trace could be read or the trace is empty.
    const std::optional<knowledge_graph::KnowledgeTrace> trace = teamTaskTrace(task);
    return {
        {QStringLiteral("runId"), run.id},
        {QStringLiteral("taskId"), task.id},
        {QStringLiteral("status"), label(task.status)},
        {QStringLiteral("statusColour"), colour},
        {QStringLiteral("statusTint"), tint},
        {QStringLiteral("provider"), enumName(task.spec.provider)},
        {QStringLiteral("title"), task.spec.title},
        {QStringLiteral("branch"), task.branch.value_or(QString())},
        {QStringLiteral("error"), task.error.value_or(QString())},
        {QStringLiteral("inReview"), task.status == TeamTaskStatus::review},
        {QStringLiteral("output"), teamOutputTail(task.output)},
        {QStringLiteral("worktreePath"), task.worktreePath.value_or(QString())},
        {QStringLiteral("terminalLabel"), task.spec.interactive ? QStringLiteral("TUI 열기") : QStringLiteral("실행 기록 열기")},
        {QStringLiteral("terminalKey"), QStringLiteral("team.terminal.open.") + run.id + QLatin1Char('/') + task.id},
        {QStringLiteral("hasEvidence"), task.evidence.has_value()},
        {QStringLiteral("evidenceCount"), trace ? int(trace->evidence.size()) : 0},
        {QStringLiteral("evidenceKey"), QStringLiteral("team.evidence.") + run.id + QLatin1Char('.') + task.id},
        {QStringLiteral("active"), isActive(task.status)},
    };
}

} // namespace varnel::agent_team_app
