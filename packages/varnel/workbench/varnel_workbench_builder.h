#pragma once
// The real workbench as the app state builds it: each build makes a workbench state over the app
// state's stores and callbacks, starts it and places its window under one host item, which the main
// window shows as its workbench destination.

#include "varnel/app_state/varnel_ade_app_state.h"

#include <QQmlEngine>
#include <functional>
#include <memory>

namespace varnel::core {
class PreferencesStore;
}
namespace varnel::editor_app {
class DispositionPresenter;
}
namespace varnel::projects_app {
class ProjectDialogPresenter;
}
namespace varnel::settings_app {
class DesktopNotifications;
class WorkspaceTrustQuestion;
}

namespace varnel::app {

class HostQuitRequest;

// The same for every workbench built; every pointer must outlive them all and may be null.
struct VarnelWorkbenchBuilderInputs {
    // Where the window's QML is made.
    QQmlEngine* engine = nullptr;
    settings_app::DesktopNotifications* notifications = nullptr;
    // Holds the folder trust records and the explorer's file order; null: no folder is admitted
    // without being created or cloned, and the explorer keeps no order of its own.
    core::PreferencesStore* preferences = nullptr;
    HostQuitRequest* quitRequest = nullptr;
    // Null: the kit's close-question dialog over each workbench.
    editor_app::DispositionPresenter* dialogs = nullptr;
    // Null: the app's trust dialog.
    settings_app::WorkspaceTrustQuestion* trustQuestion = nullptr;
    projects_app::ProjectDialogPresenter* projectDialogs = nullptr;
};

// The key of the item the main window mounts.
inline const QString workbenchHostKey = QStringLiteral("varnel.workbench.host");

class VarnelWorkbenchState;

// What `VarnelAdeAppEntry::workbenchBuilder` takes.
std::function<std::unique_ptr<VarnelWorkbenchPort>(VarnelWorkbenchInputs)> varnelWorkbenchBuilder(VarnelWorkbenchBuilderInputs inputs);

// The state behind a workbench this builder made; null for any other.
VarnelWorkbenchState* builtWorkbenchState(VarnelWorkbenchPort* workbench);

} // namespace varnel::app
