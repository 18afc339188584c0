#pragma once
// The app-wide features of a desktop scope, made from the scope's resources: the real agent team,
// workspace-chat store and managed sessions, and the deployment, log and store-screenshot features
// as far as they exist yet.
#include "core/contract/contract_registry.h"
#include "core/contract/ide_ai_client.h"
#include "core/contract/preferences_store.h"
#include "core/contract/process_launcher.h"
#include "varnel/app_state/varnel_app_features.h"
#include "varnel/ide_workspace/desktop_session_database.h"

#include <QList>
#include <chrono>
#include <memory>

namespace varnel::app {

struct DesktopAppFeatureInputs {
    std::shared_ptr<core::ProcessLauncher> launcher;
    // Must outlive the features.
    core::IdeAiClient* ideAi = nullptr;
    std::shared_ptr<DesktopSessionDatabase> database;
    // The trust records; must outlive the features.
    core::PreferencesStore* preferences = nullptr;
    QString scope;
    QString agentTeams;
};

class DesktopAppFeatures final : public VarnelAppFeatureFactory {
public:
    static constexpr std::chrono::seconds agentTeamInterval{30};
    static constexpr std::chrono::seconds screenshotsInterval{2};
    static inline const QList<std::chrono::milliseconds> retryDelays{std::chrono::seconds(2), std::chrono::seconds(5),
                                                                     std::chrono::seconds(10)};

    explicit DesktopAppFeatures(DesktopAppFeatureInputs inputs);
    ~DesktopAppFeatures() override;

    // What the workbench and the deployment and log features find their contracts in.
    std::shared_ptr<core::ContractRegistry> contracts() const override { return contracts_; }

    std::unique_ptr<AppAgentTeam> agentTeam() override;
    std::unique_ptr<AppStoreScreenshots> storeScreenshots() override;
    std::unique_ptr<AppBuilderSessions> builderSessions(BuilderAccessPolicy policy) override;
    std::unique_ptr<AppManagedSessions> managedSessions(ManagedSessionInputs inputs) override;
    std::unique_ptr<AppDeployments> deployments(RemoteFeatureInputs inputs) override;
    std::unique_ptr<AppOperationalLogs> operationalLogs(RemoteFeatureInputs inputs) override;

private:
    DesktopAppFeatureInputs inputs_;
    std::shared_ptr<core::ContractRegistry> contracts_;
};

} // namespace varnel::app
