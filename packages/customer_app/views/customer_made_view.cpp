/*
 * Creates a QML file from the module's resources as an item for a C++ owner, and fits items into a
 * parent. Both parents are set each time: the visual parent places the item in the scene, the
 * QObject parent deletes it.
 */
#include "customer_app/views/customer_made_view.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

namespace varnel::customer_app {

QQuickItem* makeCustomerView(QQmlContext* context, const QString& file, const QVariantMap& initial, QQuickItem* owner,
                             const char* what)
{
    QQmlComponent component(context->engine(), QUrl(QStringLiteral("qrc:/varnel/customer_app/") + file));
    // Creating from a component that failed to load crashes on Qt 6.4.
    if (!component.isReady()) {
        qWarning("%s did not load: %s", what, qPrintable(component.errorString()));
        return nullptr;
    }
    QObject* made = component.createWithInitialProperties(initial, context);
    auto* view = qobject_cast<QQuickItem*>(made);
    if (!view) {
        qWarning("%s did not load: %s", what, qPrintable(component.errorString()));
        // A root object that is not an item still exists at this point and has to be deleted;
        // after a failed creation the pointer is null and this does nothing.
        delete made;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    view->setParentItem(owner);
    view->setParent(owner);
    view->setSize(owner->size());
    return view;
}

void fillCustomerParent(QQuickItem* view, QQuickItem* parent)
{
    view->setParent(parent);
    view->setParentItem(parent);
    const auto fit = [parent, view] { view->setSize(parent->size()); };
    // The view is the context of both connections, so they end when it is destroyed and the
    // handler never resizes a deleted item.
    QObject::connect(parent, &QQuickItem::widthChanged, view, fit);
    QObject::connect(parent, &QQuickItem::heightChanged, view, fit);
    fit();
}

} // namespace varnel::customer_app
