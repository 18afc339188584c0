/*
 * Keeps the state of one open scope: it decides which work the account may do, hands out the app's
 * features and tears them down. Features get callbacks that lead back to the access checks here,
 * so permission is worked out at the moment of each call and not when the feature was made.
 * Coroutines that use the state after a wait take a lifetime guard beforehand and test it
 * afterwards, because disposal can happen in between. Features whose closing takes time are moved
 * into detached coroutines on disposal, so that the closing can outlast the state.
 */
#include "varnel/app_state/varnel_ade_app_state.h"

#include "base/async.h"
#include "base/failures.h"
#include "projects_app/registry/project_paths.h"
#include "shell_app/history/workspace_history.h"
#include "varnel/managed/managed_workspace_sessions.h"
#include "workspace/repository/repository_resolver.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

namespace varnel::app {

namespace {

Q_LOGGING_CATEGORY(agentLog, "varnel.agent")
Q_LOGGING_CATEGORY(agentTeamLog, "varnel.agent_team")

// The state is gone by the time these run, so they own what they close.
QCoro::Task<void> closeManagedAfterDisposal(std::unique_ptr<AppManagedSessions> sessions)
{
    // Failures end here as a log entry because nobody awaits this coroutine. A close that throws
    // skips dispose; the sessions are then released by the unique_ptr alone.
    try {
        co_await sessions->close();
        sessions->dispose();
    } catch (...) {
        qCWarning(agentLog).noquote() << "Managed session cleanup did not confirm shutdown." << currentExceptionText(std::current_exception());
    }
}

QCoro::Task<void> closeAgentTeamAfterDisposal(std::unique_ptr<AppAgentTeam> team)
{
    try {
        co_await team->close();
    } catch (...) {
        qCWarning(agentTeamLog).noquote() << "Agent team cleanup did not confirm shutdown during app disposal."
                                          << currentExceptionText(std::current_exception());
    }
}

QCoro::Task<void> closeScreenshotsAfterDisposal(std::unique_ptr<AppStoreScreenshots> screenshots)
{
    try {
        co_await screenshots->close();
    } catch (...) {
        // Its own parts' failures are already swallowed by its close; nothing is left to report.
    }
}

QCoro::Task<void> disposeBuilderSessions(std::unique_ptr<AppBuilderSessions> sessions)
{
    // The parameter lives in the coroutine's frame, so the sessions are destroyed only after their
    // dispose has finished.
    co_await sessions->dispose();
}

// The question the inputs put in place of the trust dialog.
class GivenTrustQuestion final : public settings_app::WorkspaceTrustQuestion {
public:
    explicit GivenTrustQuestion(decltype(VarnelAdeAppInputs::askTrust) ask) : ask_(std::move(ask)) {}
    QCoro::Task<std::optional<core::WorkspaceTrust>> ask(QQuickItem* context, QString path, std::optional<QString> remoteUrl,
                                                         std::optional<QString> restrictedNote) override
    {
        // The given callback takes a plain string, so a missing note reaches it as an empty one.
        return ask_(context, std::move(path), std::move(remoteUrl), restrictedNote.value_or(QString()));
    }

private:
    decltype(VarnelAdeAppInputs::askTrust) ask_;
};

} // namespace

// The later initialisers read `inputs_` because the parameter has already been moved from; this
// needs `inputs_` to be declared before those members in the class.
VarnelAdeAppState::VarnelAdeAppState(VarnelAdeAppInputs inputs, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)), managedOwner_(inputs_.scope), root_(inputs_.root), trust_(inputs_.preferences)
{
    if (inputs_.askTrust)
        trustQuestion_ = std::make_unique<GivenTrustQuestion>(inputs_.askTrust);
    // Both answers turn to no while a managed session is writing, which keeps the workspace chats
    // from starting work alongside it. The policy must be filled before the chats are made from it
    // below.
    builderPolicy_ = BuilderAccessPolicy{
        .localAllowed = [this] { return mounted_ && _localAllowed() && !_managedWriting(); },
        .serverAllowed = [this] { return mounted_ && _remoteAllowed() && !_managedWriting(); },
    };
    agentTeam_ = inputs_.features->agentTeam();
    builderSessions_ = inputs_.features->builderSessions(builderPolicy_);
    agentTeam_->setRemoteAccessCheck([this] { return _requireRemoteAccess(); });
    agentTeam_->setLocalAccessCheck([this] { return _requireLocalAccess(); });
    makeViewParts();
    if (root_)
        detach(inputs_.projects->markOpened(*root_), QStringLiteral("marking the opened root"));
    projectsConnection_ = connect(inputs_.projects.get(), &projects_app::ProjectRegistry::changed, this, [this] { _onProjectsChanged(); });
    if (inputs_.workspaceController) {
        controllerConnection_ = connect(inputs_.workspaceController, &customer_app::CustomerIdeWorkspaceController::changed, this,
                                        [this] { _onProjectsChanged(); });
        // Registered under `this`, the same key dispose uses to detach it.
        inputs_.workspaceController->attachDeparture(this, [this](QString name) { return _prepareTeamWorkspaceChange(std::move(name)); });
    }
    // Comes last because the builder receives `this` and may call back at once, when the features
    // and view parts must already exist.
    buildWorkbench();
}

