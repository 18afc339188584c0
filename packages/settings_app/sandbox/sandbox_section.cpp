/*
 * Shapes the build-host table and the coding tools' host lists into nested lists of maps that a
 * view can show directly. The free functions do the grouping and labelling and hold no data of
 * their own; the section object keeps the sources and calls them each time a property is read. The
 * section's groups are a short selection with one line per host, while the policy groups and agent
 * cards carry full rows built by one shared helper.
 */
#include "settings_app/sandbox/sandbox_section.h"

#include "settings_app/coding_agent.h"

#include "core/domain/agent_host_catalog.h"
#include "core/domain/egress_host_table.h"
#include "core/domain/sandbox_defaults.h"

#include <QHash>
#include <QVariantMap>

namespace varnel::settings_app {

namespace {

// Fixes the order of groups in both the section and the dialog. A host whose targets include none
// of these appears in neither.
const QList<core::BuildTarget> kTargets{core::BuildTarget::all, core::BuildTarget::android, core::BuildTarget::applePlatform};

// The risk is given twice, as the enum name for code to branch on and as the label to show. Build
// hosts pass an empty access label, since only agent hosts have an access level.
QVariantMap hostRow(const QString& key, const QString& host, const QString& purpose, core::UploadRisk risk,
                    const QString& riskNote, const QString& accessLabel)
{
    return {{QStringLiteral("key"), key},           {QStringLiteral("host"), host},
            {QStringLiteral("purpose"), purpose},   {QStringLiteral("risk"), enumName(risk)},
            {QStringLiteral("riskLabel"), uploadRiskLabel(risk)},
            {QStringLiteral("riskNote"), riskNote}, {QStringLiteral("accessLabel"), accessLabel}};
}

} // namespace

std::optional<QString> sandboxShortReason(const QString& host)
{
    // Built once, on the first call, from the core's host names, so the keys follow that table.
    // The lookup is an exact match: a subdomain of a listed host has no reason.
    static const QHash<QString, QString> reasons = [] {
        const core::BuildHostNames& names = core::buildHostNames();
        return QHash<QString, QString>{
            {names.packageRegistry, QStringLiteral("패키지 메타데이터")},
            {names.sdkArtifacts, QStringLiteral("Dart SDK · Flutter 아티팩트")},
            {names.sourceHosting, QStringLiteral("git 의존성 · 버전 확인")},
            {names.gradleDistribution, QStringLiteral("Gradle wrapper")},
            {names.googleMaven, QStringLiteral("Google Maven · SDK")},
            {names.mavenCentral, QStringLiteral("Maven Central")},
            {names.podContent, QStringLiteral("pod install")},
            {names.sourceHostingApi, QStringLiteral("CocoaPods 조회")},
        };
    }();
    const auto found = reasons.constFind(host);
    return found == reasons.cend() ? std::nullopt : std::optional<QString>(*found);
}

QString uploadRiskLabel(core::UploadRisk risk)
{
    switch (risk) {
    case core::UploadRisk::low:
        return QStringLiteral("업로드 위험 낮음");
    case core::UploadRisk::medium:
        return QStringLiteral("업로드 위험 중간");
    case core::UploadRisk::high:
        // High leaves the switch for the final return, which also catches a value outside the
        // enum, so an unknown risk is shown as the highest one.
        break;
    }
    return QStringLiteral("업로드 위험 높음");
}

QString buildTargetLabel(core::BuildTarget target, bool dialog)
{
    switch (target) {
    case core::BuildTarget::all:
        return QStringLiteral("모든 대상");
    case core::BuildTarget::android:
        return QStringLiteral("Android");
    // The only target whose label depends on the dialog flag; the other two read the same in both
    // places.
    case core::BuildTarget::applePlatform:
        break;
    }
    return dialog ? QStringLiteral("Apple 플랫폼 (iOS · macOS)") : QStringLiteral("Apple 플랫폼");
}

QString agentHostAccessLabel(core::AgentHostAccess access)
{
    switch (access) {
    case core::AgentHostAccess::always:
        return QStringLiteral("기본 허용");
    case core::AgentHostAccess::loginOnly:
        return QStringLiteral("로그인할 때만");
    case core::AgentHostAccess::denied:
        // Shares the final return with any value outside the enum, which is therefore shown as
        // blocked rather than allowed.
        break;
    }
    return QStringLiteral("기본 차단");
}

SandboxSectionSources SandboxSectionSources::defaults()
{
    // The build hosts are copied now, while the agent hosts are looked up each time the function
    // is called.
    return {core::SandboxDefaults::hosts(), [](core::AgentCli cli) { return core::AgentHostCatalog::of(cli); }};
}

QVariantList sandboxSectionGroups(const QList<core::DefaultHost>& hosts)
{
    QVariantList groups;
    for (core::BuildTarget target : kTargets) {
        QVariantList rows;
        for (const core::DefaultHost& host : hosts) {
            const std::optional<QString> reason = sandboxShortReason(host.host);
            // Both conditions must hold: a host without a short reason is left to the dialog, and
            // one with several targets is listed under each. A Maven Central host of low risk
            // reads "Maven Central · 업로드 위험 낮음".
            if (host.targets.contains(target) && reason)
                rows.append(QVariantMap{{QStringLiteral("host"), host.host},
                                        {QStringLiteral("reason"), *reason + QStringLiteral(" · ") + uploadRiskLabel(host.uploadRisk)}});
        }
        // Added even without rows, so the section has the same three groups for every table; the
        // dialog's version below skips empty ones.
        groups.append(QVariantMap{{QStringLiteral("id"), enumName(target)},
                                  {QStringLiteral("label"), buildTargetLabel(target, false)},
                                  {QStringLiteral("hosts"), rows}});
    }
    return groups;
}

QVariantList sandboxPolicyGroups(const QList<core::DefaultHost>& hosts)
{
    QVariantList groups;
    for (core::BuildTarget target : kTargets) {
        QVariantList rows;
        for (const core::DefaultHost& host : hosts)
            if (host.targets.contains(target))
                rows.append(hostRow(QStringLiteral("varnel.settings.sandbox.policy.") + host.host, host.host, host.description,
                                    host.uploadRisk, host.riskNote, QString()));
        // A target without hosts gets no card, so the result can be shorter than the list of
        // targets, or empty.
        if (rows.isEmpty())
            continue;
        groups.append(QVariantMap{{QStringLiteral("id"), enumName(target)},
                                  {QStringLiteral("key"), QStringLiteral("varnel.settings.sandbox.policy.group.") + enumName(target)},
                                  {QStringLiteral("label"), buildTargetLabel(target, true)},
                                  {QStringLiteral("rows"), rows}});
    }
    return groups;
}

QVariantList sandboxAgentCards(const std::function<QList<core::AgentHost>(core::AgentCli)>& hosts)
{
    QVariantList cards;
    // Walks the enum by number, which relies on its values running from zero without gaps. The
    // order of the enum is the order of the cards.
    for (int index = 0; index < enumCount<CodingAgent>(); ++index) {
        const auto agent = CodingAgent(index);
        const core::AgentCli cli = agentCliOf(agent);
        // Prefix for the card and its rows. With the tool's name inside it, a host used by two
        // tools still gets a different key on each card.
        const QString key = QStringLiteral("varnel.settings.sandbox.agent.") + enumName(cli);
        QVariantList rows;
        // An empty function gives cards without rows; calling it would throw
        // std::bad_function_call.
        for (const core::AgentHost& host : hosts ? hosts(cli) : QList<core::AgentHost>())
            rows.append(hostRow(key + QStringLiteral(".host.") + host.host, host.host, host.description, host.uploadRisk,
                                host.riskNote, agentHostAccessLabel(host.access)));
        cards.append(QVariantMap{{QStringLiteral("id"), enumName(cli)},
                                 {QStringLiteral("key"), key},
                                 {QStringLiteral("label"), codingAgentLabel(agent)},
                                 {QStringLiteral("rows"), rows}});
    }
    return cards;
}

SandboxSection::SandboxSection(QObject* parent) : SandboxSection(SandboxSectionSources::defaults(), parent) {}

// The sources are not changed after this, which is what lets the properties be declared CONSTANT
// although their lists are rebuilt on each read.
SandboxSection::SandboxSection(SandboxSectionSources sources, QObject* parent) : QObject(parent), sources_(std::move(sources)) {}

// The number counts table entries, not rows: a host with two targets adds one here but has a row
// in two of the dialog's groups.
QString SandboxSection::policyTitle() const
{
    return QStringLiteral("네트워크 정책 · 빌드 호스트 %1개 · CLI별 목록").arg(hostCount());
}

} // namespace varnel::settings_app
