#pragma once
// The agents section of the settings: one card per coding tool (in the overview look, a list of the
// external agents that opens one tool's card at a time). The section and each card hold all state
// and run every action; their QML views only lay them out.

#include "settings_app/agents/agent_settings_store.h"
#include "settings_app/about/about_section.h"

#include "base/async.h"
#include "base/lifetime.h"
#include "core/contract/process_launcher.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::settings_app {

// Runs a tool with "--version" and answers what it printed.
using AgentProbe = std::function<QCoro::Task<QString>(AgentLaunchProfile profile)>;
using TextCopier = std::function<void(const QString& text)>;

struct AgentSettingsSectionInputs {
    std::shared_ptr<core::ProcessLauncher> launcher;
    // The application's preferences; they outlive the section.
    core::PreferencesStore* preferences = nullptr;
    // True: the main window's overview look, which lists the agents and opens one card at a time.
    bool overview = false;
    // Each defaults to the program's own: `xdg-open` through the launcher, the desktop clipboard and
    // `AgentCliProbe` over the launcher.
    UrlOpener opener;
    TextCopier copyText;
    AgentProbe probe;
};

class AgentCard;

class AgentSettingsSection : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool overview READ overview CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString description READ description CONSTANT)
    // "loading" before the first data, "failed", or "loaded" (also while a reload runs).
    Q_PROPERTY(QString state READ state NOTIFY changed)
    Q_PROPERTY(bool showBack READ showBack NOTIFY changed)
    Q_PROPERTY(bool showList READ showList NOTIFY changed)
    Q_PROPERTY(bool showAlert READ showAlert NOTIFY changed)
    Q_PROPERTY(QString alertTitle READ alertTitle NOTIFY changed)
    Q_PROPERTY(QString alertMessage READ alertMessage CONSTANT)
    // The overview list's rows: { key, title, status, subtitle, openKey, tool }.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // The cards shown, in the tools' order.
    Q_PROPERTY(QList<QObject*> cards READ cards NOTIFY cardsChanged)
    Q_PROPERTY(bool showOpenCodeButton READ showOpenCodeButton NOTIFY changed)

public:
    explicit AgentSettingsSection(AgentSettingsSectionInputs inputs, QObject* parent = nullptr);
    ~AgentSettingsSection() override;

    bool overview() const { return inputs_.overview; }
    QString title() const;
    QString description() const;
    QString state() const;
    bool showBack() const { return overview() && (selected_ || unavailable_); }
    bool showList() const { return overview() && !selected_ && !unavailable_ && data_ && !failed_; }
    bool showAlert() const { return overview() && unavailable_ && !selected_ && data_ && !failed_; }
    QString alertTitle() const { return unavailable_.value_or(QString()) + QStringLiteral("는 아직 사용할 수 없어요"); }
    QString alertMessage() const;
    QVariantList rows() const;
    QList<QObject*> cards() const;
    bool showOpenCodeButton() const { return overview() && !selected_ && !unavailable_; }

    // A version the section's probes found for a tool, when one is recorded.
    std::optional<QString> probedVersion(CodingAgent agent) const;
    AgentCard* card(CodingAgent agent) const { return cards_.value(agent); }

    // Reads the profiles and the default again (the retry button).
    Q_INVOKABLE void reload();
    // The overview look: open a tool's card by its name, or a listed tool that cannot be used yet.
    Q_INVOKABLE void open(const QString& tool);
    Q_INVOKABLE void openUnavailable(const QString& name);
    // "에이전트 목록": back to the list.
    Q_INVOKABLE void back();

signals:
    void changed();
    // Only when the cards shown change, so a card's view (and the field being typed in) stays.
    void cardsChanged();

