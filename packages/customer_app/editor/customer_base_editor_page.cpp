/*
 * Builds the base editor's QML view over a state object and places it in the page. fill() makes
 * the state from the shell's controller, preview builder and timers, then the view over it, and
 * emits filled last so that editorState is read again. If the view cannot be made, the state still
 * stays and filled is still emitted.
 */
#include "customer_app/editor/customer_base_editor_page.h"

#include "customer_app/shell/customer_workspace_shell.h"
#include "customer_app/views/customer_made_view.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

namespace varnel::customer_app {

QQuickItem* makeCustomerBaseEditor(QQmlEngine& engine, CustomerBaseEditorState* state, bool sidebarCollapsed, QQuickItem* parent)
{
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/varnel/customer_app/CustomerBaseEditor.qml")));
    // Initial properties are set before creation completes, so the view's bindings find the editor
    // from the start.
    QObject* made = component.createWithInitialProperties(
        {{QStringLiteral("editor"), QVariant::fromValue<QObject*>(state)}, {QStringLiteral("sidebarCollapsed"), sidebarCollapsed}},
        parent ? qmlContext(parent) : nullptr);
    auto* view = qobject_cast<QQuickItem*>(made);
    if (!view) {
        qWarning().noquote() << component.errorString();
        delete made;
        return nullptr;
    }
    // Keeps the QML garbage collector from deleting the view.
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    if (parent)
        fillCustomerParent(view, parent);
    return view;
}

void CustomerBaseEditorPage::fill(CustomerWorkspaceShell& shell)
{
    QQmlEngine* engine = qmlEngine(this);
    if (!engine || !shell.controller())
        return;
    state_ = new CustomerBaseEditorState({.controller = shell.controller(), .previewBuilder = shell.previewBuilder(), .timers = shell.timers()},
                                         this);
    QQuickItem* view = makeCustomerBaseEditor(*engine, state_, shell.sidebarCollapsed(), this);
    // The view is the connection's context object, so the connection ends with it.
    if (view)
        connect(&shell, &CustomerWorkspaceShell::changed, view,
                [view, held = QPointer<CustomerWorkspaceShell>(&shell)] { if (held) view->setProperty("sidebarCollapsed", held->sidebarCollapsed()); });
    emit filled();
}

} // namespace varnel::customer_app
