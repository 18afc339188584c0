/*
 * Plans the sidebar head: the avatar letter and title are filled from the title only when the
 * caller brings no content.
 */
#include "shell_app/top_bar/varnel_app_sidebar_header.h"

#include "shell_app/top_bar/varnel_workspace_identity.h"

namespace varnel::shell_app {

VarnelAppSidebarHeaderPlan planVarnelAppSidebarHeader(const QString& title, bool hasContent)
{
    VarnelAppSidebarHeaderPlan plan;
    plan.showTitleRow = !hasContent;
    if (plan.showTitleRow) {
        plan.avatarText = varnelAvatarLetter(title);
        plan.title = title;
    }
    return plan;
}

} // namespace varnel::shell_app
