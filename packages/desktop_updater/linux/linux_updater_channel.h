#pragma once
// The Linux native side of the "desktop_updater" channel: the running version, the acceptance of an
// install (checked, recorded, then handed to the install helper beside the program), and the status
// and recovery of install transactions. The program is replaced only from an install tree that
// carries the package's release manifest, so a build tree or a system folder is never touched.

#include "base/clock.h"
#include "core/contract/method_channel_router.h"
#include "desktop_updater/linux/install_transaction_store.h"

#include <functional>

namespace varnel::desktop_updater {

struct LinuxUpdaterChannelOptions {
    // The program's version and its build-number setting (empty: none).
    QString version;
    QString buildNumber;
    QString expectedPackageId;
    // The running program; its folder is the install tree's bin/.
    QString executablePath;
    // The install helper, started detached with the transaction id and the record folder.
    QString helperPath;
    InstallTransactionStore store;
    // The process the helper waits for; 0: this one.
    qint64 applicationPid = 0;
    // Asks the application to end once the answer is on its way.
    std::function<void()> requestQuit;
    varnel::Clock* clock = nullptr;
};

class LinuxUpdaterChannel {
public:
    explicit LinuxUpdaterChannel(LinuxUpdaterChannelOptions options);

    QCoro::Task<Json> handle(QString method, Json arguments);
    // The install root of the running program, or a channel error naming why it cannot be updated.
    static QString updatableInstallRoot(const QString& executablePath, const QString& expectedPackageId);

private:
    QCoro::Task<Json> installUpdate(Json arguments);
    Json recover(const QString& transactionId);
    void settle(InstallTransactionRecord& record, NativeInstallTransactionState state, NativeInstallTransactionResultCode resultCode,
                std::optional<QString> detail);

    LinuxUpdaterChannelOptions options_;
    varnel::Clock& clock_;
};

// Registers the handler on the router's "desktop_updater" channel; the program's start-up calls it.
void registerLinuxUpdaterChannel(core::MethodChannelRouter& router, LinuxUpdaterChannelOptions options);

} // namespace varnel::desktop_updater
