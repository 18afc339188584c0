#pragma once
// The one hosted-service client of the desktop program, with what only the desktop gives it: the
// keychain items of the session, the pending e-mail sign-in and the analytics installation id (one
// vault, all under the API origin), the address the browser sign-in returns to, and the save dialog
// of the account export.

#include "customer_app/data/customer_server_service.h"
#include "shell_app/history/file_dialogs.h"

#include <memory>

namespace varnel::app {

// The link of the app's own scheme to which the browser sign-in returns.
inline const QString appReturnUri = QStringLiteral("varnel://desktop/auth/done");

// The API base is VARNEL_API_BASE, else the address the build was configured with; an address that
// is neither https nor http on loopback fails with "Customer API must use HTTPS". The web origin is
// VARNEL_WEB_ORIGIN when set (an https or loopback http origin, or "none" for no web pages), else the
// client's derivation from the API base. `onUsageLimit` is called when the service reports a usage
// limit.
std::unique_ptr<customer_app::CustomerServerService> createDesktopCustomerService(
    customer_app::CustomerServerService::AiLimitCallback onUsageLimit, std::shared_ptr<shell_app::FileDialogs> dialogs);

} // namespace varnel::app