VarnelAdeAppState::~VarnelAdeAppState()
{
    dispose();
}

// Without a controller nothing is allowed, and neither is anything during a switch, after access
// was revoked or after a failed departure. Otherwise the selected workspace must give the account
// the admin role.
bool VarnelAdeAppState::_workspaceAllowed() const
{
    const customer_app::CustomerIdeWorkspaceController* controller = inputs_.workspaceController;
    if (!controller || controller->switching() || controller->accessRevoked() || controller->departureFailed())
        return false;
    const auto& selected = controller->selected();
    return selected && selected->role == customer_app::CustomerRole::admin;
}

bool VarnelAdeAppState::_localAllowed() const
{
    // A missing account callback counts as permission, but the workspace check still applies: with
    // no callback and an admin workspace selected the answer is yes, and it becomes no as soon as
    // a switch begins.
    return (!inputs_.canUseLocal || inputs_.canUseLocal()) && _workspaceAllowed();
}

bool VarnelAdeAppState::_remoteAllowed() const
{
    return (!inputs_.canUseServer || inputs_.canUseServer()) && _workspaceAllowed();
}

bool VarnelAdeAppState::_managedWriting() const
{
    // Sessions that were never made cannot be writing, so they are not created just to be asked.
    return managed_ && managed_->writesInProgress() > 0;
}

// The opposite view to _managedWriting: managed sessions ask this to learn whether the agent team
// or a git write in the workbench is at work.
bool VarnelAdeAppState::_unmanagedBusy() const
{
    if (agentTeam_ && agentTeam_->hasOwnedIo())
        return true;
    const VarnelWorkbenchPort* live = workbench();
    return live && live->gitWriteRunning();
}

bool VarnelAdeAppState::_isOpen(const QString& path) const
{
    return root_ && projects_app::isSameProjectPath(*root_, path);
}

VarnelWorkbenchPort* VarnelAdeAppState::workbench() const
{
    // A workbench that exists but is not mounted is reported as null, so callers need a single
    // test.
    return workbench_ && workbench_->mounted() ? workbench_.get() : nullptr;
}

QCoro::Task<void> VarnelAdeAppState::_requireLocalAccess()
{
    if (!mounted_ || !_localAllowed() || _managedWriting())
        throw StateError(localRefusal);
    // Makes this a coroutine, so a refusal reaches the caller when the task is awaited and not at
    // the call itself.
    co_return;
}

QCoro::Task<void> VarnelAdeAppState::_requireRemoteAccess()
{
    if (!mounted_ || !_remoteAllowed() || _managedWriting())
        throw StateError(remoteRefusal);
    co_return;
}

// Looser than _localAllowed in two ways: a workspace switch under way and managed writes in
// progress do not end a managed run's access. It is stricter in one, as the request must carry
// this state's owner.
bool VarnelAdeAppState::managedAccessHolds(const project_builder_app::ManagedAgentRequestContext& context) const
{
    if (!mounted_ || context.owner() != managedOwner_ || (inputs_.canUseLocal && !inputs_.canUseLocal()))
        return false;
    const customer_app::CustomerIdeWorkspaceController* controller = inputs_.workspaceController;
    if (!controller || controller->accessRevoked() || controller->departureFailed())
        return false;
    const auto& selected = controller->selected();
    return selected && selected->role == customer_app::CustomerRole::admin;
}

QCoro::Task<void> VarnelAdeAppState::_requireManagedAccess(project_builder_app::ManagedAgentRequestContext context)
{
    const LifetimeGuard guard = lifetime_.guard();
    if (!managedAccessHolds(context))
        throw StateError(managedRecheck);
    // Trust is looked up under the located repository's key, not under the raw project path.
    const workspace::LocatedRepository located = trust_.resolver().locate(context.project());
    QCoro::Task<core::WorkspaceTrust> reading = trust_.trustOf(located.key);
    const core::WorkspaceTrust trust = co_await std::move(reading);
    // Must come before the second access check, which reads members of a state that may be gone.
    if (!guard.alive())
        throw StateError(managedRecheck);
    if (trust != core::WorkspaceTrust::trusted)
        throw StateError(managedUntrusted);
    // The lookup may have let the account, the team workspace or the view change.
    if (!managedAccessHolds(context))
        throw StateError(managedRecheck);
}

