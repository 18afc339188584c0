/*
 * Holds the one popover controller that both opening the menu and picking a row go through.
 */
#include "shell_app/top_bar/varnel_workspace_identity_view.h"

#include "vexa_kit/popover/popover_controller.h"

namespace varnel::shell_app {

VarnelWorkspaceIdentityView::VarnelWorkspaceIdentityView(QObject* parent)
    : QObject(parent), popover_(new vexa_kit::PopoverController(this))
{
}

VarnelWorkspaceIdentityView::~VarnelWorkspaceIdentityView()
{
    // The controller is still alive here, because the QObject base deletes its children after this
    // body.
    popover_->dispose();
}

void VarnelWorkspaceIdentityView::press()
{
    popover_->show();
}

void VarnelWorkspaceIdentityView::pick(const VarnelWorkspaceIdentityInputs& inputs, const VarnelIdentityMenuRow& row)
{
    // Returning before the close leaves the menu open.
    if (row.kind == VarnelIdentityMenuRow::Kind::divider)
        return;
    popover_->close();
    activateVarnelIdentityRow(inputs, row);
}

} // namespace varnel::shell_app
