/*
 * Keeps the choice of the settings section and supplies the objects its views show. The sandbox
 * section and, given a trust store, the trust section are built with the page and belong to it,
 * while the agents, terminal and preview sections are made anew on each call for the owner passed
 * in. A choice by name goes through `select`, which updates the state and signals before it calls
 * the host. Labels and order follow the overview flag.
 */
#include "settings_app/page/settings_page.h"

#include "settings_app/agents/agent_settings_section.h"
#include "settings_app/preview/preview_section.h"
#include "settings_app/terminal/terminal_section.h"
#include "settings_app/terminal/terminal_shell_profile.h"
#include "settings_app/trust/workspace_trust_section.h"
#include "settings_app/notifications/desktop_notifications.h"

#include <QVariantMap>

namespace varnel::settings_app {

QString labelOf(SettingsSection section, bool overview)
{
    switch (section) {
    case SettingsSection::account:
        return QStringLiteral("계정");
    case SettingsSection::notifications:
        return QStringLiteral("알림");
    case SettingsSection::agents:
        return overview ? QStringLiteral("에이전트") : QStringLiteral("코딩 에이전트");
    case SettingsSection::preview:
        return QStringLiteral("편집기 · 미리보기");
    case SettingsSection::terminal:
        return QStringLiteral("터미널");
    case SettingsSection::sandbox:
        return QStringLiteral("샌드박스");
    case SettingsSection::trust:
        return QStringLiteral("저장소 신뢰");
    case SettingsSection::about:
        return QStringLiteral("정보");
    }
    // Reached only by a value outside the enumeration. Without a default case, compilers can warn
    // when a new section has no label.
    return {};
}

QList<SettingsSection> settingsNavOrder(bool overview)
{
    QList<SettingsSection> order;
    // Counts on the enumerators running from 0 without gaps.
    for (int index = 0; index < enumCount<SettingsSection>(); ++index)
        order.append(SettingsSection(index));
    if (overview) {
        // Gives account, notifications, agents, preview, terminal, sandbox, about, trust.
        order.removeOne(SettingsSection::trust);
        order.append(SettingsSection::trust);
    }
    return order;
}

// Defined here because the header only declares `DesktopNotifications`, and the conversion to
// `QObject*` needs the full class.
QObject* SettingsPage::notifications() const
{
    return inputs_.notifications;
}

// `section_` reads the member `inputs_`, since the parameter has been moved from by then; this
// relies on `inputs_` being declared first.
SettingsPage::SettingsPage(SettingsPageInputs inputs, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)), section_(inputs_.initialSection), sandbox_(new SandboxSection(this))
{
    if (inputs_.trustStore)
        trust_ = new WorkspaceTrustSection(*inputs_.trustStore, std::nullopt, {}, this);
}

QObject* SettingsPage::trustSection() const
{
    return trust_;
}

QVariantList SettingsPage::navEntries() const
{
    QVariantList entries;
    // "name" is the text `selectSection` parses back; "label" is for display only.
    for (SettingsSection section : settingsNavOrder(overview()))
        entries.append(QVariantMap{{QStringLiteral("name"), enumName(section)},
                                   {QStringLiteral("label"), labelOf(section, overview())},
                                   {QStringLiteral("key"), QStringLiteral("varnel.settings.nav.") + enumName(section)},
                                   {QStringLiteral("selected"), section == section_}});
    return entries;
}

QObject* SettingsPage::makeAgentsSection(QObject* owner) const
{
    if (!agentsAvailable())
        return nullptr;
    return new AgentSettingsSection({.launcher = inputs_.launcher, .preferences = inputs_.preferences.get(), .overview = overview()}, owner);
}

QObject* SettingsPage::makeTerminalSection(QObject* owner) const
{
    // Unlike the agents section, this one is made without preferences too; the store then receives
    // a null pointer.
    return new TerminalSection(TerminalSettingsStore(inputs_.preferences.get()), inputs_.shellId, inputs_.shellError,
                               TerminalShellCatalog::host().options(), owner);
}

QObject* SettingsPage::makePreviewSection(QObject* owner) const
{
    // The host's own action, not the page's: a write may end after the page went.
    return new PreviewSection(PreviewSettingsStore(inputs_.preferences.get()), inputs_.onPreviewSettingsChanged, owner);
}

void SettingsPage::select(SettingsSection section)
{
    // The signal is sent only on a real change, after `section_` holds the new value, so that its
    // handlers read the new section.
    if (section != section_) {
        section_ = section;
        emit sectionChanged();
    }
    if (inputs_.onSectionChanged)
        inputs_.onSectionChanged(section_, labelOf(section_, overview()));
}

void SettingsPage::selectSection(const QString& name)
{
    // Expects the enumerator's name, such as "trust", not the translated label.
    if (const std::optional<SettingsSection> section = parseEnum<SettingsSection>(name))
        select(*section);
}

void SettingsPage::close()
{
    // Calling an empty `std::function` throws, so a host that gave no action is skipped.
    if (inputs_.closeOverride)
        inputs_.closeOverride();
}

void SettingsPage::previewSettingsChanged()
{
    if (inputs_.onPreviewSettingsChanged)
        inputs_.onPreviewSettingsChanged();
}

} // namespace varnel::settings_app
