/*
 * Passes one account's build inputs on to the app state's builder and nests in them a second
 * builder, which makes a workbench per call over one shared set of project dialogs.
 */
#include "varnel/entry/varnel_app_builder.h"

#include "varnel/app_state/project_dialogs.h"
#include "varnel/app_state/varnel_ade_app.h"
#include "varnel/workbench/varnel_workbench_builder.h"

namespace varnel::app {

namespace {

// The real workbench of each root, with the app's project dialogs, which live as long as the
// builder the app state keeps.
std::function<std::unique_ptr<VarnelWorkbenchPort>(VarnelWorkbenchInputs)> workbenchBuilderOf(const VarnelAppBuildInputs& inputs)
{
    // Shared rather than unique, because std::function needs a callable it can copy; every copy
    // then uses the same dialogs.
    auto projectDialogs = std::make_shared<VarnelProjectDialogs>(inputs.fileDialogs);
    auto build = varnelWorkbenchBuilder({
        .engine = inputs.engine,
        .notifications = inputs.notifications,
        .preferences = inputs.preferences,
        .quitRequest = inputs.quitRequest,
        .projectDialogs = projectDialogs.get(),
    });
    // The inner builder was given only a raw pointer, so this capture is what keeps the dialogs
    // alive; dropping it would leave that pointer dangling once this function returns.
    return [projectDialogs, build](VarnelWorkbenchInputs made) { return build(std::move(made)); };
}

} // namespace

VarnelAppBuilder varnelAppBuilder(VarnelAppBuildInputs inputs)
{
    // The `previewBuilder` field takes the QML component, not the function of the same name in the
    // inputs.
    return varnelAdeAppBuilder(VarnelAdeAppEntry{
        .engine = inputs.engine,
        .launcher = nullptr,
        .account = inputs.account,
        .accountController = inputs.accountController,
        .signOut = inputs.signOut,
        .ideAi = inputs.ideAi,
        .notifications = inputs.notifications,
        .service = inputs.service,
        .previewBuilder = inputs.previewComponent,
        .usageCard = inputs.usageCard,
        .usagePage = inputs.usagePage,
        .preferences = inputs.preferences,
        .fileDialogs = inputs.fileDialogs,
        .workbenchBuilder = workbenchBuilderOf(inputs),
        .renewedShell = inputs.renewedShell,
    });
}

} // namespace varnel::app