private:
    friend class AgentCard;
    struct Loaded {
        AgentProfiles profiles;
        CodingAgent defaultAgent = CodingAgent::codex;
    };

    void finishLoad(quint64 generation);
    QList<CodingAgent> shownTools() const;
    QList<QObject*> shownNow() const;
    // Makes the cards of the shown tools (keeping those that stay) and drops the others.
    void syncCards();
    void saved(CodingAgent agent);
    void probed(CodingAgent agent, const QString& command, const QString& version);

    AgentSettingsSectionInputs inputs_;
    AgentSettingsStore store_;
    Generation loads_;
    std::optional<Loaded> data_;
    bool failed_ = false;
    std::optional<CodingAgent> selected_;
    std::optional<QString> unavailable_;
    QHash<CodingAgent, QString> versions_;
    QHash<CodingAgent, AgentCard*> cards_;
    QList<QObject*> shownCards_;
};

// One tool's card: the typed executable and model, the switches and the actions' status, kept by
// tool across reloads of the section.
class AgentCard : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString tool READ tool CONSTANT)
    Q_PROPERTY(QString key READ key CONSTANT)
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QString loginCommand READ loginCommand CONSTANT)
    Q_PROPERTY(QString executablePlaceholder READ executablePlaceholder CONSTANT)
    Q_PROPERTY(QString modelPlaceholder READ modelPlaceholder CONSTANT)
    Q_PROPERTY(QString modeDescription READ modeDescription CONSTANT)
    Q_PROPERTY(bool isDefault READ isDefault NOTIFY changed)
    Q_PROPERTY(QString executable READ executable NOTIFY changed)
    Q_PROPERTY(QString model READ model NOTIFY changed)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    Q_PROPERTY(bool planOnly READ planOnly NOTIFY changed)
    Q_PROPERTY(bool makeDefault READ makeDefault NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString terminalPreview READ terminalPreview NOTIFY changed)

public:
    AgentCard(AgentSettingsSection* section, AgentLaunchProfile profile, bool isDefault);

    CodingAgent agent() const { return saved_.agent; }
    QString tool() const { return enumName(agent()); }
    QString key() const { return QStringLiteral("agents.card.") + tool(); }
    QString label() const { return codingAgentLabel(agent()); }
    QString loginCommand() const { return codingAgentLoginCommand(agent()); }
    QString executablePlaceholder() const { return tool() + QStringLiteral(" (PATH에서 찾기)"); }
    QString modelPlaceholder() const;
    QString modeDescription() const;
    bool isDefault() const { return isDefault_; }
    QString executable() const { return executable_; }
    QString model() const { return model_; }
    bool enabled() const { return enabled_; }
    bool planOnly() const { return planOnly_; }
    bool makeDefault() const { return makeDefault_; }
    bool busy() const { return running_ > 0; }
    QString status() const { return status_; }
    QString terminalPreview() const { return edited().terminalPreview(); }
    // The saved tool with what is typed and switched now.
    AgentLaunchProfile edited() const;

    // A reload's saved profile and default; a new default resets the make-default switch.
    void update(const AgentLaunchProfile& profile, bool isDefault);

    Q_INVOKABLE void setExecutable(const QString& text);
    Q_INVOKABLE void setModel(const QString& text);
    Q_INVOKABLE void setPlanOnly(bool planOnly);
    Q_INVOKABLE void toggleEnabled();
    Q_INVOKABLE void toggleMakeDefault();
    Q_INVOKABLE void openInstallGuide();
    Q_INVOKABLE void copyLoginCommand();
    Q_INVOKABLE void check();
    Q_INVOKABLE void save();

signals:
    void changed();

private:
    // Every action: busy while it runs, then its text or "완료하지 못했어요. " and the failure's text as
    // the status; nothing is set once the card is gone.
    void perform(std::function<QCoro::Task<QString>()> action);
    static QCoro::Task<void> performed(AgentCard* card, LifetimeGuard guard, std::function<QCoro::Task<QString>()> action);

    QPointer<AgentSettingsSection> section_;
    AgentLaunchProfile saved_;
    bool isDefault_;
    QString executable_;
    QString model_;
    bool enabled_;
    bool planOnly_;
    bool makeDefault_;
    int running_ = 0;
    QString status_;
    Lifetime lifetime_{QStringLiteral("the agent card")};
};

} // namespace varnel::settings_app
