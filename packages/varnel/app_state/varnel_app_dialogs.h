#pragma once
// The app state's own questions, shown in the kit's dialog route above `context`; neither has a
// dismiss action, so an outside tap closes nothing.
#include <QCoroTask>
#include <QQuickItem>
#include <QString>

namespace varnel::app {

// Whether to stop `running` agent tasks and go to the team workspace `name`; false unless the
// person chooses to go on.
QCoro::Task<bool> askTeamWorkspaceDeparture(QQuickItem* context, int running, QString name);
QCoro::Task<void> _showSignOutFailure(QQuickItem* context);

} // namespace varnel::app
