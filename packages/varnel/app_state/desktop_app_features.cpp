/*
 * Makes the app-wide features of a desktop scope and wraps each one in a small adapter, through
 * which the app state can drive it by interface. The factory keeps its inputs and one contract
 * registry for its whole life and hands copies of those pointers to the features, so features from
 * one factory share the same launcher, AI client and database. Each factory call makes a new
 * feature that its adapter alone owns. Deployments and logs take their launcher from the registry,
 * while the agent team and the screenshots take it straight from the inputs.
 */
#include "varnel/app_state/desktop_app_features.h"

#include "agent/provider/server_llm_provider.h"
#include "agent/runtime/varnel_agent_runtime.h"
#include "agent_team_app/run_engine/agent_team_feature.h"
#include "agent_team_app/run_engine/agent_team_sandbox.h"
#include "project_builder_app/session/builder_session_store.h"
#include "projects_app/deployment/deployment_controller.h"
#include "projects_app/operational_logs/operational_log_controller.h"
#include "settings_app/agents/agent_settings_store.h"
#include "shell_app/bootstrap/shell_bootstrap.h"
#include "store_screenshots_app/screenshots/store_screenshots_controller.h"
#include "varnel/app_state/desktop_managed_sessions.h"
#include "settings_app/trust/workspace_trust_store.h"

namespace varnel::app {

namespace {

// Owns the agent team feature and forwards to it. runningTasks() and close() return the feature's
// own tasks and feature() lends a raw pointer, so destroying this adapter takes the feature away
// from under all three.
class DesktopAgentTeam final : public AppAgentTeam {
public:
    explicit DesktopAgentTeam(std::unique_ptr<agent_team_app::AgentTeamFeature> feature) : feature_(std::move(feature)) {}

    QCoro::Task<int> runningTasks() override { return feature_->runningTasks(); }
    bool hasOwnedIo() const override { return feature_->hasOwnedIo(); }
    QCoro::Task<void> close() override { return feature_->close(); }
    void setLocalAccessCheck(AppAccessCheck check) override { feature_->setLocalAccessCheck(std::move(check)); }
    void setRemoteAccessCheck(AppAccessCheck check) override { feature_->setRemoteAccessCheck(std::move(check)); }
    agent_team_app::AgentTeamFeature* feature() const override { return feature_.get(); }

private:
    std::unique_ptr<agent_team_app::AgentTeamFeature> feature_;
};

// controller() lends a pointer that is valid only while this adapter lives, because the unique_ptr
// below is the controller's owner.
class DesktopStoreScreenshots final : public AppStoreScreenshots {
public:
    explicit DesktopStoreScreenshots(std::unique_ptr<store_screenshots_app::StoreScreenshotsController> controller)
        : controller_(std::move(controller))
    {
    }

    QCoro::Task<void> close() override { return controller_->close(); }
    store_screenshots_app::StoreScreenshotsController* controller() const override { return controller_.get(); }

private:
    std::unique_ptr<store_screenshots_app::StoreScreenshotsController> controller_;
};

class DesktopBuilderSessions final : public AppBuilderSessions {
public:
    explicit DesktopBuilderSessions(std::unique_ptr<project_builder_app::BuilderSessionStore> store) : store_(std::move(store)) {}

    // The store's own dispose() is synchronous; the coroutine only fits it to the awaitable
    // interface. A QCoro task starts running at once, so the store is already disposed when the
    // caller receives the task, even before awaiting it.
    QCoro::Task<void> dispose() override
    {
        store_->dispose();
        co_return;
    }
    project_builder_app::BuilderSessionStore* store() const override { return store_.get(); }

private:
    std::unique_ptr<project_builder_app::BuilderSessionStore> store_;
};

// Stopping comes in two calls: stopObserving() gives a task to await, while dispose() returns
// directly. Neither calls the other here, so their order is up to the caller.
class DesktopDeployments final : public AppDeployments {
public:
    explicit DesktopDeployments(std::unique_ptr<projects_app::DeploymentController> controller) : controller_(std::move(controller)) {}

    QCoro::Task<void> stopObserving() override { return controller_->stopObserving(); }
    void dispose() override { controller_->dispose(); }
    projects_app::DeploymentController* controller() const override { return controller_.get(); }

private:
    std::unique_ptr<projects_app::DeploymentController> controller_;
};

// As with deployments, the awaitable suspend() and the direct dispose() are separate steps that
// the caller puts in order.
class DesktopOperationalLogs final : public AppOperationalLogs {
public:
    explicit DesktopOperationalLogs(std::unique_ptr<projects_app::OperationalLogController> controller)
        : controller_(std::move(controller))
    {
    }

