#include "renewal_app/task/renewal_task_scope.h"

#include <QQuickItem>

namespace varnel::renewal_app {

void RenewalTaskController::open(QString id, const PageBuilder& page, QString navigationLabel)
{
    id_ = std::move(id);
    navigationLabel_ = std::move(navigationLabel);
    page_ = page ? page() : nullptr;
    emit changed();
}

void RenewalTaskController::close()
{
    if (!id_ && !page_)
        return;
    id_.reset();
    navigationLabel_.clear();
    // The page may be the caller of this close; let it return first.
    const std::shared_ptr<QObject> closing = std::exchange(page_, nullptr);
    QMetaObject::invokeMethod(this, [closing] {}, Qt::QueuedConnection);
    emit changed();
}

RenewalTaskController* RenewalTaskScope::maybeOf(QQuickItem* context)
{
    for (QQuickItem* item = context; item; item = item->parentItem())
        if (auto* scope = qobject_cast<RenewalTaskScope*>(item))
            if (RenewalTaskController* controller = scope->renewalTaskController())
                return controller;
    return nullptr;
}

} // namespace varnel::renewal_app
