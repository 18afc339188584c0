/*
 * Creates the QML source view from C++, checks that it has its state object, then wires the ask
 * callback and places the view in its parent.
 */
#include "customer_app/source/customer_source_view.h"

#include "customer_app/source/customer_source_view_state.h"
#include "customer_app/views/customer_made_view.h"

#include <QQmlComponent>

namespace varnel::customer_app {

QQuickItem* makeCustomerSourceView(QQmlEngine& engine, CustomerSourceViewInputs inputs, QQuickItem* parent)
{
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/varnel/customer_app/CustomerSourceView.qml")));
    QObject* made = component.createWithInitialProperties({{QStringLiteral("service"), customerSourceService(inputs.service)},
                                                           {QStringLiteral("projectId"), inputs.projectId},
                                                           {QStringLiteral("revisionId"), inputs.revisionId}},
                                                          parent ? qmlContext(parent) : nullptr);
    auto* view = qobject_cast<QQuickItem*>(made);
    auto* state = view ? qobject_cast<CustomerSourceViewState*>(view->property("state").value<QObject*>()) : nullptr;
    // Covers a component that failed to load, a root that is no item and a missing state alike;
    // deleting a null `made` does nothing.
    if (!state) {
        qWarning().noquote() << component.errorString();
        delete made;
        return nullptr;
    }
    // Keeps the QML garbage collector from deleting the view; without a parent, the caller has to
    // delete it.
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    // With the view as context, the connection ends when the view goes.
    if (inputs.ask)
        QObject::connect(state, &CustomerSourceViewState::lineRequested, view, std::move(inputs.ask));
    if (parent)
        fillCustomerParent(view, parent);
    return view;
}

} // namespace varnel::customer_app
