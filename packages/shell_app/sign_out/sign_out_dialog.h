#pragma once
// The confirmation before the app signs the account out, saying what happens to running agent work.
#include "vexa_core/component/contracts/dialog/core_dialog_style.h"

#include <QCoroTask>
#include <QQuickItem>

namespace varnel::shell_app {

// The look shared by every showing, made once from the kit's base dialog style.
const vexa_core::CoreDialogStyle& _signOutDialogStyle();

// Shows the question on the root navigator above `context` as a modal that an outside tap does not
// dismiss; true only when the person confirms. `running` is the number of agent tasks that stop.
QCoro::Task<bool> confirmSignOut(QQuickItem* context, int running);

} // namespace varnel::shell_app
