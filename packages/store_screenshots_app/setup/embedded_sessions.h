#pragma once
// The embedded terminal sessions of the store-screenshots feature (the design tool's login, the
// coding tool's run): made over a started backend, and let go without failing.

#include "terminal/backend/pty_terminal_backend.h"
#include "terminal/session/varnel_xterm_session.h"

#include <QCoroTask>
#include <memory>

namespace varnel::store_screenshots_app {

// Deleted from the event loop: a session may be let go from inside its own signal.
std::shared_ptr<terminal::VarnelXtermSession> sessionOver(std::shared_ptr<terminal::PtyTerminalBackend> backend);
// Disposes the session, ignoring failures.
QCoro::Task<void> disposeSession(std::shared_ptr<terminal::VarnelXtermSession> session);

} // namespace varnel::store_screenshots_app