QCoro::Task<void> VarnelAdeAppState::beforeManagedWrite(project_builder_app::ManagedAgentRequestContext context)
{
    const LifetimeGuard guard = lifetime_.guard();
    // Copied now because the context is moved away on the next line.
    const QString project = context.project();
    co_await _requireManagedAccess(std::move(context));
    if (!guard.alive())
        throw StateError(projectChanged);
    VarnelWorkbenchPort* live = workbench();
    // A managed run may write only to the project now open in the workbench. If a run began on
    // project A and the root has since become B, the keys differ and the write is refused as a
    // changed project.
    if (live && root_ && ManagedWorkspaceSessions::keyOf(*root_) == project) {
        co_await live->_requireManagedEditable();
        co_return;
    }
    throw StateError(projectChanged);
}

// Throws on both paths and so does not return. Callers depend on that: ensureTrust uses `live`
// right after denying a null one.
void VarnelAdeAppState::deny(RemoteFeature feature)
{
    if (feature == RemoteFeature::deployments)
        throw DeploymentFailure(DeploymentFailure::Kind::denied);
    throw OperationalLogFailure(OperationalLogFailure::Kind::denied);
}

QCoro::Task<void> VarnelAdeAppState::ensureTrust(QString path, RemoteFeature feature)
{
    const LifetimeGuard guard = lifetime_.guard();
    co_await _requireRemoteAccess();
    // The guard is tested first, since `mounted_` and the workbench may only be read while the
    // state lives.
    VarnelWorkbenchPort* live = guard.alive() && mounted_ ? workbench() : nullptr;
    if (!live)
        deny(feature);
    const QString note = feature == RemoteFeature::deployments ? deploymentTrustNote : logTrustNote;
    QCoro::Task<std::optional<core::WorkspaceTrust>> confirming = settings_app::confirmWorkspaceTrust(
        trust_, live->dialogContext(), path, settings_app::TrustReason::opened, note, trustQuestion_.get());
    const std::optional<core::WorkspaceTrust> answer = co_await std::move(confirming);
    // An empty answer compares unequal to trusted, so leaving the question unanswered is refused
    // just like a no.
    if (!guard.alive() || answer != core::WorkspaceTrust::trusted)
        deny(feature);
    // The question may have stayed open for long, and the account or workspace may have lost its
    // access meanwhile.
    co_await _requireRemoteAccess();
}

// The counterpart of ensureTrust that shows no question: it reads the trust already held for the
// repository and refuses anything but trusted.
QCoro::Task<void> VarnelAdeAppState::checkTrust(QString path, RemoteFeature feature) const
{
    const workspace::LocatedRepository located = trust_.resolver().locate(path);
    QCoro::Task<core::WorkspaceTrust> reading = trust_.trustOf(located.key);
    const core::WorkspaceTrust trust = co_await std::move(reading);
    if (trust != core::WorkspaceTrust::trusted)
        deny(feature);
}

RemoteFeatureInputs VarnelAdeAppState::remoteInputs(RemoteFeature feature)
{
    // `remoteAllowed` ignores managed writes, whereas `ensureTrust` goes through
    // _requireRemoteAccess and refuses during them. The registry pointer is captured by itself, so
    // listing projects does not go through the state.
    return RemoteFeatureInputs{
        .actorName = [this] { return inputs_.accountDisplayName; },
        .remoteAllowed = [this] { return mounted_ && _remoteAllowed(); },
        .projects = [registry = inputs_.projects] { return registry->entries(); },
        .ensureTrust = [this, feature](QString path) { return ensureTrust(std::move(path), feature); },
        .checkTrust = [this, feature](QString path) { return checkTrust(std::move(path), feature); },
        .trustNote = feature == RemoteFeature::deployments ? deploymentTrustNote : logTrustNote,
    };
}

AppStoreScreenshots& VarnelAdeAppState::_storeScreenshots()
{
    // Made on first use. The reference holds only until the object is replaced after a failed
    // sign-out or moved out by dispose, so callers should fetch it anew and not keep it.
    if (!screenshots_)
        screenshots_ = inputs_.features->storeScreenshots();
    return *screenshots_;
}

