/*
 * Creates a QML view around a C++ model and ties the model's lifetime to it, filling a slot when
 * one is given. The model is passed as an initial property, so bindings find it from their first
 * evaluation.
 */
#include "customer_app/views/customer_model_view.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

namespace varnel::customer_app {

void fillCustomerSlot(QQuickItem* slot, QQuickItem* child)
{
    // Sets the visual parent only; the slot does not become the child's QObject owner.
    child->setParentItem(slot);
    const auto fit = [slot, child] { child->setSize(slot->size()); };
    QObject::connect(slot, &QQuickItem::widthChanged, child, fit);
    QObject::connect(slot, &QQuickItem::heightChanged, child, fit);
    fit();
}

QQuickItem* makeCustomerModelView(QQmlEngine& engine, const QUrl& source, QObject* model, QQuickItem* parent)
{
    QQmlComponent component(&engine, source);
    QObject* made = component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue<QObject*>(model)}},
                                                          parent ? qmlContext(parent) : nullptr);
    auto* view = qobject_cast<QQuickItem*>(made);
    if (!view) {
        qWarning().noquote() << component.errorString();
        delete made;
        // The model is consumed on failure too, so a caller must not use or delete it after a null
        // result.
        delete model;
        return nullptr;
    }
    model->setParent(view);
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    if (parent)
        fillCustomerSlot(parent, view);
    return view;
}

} // namespace varnel::customer_app
