/*
 * Wraps a review page in its QML view and finds the page again from the object that was returned.
 * The unique pointer holds the page until the view exists; then the view becomes its parent, so
 * releasing the returned pointer ends both.
 */
#include "project_builder_app/managed/managed_file_review_view.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

namespace varnel::project_builder_app {

std::shared_ptr<QObject> makeManagedFileReviewView(std::unique_ptr<ManagedFileReviewPage> page, QQuickItem* context)
{
    QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        return std::shared_ptr<QObject>(page.release());
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/varnel/project_builder_app/ManagedFileReviewPageView.qml")));
    QObject* made = component.createWithInitialProperties({{QStringLiteral("page"), QVariant::fromValue(page.get())}},
                                                          qmlContext(context));
    auto* item = qobject_cast<QQuickItem*>(made);
    if (!item) {
        qWarning().noquote() << "The file review page could not be made:" << component.errorString();
        // The page is still held by the unique pointer here, so dropping the failed view leaves it
        // intact to be returned bare.
        delete made;
        return std::shared_ptr<QObject>(page.release());
    }
    // The host's pointer owns the view; QML must not collect it.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    page.release()->setParent(item);
    return std::shared_ptr<QObject>(item);
}

ManagedFileReviewPage* managedFileReviewPageOf(QObject* view)
{
    if (auto* page = qobject_cast<ManagedFileReviewPage*>(view))
        return page;
    // The view is the page's direct parent, so nothing deeper is searched.
    return view ? view->findChild<ManagedFileReviewPage*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace varnel::project_builder_app
