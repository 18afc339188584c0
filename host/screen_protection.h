#pragma once
// The screen-protection channel on Linux. No desktop of this platform can keep one window out of
// other programs' captures: on X11 any client reads the screen, and Wayland's capture goes through
// the compositor's own consent, with no per-window exclusion. "enable" therefore answers that it is
// not available rather than claiming a protection that is not there; "disable" has nothing to undo.

#include "core/contract/method_channel_router.h"

#include <QPointer>
#include <QWindow>

namespace varnel::host {

inline const QString kScreenProtectionChannel = QStringLiteral("com.varnel.varnel/screen_protect");

// Handles the channel on `toHost` for `window`, kept weakly: once it is gone every call answers
// "NO_WINDOW".
void registerScreenProtectionChannel(core::MethodChannelRouter& toHost, QPointer<QWindow> window);

} // namespace varnel::host
