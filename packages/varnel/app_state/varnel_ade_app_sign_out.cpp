// Sign-out from the development environment: confirm, release the workspace, stop the app-wide
// features, then end the account's session.
#include "varnel/app_state/varnel_ade_app_state.h"

#include "base/async.h"
#include "shell_app/sign_out/sign_out_dialog.h"
#include "varnel/app_state/varnel_app_dialogs.h"

#include <QLoggingCategory>
#include "base/failures.h"

#include <QPointer>

namespace varnel::app {

namespace {

Q_LOGGING_CATEGORY(signOutLog, "varnel.auth")

// The replaced features may still hold work of their own; they are closed apart from the state.
QCoro::Task<void> closeReplacedTeam(std::unique_ptr<AppAgentTeam> team)
{
    co_await team->close();
}

QCoro::Task<void> closeReplacedScreenshots(std::unique_ptr<AppStoreScreenshots> screenshots)
{
    co_await screenshots->close();
}

bool contextMounted(const QPointer<QQuickItem>& context)
{
    return context && context->window();
}

} // namespace

QCoro::Task<void> VarnelAdeAppState::_signOut(QQuickItem* context)
{
    if (signingOut_)
        co_return;
    signingOut_ = true;
    const LifetimeGuard guard = lifetime_.guard();
    const QPointer<QQuickItem> anchor(context);
    const auto featuresClosed = std::make_shared<bool>(false);
    bool failed = false;
    try {
        co_await signOutSteps(context, guard, featuresClosed);
    } catch (...) {
        qCWarning(signOutLog).noquote() << "Could not finish workspace cleanup before signing out." << currentExceptionText(std::current_exception());
        failed = true;
    }
    if (!guard.alive())
        co_return;
    if (failed && mounted_ && contextMounted(anchor)) {
        if (*featuresClosed)
            renewClosedFeatures();
        {
            try {
                if (inputs_.showSignOutFailure)
                    co_await inputs_.showSignOutFailure(anchor);
                else
                    co_await _showSignOutFailure(anchor);
            } catch (...) {
                // The dialog's route went with its window; there is nobody left to tell.
            }
        }
    }
    if (guard.alive())
        signingOut_ = false;
}

QCoro::Task<void> VarnelAdeAppState::signOutSteps(QQuickItem* context, LifetimeGuard guard, std::shared_ptr<bool> featuresClosed)
{
    const QPointer<QQuickItem> anchor(context);
    const int running = co_await runningWork();
    guard.check();
    if (!contextMounted(anchor))
        co_return;
    const bool confirmed = inputs_.confirmSignOut ? co_await inputs_.confirmSignOut(anchor, running)
                                                  : co_await shell_app::confirmSignOut(anchor, running);
    if (!confirmed || !guard.alive())
        co_return;
    // Named rather than a temporary of the co_await: GCC 12 destroys such a temporary's captures twice.
    std::function<QCoro::Task<bool>()> teardown = [this, guard, featuresClosed]() -> QCoro::Task<bool> {
        return [](VarnelAdeAppState* self, LifetimeGuard alive, std::shared_ptr<bool> closing) -> QCoro::Task<bool> {
            alive.check();
            *closing = true;
            co_await self->_closeAppFeatures();
            co_return true;
        }(this, guard, featuresClosed);
    };
    const bool released = co_await _releaseCurrent(ui::VarnelClosePurpose::closeWorkspace, std::nullopt, std::move(teardown));
    if (!released || !guard.alive() || !mounted_)
        co_return;
    if (inputs_.clearPendingNotifications) {
        try {
            inputs_.clearPendingNotifications();
        } catch (...) {
            // Queued notices of a signed-out account are harmless; the sign-out goes on.
        }
    }
    const bool signedOut = inputs_.signOut ? co_await inputs_.signOut() : false;
    if (signedOut || !guard.alive() || !mounted_)
        co_return;
    // The workspace was already released above.
    _switchTo(std::nullopt);
    if (contextMounted(anchor)) {
        renewClosedFeatures();
        *featuresClosed = false;
        if (inputs_.showSignOutFailure)
            co_await inputs_.showSignOutFailure(anchor);
        else
            co_await _showSignOutFailure(anchor);
    }
}

void VarnelAdeAppState::renewClosedFeatures()
{
    // A closed agent team refuses to open again, so the signed-in account would have none until
    // the program restarts; the features made on first use come back on their next use.
    if (managed_) {
        managed_->disposeAttention();
        managed_->setListener({});
        std::exchange(managed_, nullptr)->dispose();
    }
    if (logs_)
        std::exchange(logs_, nullptr)->dispose();
    if (deployments_)
        std::exchange(deployments_, nullptr)->dispose();
    if (screenshots_)
        detach(closeReplacedScreenshots(std::move(screenshots_)), QStringLiteral("closing the replaced store screenshots"));
    detach(closeReplacedTeam(std::move(agentTeam_)), QStringLiteral("closing the replaced agent team"));
    agentTeam_ = inputs_.features->agentTeam();
    agentTeam_->setRemoteAccessCheck([this] { return _requireRemoteAccess(); });
    agentTeam_->setLocalAccessCheck([this] { return _requireLocalAccess(); });
    remakeTeamSessions();
    emit changed();
}

} // namespace varnel::app
