/*
 * Checks that the view keeps one popover controller from construction to destruction. The test
 * plays the popover's host by attaching handlers that report open and closed back to the
 * controller, then presses the view and picks two menu entries planned from a single project.
 */
#include "shell_app/top_bar/varnel_workspace_identity_view.h"

#include "vexa_kit/popover/popover_controller.h"

#include <gtest/gtest.h>

using namespace varnel::shell_app;

TEST(VarnelWorkspaceIdentityViewTest, OneControllerForTheViewsLifeDisposedWithIt)
{
    // Declared outside the view's scope because the disposal handler writes here while the view is
    // being destroyed.
    bool disposed = false;
    QStringList picks;
    {
        VarnelWorkspaceIdentityView view;
        varnel::vexa_kit::PopoverController* controller = view.popover();
        // What the popover host does once the menu is in a window.
        controller->attachHandlers([controller] { controller->notifyOpenChanged(false); },
            [controller] { controller->notifyOpenChanged(true); });
        QObject::connect(controller, &varnel::vexa_kit::PopoverController::disposedChanged,
            [&disposed, controller] { disposed = controller->isDisposed(); });
        VarnelWorkspaceIdentityInputs inputs;
        inputs.projects = {{QStringLiteral("A"), QStringLiteral("/p/a")}};
        inputs.onPick = [&picks](const QString& path) { picks.append(path); };
        const VarnelWorkspaceIdentityPlan plan = planVarnelWorkspaceIdentity(inputs);
        view.press();
        EXPECT_TRUE(controller->isOpen());
        // The second entry is not a project: picking it keeps the menu open and reports no path.
        view.pick(inputs, plan.menu[1]);
        EXPECT_TRUE(controller->isOpen());
        view.pick(inputs, plan.menu[0]);
        EXPECT_FALSE(controller->isOpen());
        EXPECT_EQ(view.popover(), controller);
        EXPECT_FALSE(disposed);
    }
    EXPECT_TRUE(disposed);
    EXPECT_EQ(picks, QStringList{QStringLiteral("/p/a")});
}
