/*
 * Holds at most one open task and builds its view lazily: open() stores a builder, page() runs it
 * on the first ask, and close() drops both. Views reach the controller through maybeOf().
 */
#include "renewal_app/task/renewal_task_scope.h"

namespace varnel::renewal_app {

RenewalTaskSelection RenewalTaskController::open(QString id, RenewalTaskBuilder builder, std::optional<QString> navigationLabel)
{
    // The same id keeps its view, as the window keys the view by the id.
    if (!selection_ || selection_->id != id)
        page_.reset();
    selection_ = RenewalTaskSelection{std::move(id), std::move(builder), navigationLabel.value_or(defaultNavigationLabel())};
    emit changed();
    return *selection_;
}

RenewalTaskSelection RenewalTaskController::open(QString id, const PageBuilder& page, std::optional<QString> navigationLabel)
{
    RenewalTaskBuilder builder;
    // Without a page function the builder stays empty, so page() returns null instead of calling
    // an empty std::function, which would throw.
    if (page)
        builder = [page](QQuickItem*) { return page(); };
    return open(std::move(id), std::move(builder), std::move(navigationLabel));
}

void RenewalTaskController::close()
{
    if (!selection_)
        return;
    selection_.reset();
    // The page may be the caller of this close; let it return first.
    const std::shared_ptr<QObject> closing = std::exchange(page_, nullptr);
    // The queued lambda holds a reference, so the page outlives this call until the event loop has
    // run and destroyed the lambda.
    QMetaObject::invokeMethod(this, [closing] {}, Qt::QueuedConnection);
    emit changed();
}

std::function<void()> RenewalTaskController::closer()
{
    return [self = QPointer<RenewalTaskController>(this)] {
        if (self)
            self->close();
    };
}

QObject* RenewalTaskController::page(QQuickItem* context)
{
    // Once a page exists, the context of later calls is ignored.
    if (!page_ && selection_ && selection_->builder)
        page_ = selection_->builder(context);
    return page_.get();
}

RenewalTaskController* RenewalTaskScope::maybeOf(QQuickItem* context)
{
    // The walk starts at the context itself and passes over a scope that has no controller; a null
    // context gives null.
    for (QQuickItem* item = context; item; item = item->parentItem())
        if (auto* scope = qobject_cast<RenewalTaskScope*>(item))
            if (RenewalTaskController* controller = scope->renewalTaskController())
                return controller;
    return nullptr;
}

} // namespace varnel::renewal_app
