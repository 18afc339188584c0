#pragma once
// The workbench's two mode enumerations: which view fills the main area, and the working mode the
// app starts in (chat). Their order is the view switch's segment order.

#include <QList>
#include <QString>

namespace varnel::shell_app {

enum class VarnelWorkspaceView { chat, code, preview };
enum class VarnelShellMode { chat, code };

// "대화", "코드", "미리보기".
QString varnelWorkspaceViewLabel(VarnelWorkspaceView view);
QString varnelShellModeLabel(VarnelShellMode mode);
const QList<VarnelWorkspaceView>& varnelWorkspaceViews();

} // namespace varnel::shell_app
