/*
 * Wraps a started terminal backend in a shared session whose last owner schedules its deletion,
 * and disposes sessions without letting a failure reach the caller.
 */
#include "store_screenshots_app/setup/embedded_sessions.h"

namespace varnel::store_screenshots_app {

std::shared_ptr<terminal::VarnelXtermSession> sessionOver(std::shared_ptr<terminal::PtyTerminalBackend> backend)
{
    return std::shared_ptr<terminal::VarnelXtermSession>(new terminal::VarnelXtermSession(std::move(backend)),
                                                         [](terminal::VarnelXtermSession* session) { session->deleteLater(); });
}

// Taking the pointer by value keeps the session alive until its disposal has ended.
QCoro::Task<void> disposeSession(std::shared_ptr<terminal::VarnelXtermSession> session)
{
    try {
        co_await session->dispose();
    } catch (...) {
    }
}

} // namespace varnel::store_screenshots_app
