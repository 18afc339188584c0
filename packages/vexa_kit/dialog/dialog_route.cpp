/*
 * Builds a dialog's page and content when the route is shown, and decides when the route may
 * close. buildPage makes the page from a component cached per engine, hands it the route, then
 * runs the caller's builder on the overlay wrapper inside it. Barrier taps and keys check busy and
 * active state, then both end in close(). dialogBuilderOf wraps a QML component as such a builder.
 */
#include "vexa_kit/dialog/dialog_route.h"

#include "vexa_kit/dialog/dialog_overlay.h"
#include "vexa_kit/locale/vexa_localizations.h"
#include "vexa_kit/window/route_stack.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace varnel::vexa_kit {

namespace {

// One page component per engine, made on the first dialog.
QQmlComponent* dialogPageComponentOf(QQmlEngine* engine)
{
    static const QString name = QStringLiteral("varnel.vexa_kit.dialog.pageComponent");
    // The engine itself is the cache: the component is its named child and is destroyed with it,
    // so no pointer can outlive an engine or be shared between two.
    if (auto* component = engine->findChild<QQmlComponent*>(name, Qt::FindDirectChildrenOnly))
        return component;
    // Loading has to be synchronous because buildPage calls beginCreate on the component straight
    // away.
    auto* component = new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/varnel/vexa_kit/DialogRoutePage.qml")),
                                        QQmlComponent::PreferSynchronous, engine);
    component->setObjectName(name);
    return component;
}

} // namespace

// The base reads options.name before options is moved into the member, since bases are initialised
// first.
DialogRoute::DialogRoute(QQuickItem* opener, DialogContentBuilder builder, DialogRouteOptions options)
    : OverlayRoute(opener, options.name), builder_(std::move(builder)), options_(std::move(options))
{
}

QString DialogRoute::barrierLabel() const
{
    QQuickItem* at = navigator();
    return at ? VexaLocalizations::of(at).dismissLabel() : QStringLiteral("Dismiss");
}

void DialogRoute::setBusy(bool busy)
{
    if (busy_ == busy)
        return;
    busy_ = busy;
    emit busyChanged();
}

QVariant DialogRoute::dialogStyleValue() const
{
    return options_.dialogStyle ? QVariant::fromValue(*options_.dialogStyle) : QVariant();
}

bool DialogRoute::tapBarrier()
{
    if (!options_.barrierDismissible || busy_ || !isActive())
        return false;
    close();
    return true;
}

bool DialogRoute::dismissByKey()
{
    if (busy_ || !isActive())
        return false;
    close();
    return true;
}

void DialogRoute::close(const QVariant& result)
{
    RouteStack* on = stack();
    if (!on || !on->isActive(this))
        return;
    // pop() takes no route, so calling it while another route lies on top would close that one
    // instead.
    if (on->isTopmost(this))
        on->pop(result);
    else
        on->remove(this);
}

DialogRoute* DialogRoute::enclosing(QQuickItem* item)
{
    DialogOverlayWrapper* wrapper = DialogOverlayWrapper::enclosing(item);
    return wrapper ? wrapper->route() : nullptr;
}

void DialogRoute::buildPage(OverlayRoutePage* page)
{
    QQmlEngine* engine = opener() ? qmlEngine(opener()) : nullptr;
    if (!engine) {
        qWarning() << "A dialog's opener comes from no QML engine; its page stays empty.";
        return;
    }
    QQmlComponent* component = dialogPageComponentOf(engine);
    QObject* made = component->beginCreate(engine->rootContext());
    auto* view = qobject_cast<QQuickItem*>(made);
    if (!view) {
        // Each beginCreate needs its completeCreate, even for an object of the wrong type that is
        // deleted next.
        if (made)
            component->completeCreate();
        delete made;
        qWarning().noquote() << "The dialog page failed to load:" << component->errorString();
        return;
    }
    // The route and both parents are set before completeCreate, so the page's bindings and
    // completion handlers already find them.
    component->setInitialProperties(view, {{QStringLiteral("route"), QVariant::fromValue(this)}});
    // The QObject parent owns the view; the parent item is what makes it visible in the scene.
    view->setParent(page);
    view->setParentItem(page);
    component->completeCreate();
    // The wrapper exists only inside the built page. Content goes under it, which is how
    // enclosing() gets from an item back to its route.
    auto* wrapper = view->findChild<DialogOverlayWrapper*>();
    if (wrapper && builder_)
        builder_(wrapper);
    // Comes last, so the content is already there when the page takes focus.
    QMetaObject::invokeMethod(view, "takeFocus");
}

DialogContentBuilder dialogBuilderOf(QQmlComponent* component, const QVariantMap& initial)
{
    // The builder may run long after it was made; if the component is gone by then, it returns
    // null.
    QPointer<QQmlComponent> held(component);
    return [held, initial](QQuickItem* parent) -> QQuickItem* {
        if (!held)
            return nullptr;
        QQmlContext* context = held->creationContext() ? held->creationContext() : qmlContext(parent);
        QObject* made = held->beginCreate(context);
        auto* item = qobject_cast<QQuickItem*>(made);
        if (!item) {
            if (made)
                held->completeCreate();
            delete made;
            qWarning().noquote() << "A dialog's builder made no item:" << held->errorString();
            return nullptr;
        }
        QVariantMap present;
        for (auto it = initial.begin(); it != initial.end(); ++it) {
            // Keeps just the properties the item has: given text and count, an item that declares
            // only text receives text alone.
            if (item->metaObject()->indexOfProperty(it.key().toUtf8().constData()) >= 0)
                present.insert(it.key(), it.value());
        }
        if (!present.isEmpty())
            held->setInitialProperties(item, present);
        item->setParent(parent);
        item->setParentItem(parent);
        held->completeCreate();
        return item;
    };
}

} // namespace varnel::vexa_kit
