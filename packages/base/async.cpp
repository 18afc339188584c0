#include "base/async.h"

#include "base/failures.h"

#include <QLoggingCategory>

namespace varnel {

Q_LOGGING_CATEGORY(lcAsync, "varnel.async")

namespace {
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

} // namespace varnel
