/*
 * Loads QML views from the package's resources and hands each resulting item to a parent, either
 * directly or as the content of an awaited dialog. Both paths need an item that already belongs to
 * a QML engine. The dialog path also passes ownership of the model along, from the coroutine to
 * the dialog's item once that item exists.
 */
#include "projects_app/views/project_view_factory.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>

namespace varnel::projects_app {

QQuickItem* createProjectView(QQuickItem* parent, const QString& file, const QVariantMap& initial)
{
    QQmlEngine* engine = parent ? qmlEngine(parent) : nullptr;
    if (!engine)
        return nullptr;
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/varnel/projects_app/") + file));
    QObject* made = component.createWithInitialProperties(initial, qmlContext(parent));
    auto* item = qobject_cast<QQuickItem*>(made);
    if (!item) {
        if (!component.errors().isEmpty())
            qWarning().noquote() << component.errorString();
        // The root object may exist and still not be an item; nothing owns it yet, so it is
        // deleted here.
        delete made;
        return nullptr;
    }
    // The QObject parent decides the item's lifetime and the visual parent where it is drawn;
    // setting one does not set the other.
    item->setParent(parent);
    item->setParentItem(parent);
    return item;
}

QCoro::Task<QVariant> showProjectDialog(QQuickItem* context, QString file, QObject* made, vexa_kit::ShowDialogOptions options)
{
    QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
    QPointer<QObject> model(made);
    if (!engine) {
        delete made;
        co_return QVariant();
    }
    // The component is a child of `context`, which may be destroyed while the dialog is open, so
    // it is tracked by a guarded pointer.
    QPointer<QQmlComponent> component =
        new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/varnel/projects_app/") + file), context);
    const QVariantMap initial{{QStringLiteral("model"), QVariant::fromValue<QObject*>(made)}};
    const vexa_kit::DialogContentBuilder build = vexa_kit::dialogBuilderOf(component, initial);
    const vexa_kit::DialogContentBuilder owning = [build, model](QQuickItem* parent) -> QQuickItem* {
        QQuickItem* item = build(parent);
        if (item && model)
            model->setParent(item);
        return item;
    };
    // Runs on both the normal and the throwing path. A model that still has no parent was never
    // adopted by an item, so it is released here; an adopted one is left to its parent.
    const auto cleanUp = [&] {
        if (component)
            component->deleteLater();
        if (model && !model->parent())
            model->deleteLater();
    };
    QVariant answer;
    try {
        answer = co_await vexa_kit::showDialogValue(owning, context, std::move(options));
    } catch (...) {
        cleanUp();
        throw;
    }
    cleanUp();
    co_return answer;
}

} // namespace varnel::projects_app
