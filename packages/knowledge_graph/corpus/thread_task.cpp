/*
 * Bridges threads and timers to coroutines: a completer is finished from a signal or timer on the
 * caller's thread, which resumes the waiting coroutine there.
 */
#include "knowledge_graph/corpus/thread_task.h"

#include "base/completer.h"

#include <QThread>
#include <QTimer>
#include <exception>
#include <memory>
#include <stdexcept>

namespace varnel::knowledge_graph {

QCoro::Task<void> runOnOwnThread(std::function<void()> work)
{
    Completer<> done;
    auto error = std::make_shared<std::exception_ptr>();
    QThread* worker = QThread::create([work, error] {
        try {
            work();
        } catch (...) {
            *error = std::current_exception();
        }
    });
    // The thread object lives on the caller's thread, so this runs there.
    QObject::connect(worker, &QThread::finished, worker, [worker, done]() mutable {
        done.complete();
        worker->deleteLater();
    });
    worker->start();
    // A thread that did not start never emits finished, so waiting for it would never end.
    if (!worker->isRunning() && !worker->isFinished()) {
        delete worker;
        throw std::runtime_error("a worker thread could not start");
    }
    // The error is read only after the worker has finished, so the two threads never touch it
    // together.
    co_await done.future();
    if (*error)
        std::rethrow_exception(*error);
}

QCoro::Task<void> yieldToEventLoop()
{
    Completer<> turn;
    QTimer::singleShot(0, [turn]() mutable { turn.complete(); });
    co_await turn.future();
}

} // namespace varnel::knowledge_graph
