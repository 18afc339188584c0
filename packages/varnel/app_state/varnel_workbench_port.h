#pragma once
// The workbench as the app state sees it: the few calls the app state makes on the workbench it
// shows. The workbench implements it; the app state reaches the live one through its key.
#include "base/enum_text.h"
#include "projects_app/registry/project_entry.h"
#include "ui/disposition/varnel_disposition_choice.h"

#include <QCoroTask>
#include <QQuickItem>
#include <QString>
#include <functional>
#include <optional>

namespace varnel::app {

// The workbench's working mode; the app starts in `chat`.
VARNEL_ENUM(VarnelShellMode, chat, code)

class VarnelWorkbenchPort {
public:
    // Runs after the user's disposition answer and before the services close; anything but true
    // cancels the close.
    using FinishStep = std::function<QCoro::Task<bool>()>;

    virtual ~VarnelWorkbenchPort() = default;
    // The close protocol: true when the workspace was let go.
    virtual QCoro::Task<bool> closeWorkspace(FinishStep finish, ui::VarnelClosePurpose purpose,
                                             std::optional<QString> targetProjectName) = 0;
    // The trust decision for a folder about to be opened.
    virtual QCoro::Task<bool> admitFolder(QString path, projects_app::ProjectSource source) = 0;
    virtual VarnelShellMode mode() const = 0;
    // False once the workbench left the window.
    virtual bool mounted() const = 0;
    // Completes when the services' opening has settled.
    virtual QCoro::Task<void> servicesOpened() = 0;
    // Fails with the refusal when an open document is unsaved, unsettled or changed outside.
    virtual QCoro::Task<void> _requireManagedEditable() = 0;
    virtual bool gitWriteRunning() const = 0;
    // Where the app state shows its dialogs.
    virtual QQuickItem* dialogContext() const = 0;
};

} // namespace varnel::app
