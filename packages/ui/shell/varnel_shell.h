#pragma once
// The shell's values for QML: the pane ids in display order (`VarnelShell.Terminal`), a layout with
// nothing hidden to start from, a pane's name, and task counts for the status bar.

#include "ui/shell/varnel_shell_layout.h"
#include "ui/shell/varnel_task_counts.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

class VarnelShell : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // In VarnelPaneId's order.
    enum Pane { Navigation, Workbench, EditorStack, Terminal, Inspector };
    Q_ENUM(Pane)

    explicit VarnelShell(QObject* parent = nullptr);

    Q_INVOKABLE varnel::ui::VarnelShellLayout layout() const { return {}; }
    // "terminal"; empty for an index that names no pane.
    Q_INVOKABLE QString paneName(int pane) const;
    Q_INVOKABLE varnel::ui::VarnelTaskCounts taskCounts(int running, int awaitingApproval, int errors) const;
};

} // namespace varnel::ui
