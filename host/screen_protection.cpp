/*
 * Registers one handler whose checks run in a fixed order: the window first, then the refused
 * "enable", then unknown methods. With the window gone, even an unknown method therefore gets
 * "NO_WINDOW". Only "disable" reaches the empty reply.
 */
#include "host/screen_protection.h"

namespace varnel::host {

void registerScreenProtectionChannel(core::MethodChannelRouter& toHost, QPointer<QWindow> window)
{
    toHost.setHandler(kScreenProtectionChannel, [window](QString method, Json) -> QCoro::Task<Json> {
        if (!window)
            throw core::MethodChannelError(QStringLiteral("NO_WINDOW"), QStringLiteral("The main window is not available."));
        if (method == QLatin1String("enable"))
            throw core::MethodChannelError(QStringLiteral("UNSUPPORTED"), QStringLiteral("Screen protection is not available on Linux."));
        if (method != QLatin1String("disable"))
            throw core::MethodNotImplementedError(kScreenProtectionChannel, method);
        co_return Json();
    });
}

} // namespace varnel::host
