/*
 * Runs tasks unattended, one after another or all at once, with completers as the signal between
 * them. In the serial queue a step parks in `waiting` under its predecessor's completer;
 * `finished` completes that entry, and the destructor sets `closed` before it wakes those left, so
 * they can see that they must not run. Copies of a cancel token share one state.
 */
#include "base/async.h"

#include "base/failures.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMetaObject>

namespace varnel {

Q_LOGGING_CATEGORY(lcAsync, "varnel.async")

namespace {
// Takes both arguments by value, so they live in the coroutine's own frame and outlast the caller
// of `detach`.
QCoro::Task<void> guarded(QCoro::Task<void> task, QString what)
{
    try {
        co_await std::move(task);
    } catch (...) {
        qCWarning(lcAsync).noquote() << what << "failed:" << currentExceptionText(std::current_exception());
    }
}
} // namespace

void detach(QCoro::Task<void> task, const QString& what) { guarded(std::move(task), what); }

SerialQueue::SerialQueue(QString owner) : state_(std::make_shared<State>())
{
    state_->owner = std::move(owner);
}

SerialQueue::~SerialQueue()
{
    state_->closed = true;
    // Woken from the event loop: a caller that handles the failure must not find itself inside
    // the destructor of the object that owned the queue.
    auto waiting = std::move(state_->waiting);
    state_->waiting.clear();
    const auto wake = [waiting] {
        for (const auto& [previous, go] : waiting)
            Completer<>(go).complete();
    };
    if (QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), wake, Qt::QueuedConnection);
    else
        wake();
}

QCoro::Task<void> SerialQueue::State::turn(Completer<> previous)
{
    // An entry registered after its predecessor had finished would not be woken by it.
    if (previous.isCompleted())
        co_return;
    Completer<> go;
    waiting.emplace_back(previous, go);
    co_await go.future();
}

void SerialQueue::State::finished(const Completer<>& done)
{
    --pending;
    Completer<> copy = done;
    copy.complete();
    // The step queued right after this one may go now.
    for (auto it = waiting.begin(); it != waiting.end(); ++it) {
        if (it->first == done) {
            // Copied out and erased first, so no iterator into `waiting` is used after `complete`.
            Completer<> go = it->second;
            waiting.erase(it);
            go.complete();
            return;
        }
    }
}

struct CancelToken::State {
    bool cancelled = false;
    std::vector<std::function<void()>> listeners;
};

CancelToken::CancelToken() : state_(std::make_shared<State>()) {}

void CancelToken::cancel()
{
    if (state_->cancelled)
        return;
    state_->cancelled = true;
    // The flag is already set, so a listener that registers another has it run at once and not
    // added to the list being walked.
    auto listeners = std::move(state_->listeners);
    state_->listeners.clear();
    for (auto& listener : listeners)
        listener();
}

bool CancelToken::isCancelled() const { return state_->cancelled; }

void CancelToken::onCancel(std::function<void()> listener) const
{
    if (state_->cancelled)
        listener();
    else
        state_->listeners.push_back(std::move(listener));
}

QCoro::Task<void> waitForAll(std::vector<QCoro::Task<void>> tasks)
{
    std::vector<Completer<>> outcomes(tasks.size());
    // Starts them all before the first wait; their failures are held in the completers.
    for (std::size_t i = 0; i < tasks.size(); ++i)
        settleInto(std::move(tasks[i]), outcomes[i]);
    std::exception_ptr first;
    // If the second and third of three tasks fail, all three are still awaited and the second
    // one's failure is rethrown.
    for (const Completer<>& outcome : outcomes) {
        try {
            co_await outcome.future();
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

} // namespace varnel
