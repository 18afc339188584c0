#pragma once
// The knowledge views' port to the hosted service, bound to one signed-in user, one team workspace
// and one project. The project's identity is fixed by the first call; from then on any change of
// user, workspace, registry entry, identity or root makes every call fail instead of publishing into
// the wrong place, and each call checks again after every await.

#include "customer_app/data/customer_server_service.h"
#include "projects_app/registry/project_registry.h"
#include "renewal_app/knowledge/publication/knowledge_publication_port.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::app {

struct WorkspaceKnowledgePortInputs {
    customer_app::CustomerServerService* service = nullptr;
    std::shared_ptr<projects_app::ProjectRegistry> registry;
    QString projectPath;
    QString userId;
    QString workspaceId;
    std::function<bool()> stillCurrent;
    // Empty: the desktop's own handler.
    customer_app::CustomerUrlOpener urlOpener;
    // Empty: the system clipboard.
    std::function<void(QString)> writeClipboard;
};

class _WorkspaceKnowledgePort final : public renewal_app::KnowledgePublicationPort {
public:
    static inline const QString identityChanged = QStringLiteral("WORKSPACE_IDENTITY_CHANGED");
    static inline const QString projectIdentityChanged = QStringLiteral("PROJECT_IDENTITY_CHANGED");

    explicit _WorkspaceKnowledgePort(WorkspaceKnowledgePortInputs inputs);
    ~_WorkspaceKnowledgePort() override;

    bool isCurrent() const override;
    QCoro::Task<renewal_app::KnowledgePublicationState> load() override;
    QCoro::Task<renewal_app::KnowledgePublicationState> prepare(QString projectName,
                                                                QList<renewal_app::KnowledgePublicationDocument> documents,
                                                                qint64 expectedVersion, QString requestKey) override;
    QCoro::Task<renewal_app::KnowledgePublicationState> publish(qint64 version, QString draftKey) override;
    QCoro::Task<renewal_app::KnowledgePublicationState> revoke(qint64 version) override;
    QCoro::Task<bool> open(QUrl url) override;
    QCoro::Task<void> copy(QUrl url) override;
    void close() override;

    bool closed() const { return *closed_; }
    const std::optional<QString>& fixedProjectId() const { return fixed_->id; }
    const QString& projectPath() const { return inputs_.projectPath; }
    const QString& userId() const { return inputs_.userId; }
    const QString& workspaceId() const { return inputs_.workspaceId; }

private:
    struct Fixed {
        std::optional<QString> id;
    };
    using ServiceCall = std::function<QCoro::Task<Json>(QString projectId)>;
    // Everything a call needs, shared so a call still running when the page drops the port stays safe.
    struct Binding {
        WorkspaceKnowledgePortInputs inputs;
        std::shared_ptr<bool> closed;
        std::shared_ptr<Fixed> fixed;
        // `withIdentity`: also the entry's identity against the fixed one.
        bool current(bool withIdentity = true) const;
        void check(bool withIdentity = true) const;
    };
    static QCoro::Task<renewal_app::KnowledgePublicationState> guarded(std::shared_ptr<Binding> binding, ServiceCall call);

    WorkspaceKnowledgePortInputs inputs_;
    std::shared_ptr<bool> closed_ = std::make_shared<bool>(false);
    std::shared_ptr<Fixed> fixed_ = std::make_shared<Fixed>();
    std::shared_ptr<Binding> binding_;
};

} // namespace varnel::app