    QCoro::Task<void> suspend() override { return controller_->suspend(); }
    void dispose() override { controller_->dispose(); }
    projects_app::OperationalLogController* controller() const override { return controller_.get(); }

private:
    std::unique_ptr<projects_app::OperationalLogController> controller_;
};

// Takes the inputs by value so that the callbacks can be moved out of them. actorName has no place
// in the result: a caller that needs it must take it before handing the inputs over.
projects_app::RemoteProjectAccess accessOf(RemoteFeatureInputs inputs, std::shared_ptr<core::ProcessLauncher> launcher)
{
    return projects_app::RemoteProjectAccess{
        .remoteAllowed = std::move(inputs.remoteAllowed),
        .launcher = std::move(launcher),
        .projects = std::move(inputs.projects),
        .ensureTrust = std::move(inputs.ensureTrust),
        .checkTrust = std::move(inputs.checkTrust),
    };
}

} // namespace

// The registry is built from inputs_.launcher and not from the parameter, which has already been
// moved from. That works because inputs_ is declared before contracts_ in the class; swapping the
// two would read an unbuilt member.
DesktopAppFeatures::DesktopAppFeatures(DesktopAppFeatureInputs inputs)
    : inputs_(std::move(inputs)),
      contracts_(std::make_shared<core::ContractRegistry>(shell_app::registerContracts(inputs_.launcher)))
{
}

DesktopAppFeatures::~DesktopAppFeatures() = default;

// Both features that start coding tools ask the person's stored trust of the repository first.
static core::TrustLookup storedTrust(core::PreferencesStore* preferences)
{
    return [preferences](core::RepositoryKey key) { return settings_app::WorkspaceTrustStore(preferences).trustOf(std::move(key)); };
}

std::unique_ptr<AppAgentTeam> DesktopAppFeatures::agentTeam()
{
    // The sandbox is passed as a function that makes one, so the feature decides when to create it
    // and owns what it gets.
    auto feature = std::make_unique<agent_team_app::AgentTeamFeature>(
        [] { return std::make_unique<agent_team_app::AgentTeamSandbox>(); }, inputs_.scope, inputs_.launcher, inputs_.agentTeams,
        storedTrust(inputs_.preferences));
    return std::make_unique<DesktopAgentTeam>(std::move(feature));
}

std::unique_ptr<AppStoreScreenshots> DesktopAppFeatures::storeScreenshots()
{
    // Each call starts from an empty draft, so a second screenshots feature does not take over
    // what was drafted in the first.
    auto draft = std::make_shared<store_screenshots_app::StoreScreenshotsDraftSignal>(store_screenshots_app::StoreScreenshotsDraft::empty());
    return std::make_unique<DesktopStoreScreenshots>(std::make_unique<store_screenshots_app::StoreScreenshotsController>(
        std::move(draft), inputs_.launcher, std::make_shared<settings_app::AgentSettingsStore>(inputs_.preferences), screenshotsInterval,
        nullptr, storedTrust(inputs_.preferences)));
}

std::unique_ptr<AppBuilderSessions> DesktopAppFeatures::builderSessions(BuilderAccessPolicy policy)
{
    // Renames the app state's two checks to the session store's own policy type. Both are moved,
    // so policy holds no usable checks afterwards.
    project_builder_app::BuilderAccessPolicy access{.local = std::move(policy.localAllowed), .server = std::move(policy.serverAllowed)};
    return std::make_unique<DesktopBuilderSessions>(
        std::make_unique<project_builder_app::BuilderSessionStore>(std::move(access), inputs_.ideAi, inputs_.database));
}

std::unique_ptr<AppManagedSessions> DesktopAppFeatures::managedSessions(ManagedSessionInputs inputs)
{
    // The registry offers a single provider, the one that reaches models through the scope's AI
    // client. The runtime shares ownership of the registry, but the client stays a raw pointer.
    auto registry = std::make_shared<agent::LlmProviderRegistry>(
        QList<std::shared_ptr<agent::LlmProvider>>{std::make_shared<agent::ServerLlmProvider>(inputs_.ideAi)});
    // retryDelays gives the runtime waits of 2, 5 and 10 seconds.
    auto runtime = std::make_shared<agent::VarnelAgentRuntime>(std::move(registry), retryDelays);
    return std::make_unique<DesktopManagedSessions>(std::move(inputs), std::move(runtime));
}

std::unique_ptr<AppDeployments> DesktopAppFeatures::deployments(RemoteFeatureInputs inputs)
{
    // Copied out before inputs is moved into accessOf() below. A missing actorName becomes a
    // function returning an empty string, so the controller always receives something it can call.
    std::function<QString()> actor = inputs.actorName ? inputs.actorName : [] { return QString(); };
    return std::make_unique<DesktopDeployments>(std::make_unique<projects_app::DeploymentController>(
        std::move(actor), accessOf(std::move(inputs), contracts_->get<core::ProcessLauncher>())));
}

// Logs need no actor, so actorName is simply dropped with the rest of the inputs.
std::unique_ptr<AppOperationalLogs> DesktopAppFeatures::operationalLogs(RemoteFeatureInputs inputs)
{
    return std::make_unique<DesktopOperationalLogs>(
        std::make_unique<projects_app::OperationalLogController>(accessOf(std::move(inputs), contracts_->get<core::ProcessLauncher>())));
}

} // namespace varnel::app
