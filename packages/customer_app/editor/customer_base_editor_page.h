#pragma once
// The base editor as the shell shows it on the editor page in the base flow: its state over the
// shell's controller, preview builder and timers, and the view over that state, which follows the
// shell's sidebar-collapsed flag.

#include "customer_app/editor/customer_base_editor_state.h"
#include "customer_app/shell_pages/customer_shell_pages.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

namespace varnel::customer_app {

class CustomerBaseEditorPage : public CustomerShellPage {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::customer_app::CustomerBaseEditorState* editorState READ editorState NOTIFY filled)

public:
    explicit CustomerBaseEditorPage(QQuickItem* parent = nullptr) : CustomerShellPage(parent) {}

    CustomerBaseEditorState* editorState() const { return state_; }

signals:
    void filled();

protected:
    void fill(CustomerWorkspaceShell& shell) override;

private:
    QPointer<CustomerBaseEditorState> state_;
};

// The view over `state`, made with `engine` and filling `parent`; the view owns nothing of the state.
QQuickItem* makeCustomerBaseEditor(QQmlEngine& engine, CustomerBaseEditorState* state, bool sidebarCollapsed, QQuickItem* parent);

} // namespace varnel::customer_app