AppManagedSessions& VarnelAdeAppState::_managedSessions()
{
    if (!managed_) {
        // `localAllowed` leaves out _managedWriting here, unlike the chats' policy; otherwise one
        // session's write would turn the answer to no for the managed sessions themselves.
        managed_ = inputs_.features->managedSessions(ManagedSessionInputs{
            .localAllowed = [this] { return mounted_ && _localAllowed(); },
            .managedOwner = managedOwner_,
            .requireManagedAccess = [this](project_builder_app::ManagedAgentRequestContext context) {
                return _requireManagedAccess(std::move(context));
            },
            .beforeManagedWrite = [this](project_builder_app::ManagedAgentRequestContext context, QList<QString>) {
                return beforeManagedWrite(std::move(context));
            },
            .unmanagedBusy = [this] { return _unmanagedBusy(); },
            .notify = inputs_.notify,
        });
        managed_->setListener([this] { _onProjectsChanged(); });
    }
    return *managed_;
}

AppDeployments& VarnelAdeAppState::_deployments()
{
    if (!deployments_) {
        deploymentInputs_ = remoteInputs(RemoteFeature::deployments);
        deployments_ = inputs_.features->deployments(deploymentInputs_);
    }
    return *deployments_;
}

AppOperationalLogs& VarnelAdeAppState::_operationalLogs()
{
    if (!logs_) {
        logInputs_ = remoteInputs(RemoteFeature::logs);
        logs_ = inputs_.features->operationalLogs(logInputs_);
    }
    return *logs_;
}

void VarnelAdeAppState::_onProjectsChanged()
{
    // A notice that arrives after disposal is dropped without a signal.
    if (mounted_)
        emit changed();
}

// Closes the features one after another, and a failure in one leaves those after it unclosed. For
// example, if suspending the logs throws, deployments are still observed and the agent team stays
// open. The closed objects remain in their members; a sign-out that fails afterwards replaces them
// through renewClosedFeatures.
QCoro::Task<void> VarnelAdeAppState::_closeAppFeatures()
{
    const LifetimeGuard guard = lifetime_.guard();
    if (managed_) {
        co_await managed_->close();
        // Tested after each wait, before the next member is read, because the state may have been
        // disposed during it.
        guard.check();
    }
    if (logs_) {
        co_await logs_->suspend();
        guard.check();
    }
    if (deployments_) {
        co_await deployments_->stopObserving();
        guard.check();
    }
    co_await _storeScreenshots().close();
    guard.check();
    co_await agentTeam_->close();
}

void VarnelAdeAppState::buildWorkbench()
{
    // The old workbench is destroyed before its successor is built, so two never exist side by
    // side over the same state.
    workbench_.reset();
    // Each build gets a key one above the last, which tells a rebuilt workbench from the previous
    // one even when root and mode are unchanged.
    ++workbenchKey_;
    if (inputs_.workbenchBuilder)
        workbench_ = inputs_.workbenchBuilder(
            VarnelWorkbenchInputs{.root = root_, .mode = mode_, .key = workbenchKey_, .contracts = inputs_.features->contracts(), .state = this});
}

void VarnelAdeAppState::dispose()
{
    // Makes a second call harmless, as when dispose was called by hand and the destructor calls it
    // again.
    if (!mounted_)
        return;
    // Cleared before anything is torn down, so access checks that run during the teardown already
    // refuse and change notices stay silent.
    mounted_ = false;
    // Ends the guards, so coroutines still waiting find the state gone when they resume.
    lifetime_.end();
    disconnect(projectsConnection_);
    disconnect(controllerConnection_);
    if (inputs_.workspaceController)
        inputs_.workspaceController->detachDeparture(this);
    if (managed_) {
        managed_->disposeAttention();
        // The listener captures `this`, and the sessions may outlast the state in their closing
        // coroutine, so it is removed before they are moved out.
        managed_->setListener({});
        detach(closeManagedAfterDisposal(std::move(managed_)), QStringLiteral("closing the managed sessions"));
    }
    if (logs_)
        std::exchange(logs_, nullptr)->dispose();
    if (deployments_)
        std::exchange(deployments_, nullptr)->dispose();
    // Moving the pointer out leaves the member null, so code reached later in the teardown finds
    // no chats instead of half-closed ones.
    if (builderSessions_)
        detach(disposeBuilderSessions(std::move(builderSessions_)), QStringLiteral("disposing the workspace chats"));
    if (agentTeam_)
        detach(closeAgentTeamAfterDisposal(std::move(agentTeam_)), QStringLiteral("closing the agent team"));
    if (screenshots_)
        detach(closeScreenshotsAfterDisposal(std::move(screenshots_)), QStringLiteral("closing store screenshots"));
    workbench_.reset();
}

} // namespace varnel::app
