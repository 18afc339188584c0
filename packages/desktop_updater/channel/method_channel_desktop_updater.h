#pragma once
// The platform layer over the method channel "desktop_updater", whose native side the host program
// registers on the router. Status answers are parsed strictly and must name the transaction asked
// about, so a confused native side can never settle another transaction's marker.

#include "core/contract/method_channel_router.h"
#include "desktop_updater/channel/desktop_updater_platform.h"

#include <exception>

namespace varnel::desktop_updater {

class MethodChannelDesktopUpdater final : public DesktopUpdaterPlatform {
public:
    inline static const QString channelName = QStringLiteral("desktop_updater");

    explicit MethodChannelDesktopUpdater(core::MethodChannelRouter& router);

    // A missing handler counts as no answer; a text from "getCurrentVersion" is a build number only.
    QCoro::Task<std::optional<DesktopVersionInfo>> currentVersionInfo() override;
    QCoro::Task<void> installVerifiedUpdate(VerifiedNativeInstallRequest request) override;
    QCoro::Task<NativeInstallTransactionStatus> queryInstallTransaction(QString transactionId) override;
    QCoro::Task<NativeInstallTransactionStatus> recoverPendingInstallTransaction(QString transactionId) override;
    const NativeInstallRecovery& nativeInstallRecovery() const override { return recovery_; }

private:
    // Null when the channel has no handler for the method.
    QCoro::Task<Json> invokeOrNull(QString method);
    QCoro::Task<NativeInstallTransactionStatus> invokeTransactionStatus(QString method, QString transactionId);

    core::MethodChannelRouter& router_;
    QueryAndRecoverNativeInstallRecovery recovery_;
};

// The native installer's answer that its privileged helper still waits for the person's approval.
bool isMacOSPrivilegedHelperApprovalRequiredError(std::exception_ptr error);

} // namespace varnel::desktop_updater
