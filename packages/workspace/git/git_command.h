#pragma once
// How the workspace services run git in a workspace root. A repository's own configuration must not
// start a program when a folder is merely opened or its status read, so every call switches the
// file-system monitor hook off before its own arguments.

#include "core/contract/process_launch_request.h"

#include <QList>
#include <QString>

namespace varnel::workspace {

// "git -c core.fsmonitor=false <arguments…>" in `root`, as a person's own tool (never contained).
core::ProcessLaunchRequest gitCommand(const QString& root, const QList<QString>& arguments);

} // namespace varnel::workspace
