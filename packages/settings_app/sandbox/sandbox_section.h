#pragma once
// The read-only sandbox section: the main build hosts by build target, each with a short reason and
// its upload risk, and the network policy dialog's every build host and every coding tool's hosts.
// Nothing is edited here; the data is the core's build-host table and agent host catalog, handed in
// so that a test can give tables of its own.

#include "core/domain/agent_cli.h"
#include "core/domain/agent_host.h"
#include "core/domain/default_host.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

namespace varnel::settings_app {

// The section's short reason of a build host, none for a host the section leaves to the dialog.
std::optional<QString> sandboxShortReason(const QString& host);
// "업로드 위험 낮음" / "중간" / "높음".
QString uploadRiskLabel(core::UploadRisk risk);
// The section's label, or the dialog's ("Apple 플랫폼 (iOS · macOS)").
QString buildTargetLabel(core::BuildTarget target, bool dialog);
// "기본 허용" / "로그인할 때만" / "기본 차단".
QString agentHostAccessLabel(core::AgentHostAccess access);

struct SandboxSectionSources {
    QList<core::DefaultHost> buildHosts;
    std::function<QList<core::AgentHost>(core::AgentCli)> agentHosts;

    // The core's sandbox defaults and agent host catalog.
    static SandboxSectionSources defaults();
};

// One group per build target, in the order all, android, applePlatform, also when empty:
// { id, label, hosts: [{ host, reason }] }.
QVariantList sandboxSectionGroups(const QList<core::DefaultHost>& hosts);
// The dialog's cards of the targets that have hosts: { id, key, label, rows }.
QVariantList sandboxPolicyGroups(const QList<core::DefaultHost>& hosts);
// One card per coding tool, codex, claude, opencode: { id, key, label, rows }.
QVariantList sandboxAgentCards(const std::function<QList<core::AgentHost>(core::AgentCli)>& hosts);
// A row is { key, host, purpose, risk (the UploadRisk's name), riskLabel, riskNote, accessLabel }.

class SandboxSection : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList groups READ groups CONSTANT)
    Q_PROPERTY(int hostCount READ hostCount CONSTANT)
    Q_PROPERTY(QString policyTitle READ policyTitle CONSTANT)
    Q_PROPERTY(QVariantList policyGroups READ policyGroups CONSTANT)
    Q_PROPERTY(QVariantList agentCards READ agentCards CONSTANT)

public:
    explicit SandboxSection(QObject* parent = nullptr);
    SandboxSection(SandboxSectionSources sources, QObject* parent = nullptr);

    QVariantList groups() const { return sandboxSectionGroups(sources_.buildHosts); }
    int hostCount() const { return int(sources_.buildHosts.size()); }
    // "네트워크 정책 · 빌드 호스트 14개 · CLI별 목록".
    QString policyTitle() const;
    QVariantList policyGroups() const { return sandboxPolicyGroups(sources_.buildHosts); }
    QVariantList agentCards() const { return sandboxAgentCards(sources_.agentHosts); }

private:
    SandboxSectionSources sources_;
};

} // namespace varnel::settings_app
