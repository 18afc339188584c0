#pragma once
// The settings page as the program builds it: every service and callback the page needs is handed
// in, because only its host holds them. The page itself keeps the section it shows and tells the
// host when that changes; closing is the host's action.
//
// This is the page's frame: its sections' own forms come with the settings subsystem.

#include "settings_app/about/about_section.h"
#include "settings_app/terminal/terminal_settings_store.h"

#include "base/enum_text.h"
#include "core/contract/process_launcher.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::settings_app {

class DesktopNotifications;
class WorkspaceTrustStore;

VARNEL_ENUM(SettingsSection, account, notifications, agents, preview, terminal, sandbox, trust, about)

// "계정", "알림", "에이전트", "미리보기", "터미널", "샌드박스", "신뢰", "정보".
QString labelOf(SettingsSection section);

struct SettingsPageInputs {
    std::shared_ptr<core::ProcessLauncher> launcher;
    std::function<void()> close;
    std::shared_ptr<TerminalSettingsStore> terminalSettings;
    // Both none without a terminal shell profile; the error none when the profile is usable.
    std::optional<QString> shellId;
    std::optional<QString> shellError;
    // Owned by the app state; may be null.
    WorkspaceTrustStore* trustStore = nullptr;
    DesktopNotifications* notifications = nullptr;
    SettingsSection initialSection = SettingsSection::agents;
    // A view the app state makes; may be null.
    QObject* accountSection = nullptr;
    // Owned by the host; may be null.
    AboutSection* aboutSection = nullptr;
    bool showHeader = true;
    std::function<void(SettingsSection section, const QString& label)> onSectionChanged;
    std::function<void()> onPreviewSettingsChanged;
};

class SettingsPage : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString key READ key CONSTANT)
    Q_PROPERTY(bool showHeader READ showHeader CONSTANT)
    Q_PROPERTY(QStringList sectionLabels READ sectionLabels CONSTANT)
    Q_PROPERTY(int sectionIndex READ sectionIndex NOTIFY sectionChanged)
    Q_PROPERTY(QString sectionLabel READ sectionLabel NOTIFY sectionChanged)
    Q_PROPERTY(QString shellId READ shellIdText CONSTANT)
    Q_PROPERTY(QString shellError READ shellErrorText CONSTANT)
    Q_PROPERTY(QObject* aboutSection READ aboutSection CONSTANT)
    Q_PROPERTY(QObject* accountSection READ accountSection CONSTANT)

public:
    explicit SettingsPage(SettingsPageInputs inputs, QObject* parent = nullptr);

    const SettingsPageInputs& inputs() const { return inputs_; }
    // "varnel.settings." and the initial section: a page for another section is another page.
    QString key() const;
    bool showHeader() const { return inputs_.showHeader; }
    QStringList sectionLabels() const;
    SettingsSection section() const { return section_; }
    int sectionIndex() const { return int(section_); }
    QString sectionLabel() const { return labelOf(section_); }
    QString shellIdText() const { return inputs_.shellId.value_or(QString()); }
    QString shellErrorText() const { return inputs_.shellError.value_or(QString()); }
    QObject* aboutSection() const { return inputs_.aboutSection; }
    QObject* accountSection() const { return inputs_.accountSection; }

    Q_INVOKABLE void selectSection(int index);
    Q_INVOKABLE void close();
    // The preview section stored a change.
    Q_INVOKABLE void previewSettingsChanged();

signals:
    void sectionChanged();

private:
    SettingsPageInputs inputs_;
    SettingsSection section_;
};

} // namespace varnel::settings_app
