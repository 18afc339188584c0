#include "desktop_updater/work/off_loop.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace varnel::desktop_updater {

QCoro::Task<void> runOffLoop(std::function<void()> work)
{
    // QtConcurrent wraps exceptions it does not know; carrying the pointer keeps their type.
    QFuture<std::exception_ptr> running = QtConcurrent::run([work = std::move(work)]() -> std::exception_ptr {
        try {
            work();
            return nullptr;
        } catch (...) {
            return std::current_exception();
        }
    });
    std::exception_ptr error;
    error = co_await running;
    if (error)
        std::rethrow_exception(error);
}

} // namespace varnel::desktop_updater
