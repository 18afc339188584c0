#pragma once
// One of the package's dialog views shown modally over `context`, with its initial properties; a
// click beside it does not close it. A "model" among the properties belongs to the view from then
// on: its bindings read it until its page has gone.

#include "vexa_core/component/contracts/dialog/core_dialog_style.h"

#include <QCoroTask>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <optional>

namespace varnel::agent_team_app {

// The value the dialog's route was closed with; none without an engine above `context`.
QCoro::Task<QVariant> showTeamDialog(QQuickItem* context, QString file, QVariantMap initial, QString name,
                                     std::optional<vexa_core::CoreDialogStyle> style = std::nullopt);

} // namespace varnel::agent_team_app
