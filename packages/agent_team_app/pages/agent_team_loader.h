#pragma once
// The agent-team destination of the main window: it opens the feature's run engine once and shows
// the loading line, the failure, or the agent-team page over the opened engine with the tool check
// (the tool's "--version" through the application's launcher) and the trust question of a run.

#include "agent_team_app/pages/agent_team_page_model.h"
#include "settings_app/trust/confirm_workspace_trust.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::agent_team_app {

class AgentTeamFeature;

struct AgentTeamLoaderInputs {
    // Outlives the loader.
    AgentTeamFeature* feature = nullptr;
    std::optional<QString> rootPath;
    std::function<void(QString path)> openWorktree;
    std::function<void()> back;
    std::function<void()> openAgentSettings;
    std::function<void(knowledge_graph::KnowledgeTrace trace)> showEvidence;
    std::shared_ptr<const settings_app::AgentSettingsStore> settings;
    // Outlive the loader; no question: the trust dialog.
    const settings_app::WorkspaceTrustStore* trustStore = nullptr;
    settings_app::WorkspaceTrustQuestion* trustQuestion = nullptr;
    // The system clipboard unless given.
    std::function<void(QString text)> writeClipboard;
};

// The note the trust question carries when OpenCode is among the tools, which cannot run restricted.
std::optional<QString> agentTeamRestrictedNote(const QSet<settings_app::CodingAgent>& tools);

class AgentTeamLoaderModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by createAgentTeamLoader")
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString failureText READ failureText NOTIFY changed)
    Q_PROPERTY(varnel::agent_team_app::AgentTeamPageModel* page READ page NOTIFY changed)

public:
    static inline const QString loadingText = QStringLiteral("멀티에이전트 기록을 불러오는 중…");

    explicit AgentTeamLoaderModel(AgentTeamLoaderInputs inputs, QObject* parent = nullptr);
    ~AgentTeamLoaderModel() override;

    // Where the page's dialogs open; the opening starts once this is set.
    void setContext(QQuickItem* context);
    void setRootPath(std::optional<QString> root);

    bool loading() const { return !page_ && !failure_; }
    QString failureText() const;
    AgentTeamPageModel* page() const { return page_; }

signals:
    void changed();

private:
    QCoro::Task<void> open();

    AgentTeamLoaderInputs inputs_;
    QPointer<QQuickItem> context_;
    bool opening_ = false;
    std::optional<QString> failure_;
    QPointer<AgentTeamPageModel> page_;
    varnel::Lifetime lifetime_{QStringLiteral("the agent-team loader")};
};

// Keyed "varnel.agent_team.loader"; null when `parent` has no engine.
QQuickItem* createAgentTeamLoader(AgentTeamLoaderInputs inputs, QQuickItem* parent);

} // namespace varnel::agent_team_app
