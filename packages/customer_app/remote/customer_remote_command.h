#pragma once
// The remote-app area's commands (the app editor's header and the customer shell's command search
// offer them), the rule that decides which of them are offered now, and the area's two views.

#include "base/enum_text.h"

#include <QList>
#include <QString>

namespace varnel::customer_app {

class CustomerRemoteController;

VARNEL_ENUM(CustomerRemoteCommand, create, newConversation, conversations, history, refreshPreview, restart, closeSession, cancelTurn)

VARNEL_ENUM(CustomerRemoteView, list, app)

// The command's button text.
QString label(CustomerRemoteCommand command);

// The commands offered for the controller's present state, in their order. `onPage`: the remote-app
// page is the shell's current page (the app editor always passes true).
QList<CustomerRemoteCommand> availableRemoteCommands(const CustomerRemoteController& controller, bool onPage);

} // namespace varnel::customer_app
