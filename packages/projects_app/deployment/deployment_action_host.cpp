/*
 * Runs asynchronous work for a screen object and turns what it throws into the text that object
 * shows.
 */
#include "projects_app/deployment/deployment_action_host.h"

#include "base/async.h"
#include "projects_app/deployment/deployment_failure.h"

#include <QPointer>

namespace varnel::projects_app {

void DeploymentActionHost::action(std::function<QCoro::Task<void>()> work, const QString& what)
{
    detach(acting(std::move(work)), what);
}

QCoro::Task<void> DeploymentActionHost::acting(std::function<QCoro::Task<void>()> work)
{
    // The object may be deleted while the work is awaited, so it is reached only through this
    // pointer afterwards.
    QPointer<DeploymentActionHost> self(this);
    setActionError({});
    std::exception_ptr failure;
    try {
        // The callable is a by-value parameter, so its captures live in this coroutine's frame
        // until the work ends.
        QCoro::Task<void> running = work();
        co_await std::move(running);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && self)
        self->setActionError(deploymentFailureMessage(failure));
}

void DeploymentActionHost::setActionError(QString text)
{
    if (text == actionError_)
        return;
    actionError_ = std::move(text);
    emit actionErrorChanged();
}

} // namespace varnel::projects_app
