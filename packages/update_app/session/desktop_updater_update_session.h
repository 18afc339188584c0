#pragma once
// The update session over the updater controller: translates its states and check results into
// statuses, lets one check, one download and one install run at a time, and shows a failed start-up
// recovery once before the next check runs normally.

#include "base/async.h"
#include "desktop_updater/controller/desktop_updater_controller.h"
#include "update_app/session/varnel_update_session.h"

#include <QHash>
#include <memory>

namespace varnel::update_app {

// Receives the controller's restart operation and runs it (after whatever the program must do first).
using UpdateRestartFunction = std::function<QCoro::Task<void>(std::function<QCoro::Task<void>()> restart)>;

// The status a controller state shows; none for states that leave the status as it is.
std::optional<VarnelUpdateStatus> varnelUpdateStatusOfState(const desktop_updater::UpdateState& state);
VarnelUpdateStatus varnelUpdateStatusOfCheck(const desktop_updater::ManualUpdateCheckResult& result);

class DesktopUpdaterUpdateSession final : public VarnelUpdateSession {
    Q_OBJECT

public:
    // Owns the recovery store (may be null when the caller keeps it) and the controller over it.
    DesktopUpdaterUpdateSession(std::unique_ptr<desktop_updater::UpdateRecoveryStore> recoveryStore,
                                std::unique_ptr<desktop_updater::DesktopUpdaterController> controller, UpdateRestartFunction restart);

    QCoro::Task<void> check() override;
    QCoro::Task<void> download() override;
    QCoro::Task<void> install() override;
    QCoro::Task<void> openFreshInstall() override;
    // The first call starts the recovery; every call gets its one result.
    QCoro::Task<void> recoverPendingInstall() override;

    desktop_updater::DesktopUpdaterController& controller() { return *controller_; }

private:
    QCoro::Task<void> once(QString name, std::function<QCoro::Task<void>()> operation);
    QCoro::Task<void> runOnce(QString name, quint64 id, std::function<QCoro::Task<void>()> operation);
    QCoro::Task<void> checkNow();
    QCoro::Task<void> downloadNow();
    QCoro::Task<void> installNow();
    QCoro::Task<void> recover();
    void failWith(std::exception_ptr error, bool interruptedInstall = false);
    // Runs the step and shows its failure as a retryable failed status.
    QCoro::Task<void> failingInto(std::function<QCoro::Task<void>()> step);

    std::unique_ptr<desktop_updater::UpdateRecoveryStore> recoveryStore_;
    std::unique_ptr<desktop_updater::DesktopUpdaterController> controller_;
    UpdateRestartFunction restart_;
    bool holdFailure_ = false;
    SharedOperation<void> recovery_;
    struct Running {
        quint64 id = 0;
        SharedOperation<void> operation;
    };
    QHash<QString, Running> running_;
    quint64 nextRunId_ = 0;
};

} // namespace varnel::update_app
