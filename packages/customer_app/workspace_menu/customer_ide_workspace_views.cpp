/*
 * Hosts a QML view inside a C++ item that may exist before it has a parent or an engine. The
 * constructor tries build(), and itemChange() tries again on each parent or scene change until it
 * succeeds; from then on view_ turns further calls into no-ops. The view's implicit size is copied
 * to the item.
 */
#include "customer_app/workspace_menu/customer_ide_workspace_views.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace varnel::customer_app {

CustomerIdeWorkspaceMenu::CustomerIdeWorkspaceMenu(CustomerIdeWorkspaceController* controller, QQuickItem* parent)
    : QQuickItem(parent), controller_(controller), model_(new CustomerIdeWorkspaceMenuModel(controller, this))
{
    setObjectName(QStringLiteral("varnel.ide_workspace.menu"));
    // The model is a child of this item, so the QML engine must not take over its lifetime.
    QQmlEngine::setObjectOwnership(model_, QQmlEngine::CppOwnership);
    build();
}

CustomerIdeWorkspaceMenu::~CustomerIdeWorkspaceMenu()
{
    // The view reads the model; it goes first.
    delete view_.data();
}

void CustomerIdeWorkspaceMenu::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemParentHasChanged || change == ItemSceneChange)
        build();
}

void CustomerIdeWorkspaceMenu::build()
{
    QQuickItem* anchor = parentItem();
    QQmlEngine* engine = anchor ? qmlEngine(anchor) : nullptr;
    if (view_ || !engine)
        return;
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/varnel/customer_app/CustomerIdeWorkspaceMenuView.qml")));
    QObject* made = component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue<QObject*>(model_)}},
                                                          qmlContext(anchor));
    auto* view = qobject_cast<QQuickItem*>(made);
    if (!view) {
        qWarning("The workspace menu's view did not load: %s", qPrintable(component.errorString()));
        // A root object that is not a QQuickItem still has to be freed; deleting null does
        // nothing.
        delete made;
        return;
    }
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    view->setParentItem(this);
    view->setParent(this);
    view_ = view;
    const auto follow = [this] {
        if (view_)
            setImplicitSize(view_->implicitWidth(), view_->implicitHeight());
    };
    connect(view, &QQuickItem::implicitWidthChanged, this, follow);
    connect(view, &QQuickItem::implicitHeightChanged, this, follow);
    // The signals report later changes only, so the first size is copied by hand.
    follow();
}

} // namespace varnel::customer_app
