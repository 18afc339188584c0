#pragma once
// The app-wide features of one workspace scope as the app state drives them, and the factory that
// makes them. Each is made by the factory from the inputs the app state hands over at that moment;
// the app state only opens, counts, closes and disposes them.
#include "base/failures.h"
#include "core/contract/contract_registry.h"
#include "projects_app/deployment/deployment_failure.h"
#include "project_builder_app/managed/managed_agent_request_context.h"
#include "projects_app/registry/project_entry.h"
#include "settings_app/notifications/desktop_attention.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace varnel::agent_team_app {
class AgentTeamFeature;
}
namespace varnel::project_builder_app {
class BuilderSessionStore;
}
namespace varnel::store_screenshots_app {
class StoreScreenshotsController;
}
namespace varnel::projects_app {
class OperationalLogController;
}

namespace varnel::projects_app {
class DeploymentController;
} // namespace varnel::projects_app

namespace varnel::app {

class ManagedWorkspaceSessions;

// Completes when access is allowed; fails with the refusal to show.
using AppAccessCheck = std::function<QCoro::Task<void>()>;

class AppAgentTeam {
public:
    virtual ~AppAgentTeam() = default;
    virtual QCoro::Task<int> runningTasks() = 0;
    virtual bool hasOwnedIo() const = 0;
    // A closed team refuses to open again.
    virtual QCoro::Task<void> close() = 0;
    virtual void setLocalAccessCheck(AppAccessCheck check) = 0;
    virtual void setRemoteAccessCheck(AppAccessCheck check) = 0;
    // The team the window's session list reads; null when there is none to read.
    virtual agent_team_app::AgentTeamFeature* feature() const { return nullptr; }
};

class AppStoreScreenshots {
public:
    virtual ~AppStoreScreenshots() = default;
    virtual QCoro::Task<void> close() = 0;
    // The controller the store-screenshots page shows; null when there is none to show.
    virtual store_screenshots_app::StoreScreenshotsController* controller() const { return nullptr; }
};

class AppDeployments {
public:
    virtual ~AppDeployments() = default;
    virtual QCoro::Task<void> stopObserving() = 0;
    virtual void dispose() = 0;
    // The controller the deployment page shows; null when there is none to show.
    virtual projects_app::DeploymentController* controller() const { return nullptr; }
};

class AppOperationalLogs {
public:
    virtual ~AppOperationalLogs() = default;
    virtual QCoro::Task<void> suspend() = 0;
    virtual void dispose() = 0;
    // The controller the logs page shows; null when there is none to show.
    virtual projects_app::OperationalLogController* controller() const { return nullptr; }
};

class AppManagedSessions {
public:
    virtual ~AppManagedSessions() = default;
    virtual QCoro::Task<void> close() = 0;
    virtual QCoro::Task<void> closeProject(QString root) = 0;
    virtual void finishedDeparture(const QString& root) = 0;
    virtual int writesInProgress() const = 0;
    // Conversations still starting or not yet shut down.
    virtual int liveConversations() const = 0;
    // Called after every change of the sessions.
    virtual void setListener(std::function<void()> listener) = 0;
    virtual void disposeAttention() = 0;
    virtual void dispose() = 0;
    // The sessions the workbench's panes show; null when there are none to show.
    virtual ManagedWorkspaceSessions* workspaceSessions() const { return nullptr; }
};

class AppBuilderSessions {
public:
    virtual ~AppBuilderSessions() = default;
    virtual QCoro::Task<void> dispose() = 0;
    // The store the local-workspace status follows; null when there is none to follow.
    virtual project_builder_app::BuilderSessionStore* store() const { return nullptr; }
};

// The workspace chat's two predicates.
struct BuilderAccessPolicy {
    std::function<bool()> localAllowed;
    std::function<bool()> serverAllowed;
};

struct ManagedSessionInputs {
    std::function<bool()> localAllowed;
    QString managedOwner;
    std::function<QCoro::Task<void>(project_builder_app::ManagedAgentRequestContext)> requireManagedAccess;
    std::function<QCoro::Task<void>(project_builder_app::ManagedAgentRequestContext, QList<QString>)> beforeManagedWrite;
    std::function<bool()> unmanagedBusy;
    // Every attention of the sessions goes out through the desktop notifications.
    std::function<void(const settings_app::DesktopAttention&)> notify;
};

// The inputs of the deployment and operational-log controllers. The trust checks fail with the
// feature's own denied failure.
struct RemoteFeatureInputs {
    // Read when a deployment starts, so that a renamed account is recorded as renamed.
    std::function<QString()> actorName;
    std::function<bool()> remoteAllowed;
    std::function<QList<projects_app::ProjectEntry>()> projects;
    std::function<QCoro::Task<void>(QString path)> ensureTrust;
    std::function<QCoro::Task<void>(QString path)> checkTrust;
    QString trustNote;
};

using projects_app::DeploymentFailure;
using projects_app::OperationalLogFailure;

class VarnelAppFeatureFactory {
public:
    virtual ~VarnelAppFeatureFactory() = default;
    // What the workbench finds the scope's shared contracts in; null when there are none.
    virtual std::shared_ptr<core::ContractRegistry> contracts() const { return nullptr; }
    virtual std::unique_ptr<AppAgentTeam> agentTeam() = 0;
    virtual std::unique_ptr<AppStoreScreenshots> storeScreenshots() = 0;
    virtual std::unique_ptr<AppBuilderSessions> builderSessions(BuilderAccessPolicy policy) = 0;
    virtual std::unique_ptr<AppManagedSessions> managedSessions(ManagedSessionInputs inputs) = 0;
    virtual std::unique_ptr<AppDeployments> deployments(RemoteFeatureInputs inputs) = 0;
    virtual std::unique_ptr<AppOperationalLogs> operationalLogs(RemoteFeatureInputs inputs) = 0;
};

} // namespace varnel::app
