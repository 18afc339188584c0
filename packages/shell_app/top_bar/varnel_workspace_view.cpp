/*
 * Gives the views and modes their Korean labels and lists the views in a fixed order.
 */
#include "shell_app/top_bar/varnel_workspace_view.h"

namespace varnel::shell_app {

QString varnelWorkspaceViewLabel(VarnelWorkspaceView view)
{
    switch (view) {
    case VarnelWorkspaceView::chat:
        return QStringLiteral("대화");
    case VarnelWorkspaceView::code:
        return QStringLiteral("코드");
    case VarnelWorkspaceView::preview:
        return QStringLiteral("미리보기");
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return {};
}

QString varnelShellModeLabel(VarnelShellMode mode)
{
    // The labels are borrowed from the views, so rewording a view's label rewords the mode's too.
    return mode == VarnelShellMode::code ? varnelWorkspaceViewLabel(VarnelWorkspaceView::code)
                                         : varnelWorkspaceViewLabel(VarnelWorkspaceView::chat);
}

const QList<VarnelWorkspaceView>& varnelWorkspaceViews()
{
    static const QList<VarnelWorkspaceView> views{VarnelWorkspaceView::chat, VarnelWorkspaceView::code,
        VarnelWorkspaceView::preview};
    return views;
}

} // namespace varnel::shell_app
