#pragma once
// The resource manager's modal windows over a view: the manager itself, its questions and the report
// of a failed opening. None of them closes on a click beside it.

#include "agent_team_app/resources/resource_manager_rows.h"

#include <QCoroTask>
#include <QQuickItem>
#include <QSizeF>

namespace varnel::agent_team_app {

class ResourceManagerModel;

// min(screen width − 100, 1000) × min(screen height − 200, 680).
QSizeF resourceWindowSize(const QSizeF& screen);

QCoro::Task<void> showResourceManagerWindow(QQuickItem* context, ResourceManagerModel* model);
// True only for the confirm button; "취소" and any other way of closing answer false.
QCoro::Task<bool> askResourceQuestion(QQuickItem* context, ResourceQuestion question);
QCoro::Task<void> showResourceOpenFailure(QQuickItem* context, QString description);

} // namespace varnel::agent_team_app
