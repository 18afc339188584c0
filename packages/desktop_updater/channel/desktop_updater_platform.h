#pragma once
// App's side of the updater channel: the running version, the hand-off of a verified stage, and the
// questions about install transactions that the native installer keeps. The platform layer is an
// interface so the controller is tested against a scripted native side.

#include "desktop_updater/channel/native_install_transaction.h"
#include "desktop_updater/channel/verified_native_install_request.h"
#include "desktop_updater/version/desktop_version_info.h"

#include <QCoroTask>
#include <functional>
#include <optional>

namespace varnel::desktop_updater {

// The platform's way of settling a transaction that an earlier process handed off.
class NativeInstallRecovery {
public:
    virtual ~NativeInstallRecovery() = default;
    virtual QCoro::Task<NativeInstallTransactionStatus> query(QString transactionId) const = 0;
    virtual QCoro::Task<NativeInstallTransactionStatus> recover(QString transactionId) const = 0;
};

class QueryAndRecoverNativeInstallRecovery final : public NativeInstallRecovery {
public:
    using Operation = std::function<QCoro::Task<NativeInstallTransactionStatus>(QString transactionId)>;
    QueryAndRecoverNativeInstallRecovery(Operation query, Operation recover) : query_(std::move(query)), recover_(std::move(recover)) {}
    QCoro::Task<NativeInstallTransactionStatus> query(QString transactionId) const override { return query_(std::move(transactionId)); }
    QCoro::Task<NativeInstallTransactionStatus> recover(QString transactionId) const override { return recover_(std::move(transactionId)); }

private:
    Operation query_, recover_;
};

class DesktopUpdaterPlatform {
public:
    virtual ~DesktopUpdaterPlatform() = default;
    // The running version, or nothing when the native side does not know it.
    virtual QCoro::Task<std::optional<DesktopVersionInfo>> currentVersionInfo() = 0;
    virtual QCoro::Task<void> installVerifiedUpdate(VerifiedNativeInstallRequest request) = 0;
    virtual QCoro::Task<NativeInstallTransactionStatus> queryInstallTransaction(QString transactionId) = 0;
    virtual QCoro::Task<NativeInstallTransactionStatus> recoverPendingInstallTransaction(QString transactionId) = 0;
    virtual const NativeInstallRecovery& nativeInstallRecovery() const = 0;
};

// The app-facing face of the platform layer.
class DesktopUpdater {
public:
    explicit DesktopUpdater(DesktopUpdaterPlatform& platform) : platform_(platform) {}
    QCoro::Task<std::optional<DesktopVersionInfo>> getCurrentVersionInfo() { return platform_.currentVersionInfo(); }

private:
    DesktopUpdaterPlatform& platform_;
};

} // namespace varnel::desktop_updater
