#pragma once
// The agent-team page's state and presses: the run being composed (one to eight task drafts, how many
// run at once, whether knowledge evidence goes first), its start through the tool checks and the trust
// question, and the runs of the scope read from the run engine on every change. The page keeps only
// the composition; every run and task is the engine's. Nothing changes or notifies after `dispose`.

#include "agent_team_app/run_engine/agent_team_controller.h"
#include "base/lifetime.h"
#include "core/domain/workspace_trust.h"
#include "knowledge_graph/trace/knowledge_trace.h"
#include "renewal_app/sessions/renewal_session_item.h"
#include "settings_app/agents/agent_settings_store.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::agent_team_app {

struct AgentTeamPageInputs {
    // Outlives the page.
    AgentTeamController* controller = nullptr;
    // The repository a new run uses.
    std::optional<QString> rootPath;
    std::function<void(QString path)> openWorktree;
    std::function<void()> back;
    std::function<void()> openAgentSettings;
    std::function<void(knowledge_graph::KnowledgeTrace trace)> showEvidence;
    std::shared_ptr<const settings_app::AgentSettingsStore> settings;
    // Fails when the tool cannot be launched.
    std::function<QCoro::Task<void>(settings_app::AgentLaunchProfile profile)> checkTool;
    // The repository's trust for a run of these tools; none when the person cancelled.
    std::function<QCoro::Task<std::optional<core::WorkspaceTrust>>(QString path, QSet<settings_app::CodingAgent> tools)> confirmTrust;
    // The system clipboard unless given.
    std::function<void(QString text)> writeClipboard;
};

struct TeamDraft {
    // Keys the draft's views; never reused within a page.
    int number = 0;
    QString title;
    QString prompt;
    settings_app::CodingAgent provider = settings_app::CodingAgent::codex;
    bool allowBuildNetwork = false;
    bool allowLoginNetwork = false;
};

class AgentTeamPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the agent-team loader")

    Q_PROPERTY(QString rootText READ rootText NOTIFY changed)
    Q_PROPERTY(bool hasRoot READ hasRoot NOTIFY changed)
    Q_PROPERTY(QString historyError READ historyError NOTIFY changed)
    Q_PROPERTY(QString saveError READ saveError NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString noticeText READ noticeText NOTIFY changed)
    Q_PROPERTY(bool noToolShown READ noToolShown NOTIFY changed)
    Q_PROPERTY(QString draftsTag READ draftsTag NOTIFY changed)
    Q_PROPERTY(QVariantList drafts READ draftRows NOTIFY draftsChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed)
    Q_PROPERTY(bool canRemove READ canRemove NOTIFY changed)
    Q_PROPERTY(bool starting READ starting NOTIFY changed)
    Q_PROPERTY(int concurrency READ concurrency NOTIFY changed)
    Q_PROPERTY(bool useEvidence READ useEvidence NOTIFY changed)
    Q_PROPERTY(QString evidenceNote READ evidenceNote NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(bool startEnabled READ startEnabled NOTIFY changed)
    Q_PROPERTY(QVariantList blockedHosts READ blockedHostRows NOTIFY runsChanged)
    Q_PROPERTY(QVariantList runs READ runRows NOTIFY runsChanged)

public:
    static constexpr int maxDrafts = 8;
    static inline const QString blankDraft = QStringLiteral("모든 작업의 이름과 지시 내용을 입력해 주세요.");
    static inline const QString restrictedNotice =
        QStringLiteral("이 저장소를 신뢰하지 않아 제한 모드(읽기 전용)로 실행해요. 설정 › 저장소 신뢰에서 신뢰할 수 있어요.");

    explicit AgentTeamPageModel(AgentTeamPageInputs inputs, QObject* parent = nullptr);
    ~AgentTeamPageModel() override;

    // The item the sessions' menus and the terminal open from.
    void setContext(QQuickItem* context);
    void setRootPath(std::optional<QString> root);
    // Drops every later change; the drafts go with it.
    void dispose();

    // Reads the tools' profiles and the default tool again; the first successful read gives every
    // draft the default tool.
    void loadProfiles();
    // The start as the button runs it, to be awaited by tests.
    QCoro::Task<void> startRun();
    QCoro::Task<void> cancelWith(QCoro::Task<void> action);

    const QList<TeamDraft>& drafts() const { return drafts_; }
    const std::optional<settings_app::AgentProfiles>& profiles() const { return profiles_; }
    bool profilesLoaded() const { return profilesLoaded_; }
    settings_app::CodingAgent defaultAgent() const { return defaultAgent_; }
    // The tools a draft's card offers: the enabled ones, or all while profiles are not loaded.
    QList<settings_app::CodingAgent> shownTools() const;

    Q_INVOKABLE static double paddingFor(double width) { return width >= 700 ? 32 : 20; }
    Q_INVOKABLE static bool twoColumnsFor(double width) { return width >= 1050; }

    QString rootText() const;
    bool hasRoot() const { return inputs_.rootPath.has_value(); }
    QString historyError() const;
    QString saveError() const;
    QString errorText() const { return errorText_.value_or(QString()); }
    QString noticeText() const { return noticeText_.value_or(QString()); }
    bool noToolShown() const;
    QString draftsTag() const { return QStringLiteral("%1/%2 작업").arg(drafts_.size()).arg(maxDrafts); }
    QVariantList draftRows() const;
    bool canAdd() const { return drafts_.size() < maxDrafts && !starting_; }
    bool canRemove() const { return drafts_.size() >= 2 && !starting_; }
    bool starting() const { return starting_; }
    int concurrency() const { return concurrency_; }
    bool useEvidence() const { return useEvidence_; }
    QString evidenceNote() const;
    QString startLabel() const { return starting_ ? QStringLiteral("CLI 확인·워크트리 준비 중…") : QStringLiteral("워크트리 생성 및 실행"); }
    bool startEnabled() const;
    QVariantList blockedHostRows() const;
    QVariantList runRows() const;

    Q_INVOKABLE void addDraft();
    Q_INVOKABLE void removeDraft(int number);
    // Texts are read only when a run starts, so an edit notifies nobody.
    Q_INVOKABLE void setTitle(int number, const QString& text);
    Q_INVOKABLE void setPrompt(int number, const QString& text);
    Q_INVOKABLE void setProvider(int number, const QString& tool);
    Q_INVOKABLE void setBuildNetwork(int number, bool on);
    Q_INVOKABLE void setLoginNetwork(int number, bool on);
    Q_INVOKABLE void setConcurrency(int count);
    Q_INVOKABLE void setUseEvidence(bool on);
    Q_INVOKABLE void start();
    Q_INVOKABLE void cancelRun(const QString& runId);
    Q_INVOKABLE void cancelTask(const QString& runId, const QString& taskId);
    Q_INVOKABLE void clearBlockedHosts();
    Q_INVOKABLE void openHistory();
    Q_INVOKABLE void chooseProject();
    Q_INVOKABLE void openAgentSettings();
    Q_INVOKABLE void openTerminal(const QString& runId, const QString& taskId);
    Q_INVOKABLE void showEvidence(const QString& runId, const QString& taskId);
    Q_INVOKABLE void openWorktree(const QString& path);
    Q_INVOKABLE void copyPath(const QString& path);
    // The task's session, for its card's menu; null for a task that is not listed.
    Q_INVOKABLE varnel::renewal_app::RenewalSessionItem* sessionOf(const QString& runId, const QString& taskId) const;

signals:
    void changed();
    void draftsChanged();
    void runsChanged();

private:
    // Applies `update` and notifies, unless disposed.
    void change(const std::function<void()>& update, bool draftsToo = false);
    TeamDraft* draftOf(int number);
    void followController();
    QCoro::Task<void> runStart();

    AgentTeamPageInputs inputs_;
    bool alive_ = true;
    QList<TeamDraft> drafts_;
    int nextNumber_ = 1;
    int concurrency_ = 2;
    bool useEvidence_ = true;
    bool starting_ = false;
    std::optional<QString> errorText_;
    std::optional<QString> noticeText_;
    std::optional<settings_app::AgentProfiles> profiles_;
    bool profilesLoaded_ = false;
    bool everLoaded_ = false;
    settings_app::CodingAgent defaultAgent_ = settings_app::CodingAgent::codex;
    QPointer<QQuickItem> context_;
    QHash<QString, renewal_app::RenewalSessionItem*> sessions_;
    varnel::Lifetime lifetime_{QStringLiteral("the agent-team page")};
};

} // namespace varnel::agent_team_app
