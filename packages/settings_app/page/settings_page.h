#pragma once
// The settings page as the program builds it: every service and callback the page needs is handed
// in, because only its host holds them. The page keeps the section it shows (read from
// `initialSection` once), orders and labels the navigation for its look, and tells the host of
// every choice; closing is the host's action.

#include "settings_app/about/about_section.h"
#include "settings_app/sandbox/sandbox_section.h"

#include "base/enum_text.h"
#include "core/contract/preferences_store.h"
#include "core/contract/process_launcher.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::settings_app {

class DesktopNotifications;
class WorkspaceTrustSection;
class WorkspaceTrustStore;

VARNEL_ENUM(SettingsSection, account, notifications, agents, preview, terminal, sandbox, trust, about)

// The navigation's label; `agents` reads "에이전트" in the overview look, "코딩 에이전트" otherwise.
QString labelOf(SettingsSection section, bool overview = false);
// The enumeration's order; the overview look moves `trust` to the end.
QList<SettingsSection> settingsNavOrder(bool overview);

struct SettingsPageInputs {
    std::shared_ptr<core::ProcessLauncher> launcher;
    // The header's back button.
    std::function<void()> closeOverride;
    // Both none without a terminal shell profile; the error none when the profile is usable.
    std::optional<QString> shellId;
    std::optional<QString> shellError;
    // Owned by the app state; may be null.
    WorkspaceTrustStore* trustStore = nullptr;
    DesktopNotifications* notifications = nullptr;
    // The application's preferences, which the sections' own stores read; without them the terminal
    // and preview sections show the defaults and cannot save.
    std::shared_ptr<core::PreferencesStore> preferences;
    SettingsSection initialSection = SettingsSection::agents;
    // A view the app state makes; may be null.
    QObject* accountSection = nullptr;
    // May be null; the page does not own it.
    AboutSection* aboutSection = nullptr;
    // True: the standard look with its header; false: the overview look of the main window.
    bool showHeader = true;
    std::function<void(SettingsSection section, const QString& label)> onSectionChanged;
    std::function<void()> onPreviewSettingsChanged;
};

class SettingsPage : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString key READ key CONSTANT)
    Q_PROPERTY(bool showHeader READ showHeader CONSTANT)
    Q_PROPERTY(bool overview READ overview CONSTANT)
    // [{ name, label, key, selected }] in the look's order.
    Q_PROPERTY(QVariantList navEntries READ navEntries NOTIFY sectionChanged)
    Q_PROPERTY(QString sectionName READ sectionName NOTIFY sectionChanged)
    Q_PROPERTY(QString sectionLabel READ sectionLabel NOTIFY sectionChanged)
    Q_PROPERTY(QString shellId READ shellIdText CONSTANT)
    Q_PROPERTY(QString shellError READ shellErrorText CONSTANT)
    Q_PROPERTY(QObject* aboutSection READ aboutSection CONSTANT)
    Q_PROPERTY(QObject* accountSection READ accountSection CONSTANT)
    Q_PROPERTY(QObject* sandboxSection READ sandboxSection CONSTANT)
    // The agents section needs the application's preferences.
    Q_PROPERTY(bool agentsAvailable READ agentsAvailable CONSTANT)
    // Null without a trust store.
    Q_PROPERTY(QObject* trustSection READ trustSection CONSTANT)
    Q_PROPERTY(QObject* notifications READ notifications CONSTANT)

public:
    explicit SettingsPage(SettingsPageInputs inputs, QObject* parent = nullptr);

    const SettingsPageInputs& inputs() const { return inputs_; }
    QString key() const { return QStringLiteral("varnel.settings.page"); }
    bool showHeader() const { return inputs_.showHeader; }
    bool overview() const { return !inputs_.showHeader; }
    QVariantList navEntries() const;
    SettingsSection section() const { return section_; }
    QString sectionName() const { return enumName(section_); }
    QString sectionLabel() const { return labelOf(section_, overview()); }
    QString shellIdText() const { return inputs_.shellId.value_or(QString()); }
    QString shellErrorText() const { return inputs_.shellError.value_or(QString()); }
    QObject* aboutSection() const { return inputs_.aboutSection; }
    QObject* accountSection() const { return inputs_.accountSection; }
    QObject* sandboxSection() const { return sandbox_; }
    bool agentsAvailable() const { return inputs_.preferences != nullptr; }
    // A new agents section owned by `owner` (its view), so it loads afresh each time it is shown;
    // null without preferences.
    Q_INVOKABLE QObject* makeAgentsSection(QObject* owner) const;
    // New terminal and preview sections owned by `owner` (their views), each reading the stored
    // values afresh when it shows.
    Q_INVOKABLE QObject* makeTerminalSection(QObject* owner) const;
    Q_INVOKABLE QObject* makePreviewSection(QObject* owner) const;
    QObject* trustSection() const;
    QObject* notifications() const;

    // Sets the section, then tells the host; every choice is told, also of the section shown.
    void select(SettingsSection section);
    // By the section's name; an unknown name is ignored.
    Q_INVOKABLE void selectSection(const QString& name);
    // The header's back button.
    Q_INVOKABLE void close();
    // The preview section stored a change.
    Q_INVOKABLE void previewSettingsChanged();

signals:
    void sectionChanged();

private:
    SettingsPageInputs inputs_;
    SettingsSection section_;
    SandboxSection* sandbox_;
    WorkspaceTrustSection* trust_ = nullptr;
};

} // namespace varnel::settings_app
