/*
 * Shows the resource manager's dialogs through showTeamDialog(), each from its own QML file with
 * initial properties passed as a map and its own name string. Each function is a coroutine that
 * ends when that call does. Only the question turns the dialog's result into an answer.
 */
#include "agent_team_app/resources/resource_manager_dialogs.h"

#include "agent_team_app/pages/team_dialog_show.h"
#include "agent_team_app/resources/resource_manager_model.h"

#include <algorithm>

namespace varnel::agent_team_app {

namespace {

// The window's panel may grow to this width on a wide screen.
constexpr double kPanelMaxWidth = 1060;

} // namespace

QSizeF resourceWindowSize(const QSizeF& screen)
{
    // A 1920 × 1080 screen gives 1000 × 680; a 1024 × 768 screen gives 924 × 568. There is no
    // lower bound.
    return {std::min(screen.width() - 100, 1000.0), std::min(screen.height() - 200, 680.0)};
}

QCoro::Task<void> showResourceManagerWindow(QQuickItem* context, ResourceManagerModel* model)
{
    // Built before the call: a braced list inside a coroutine's call trips the compiler.
    QVariantMap initial;
    initial.insert(QStringLiteral("model"), QVariant::fromValue(model));
    vexa_core::CoreDialogStyle style;
    style.panelMaxWidth = kPanelMaxWidth;
    co_await showTeamDialog(context, QStringLiteral("ResourceManagerWindow.qml"), initial, QStringLiteral("resources.window"), style);
}

QCoro::Task<bool> askResourceQuestion(QQuickItem* context, ResourceQuestion question)
{
    QVariantMap initial;
    initial.insert(QStringLiteral("heading"), question.title);
    initial.insert(QStringLiteral("body"), question.body);
    initial.insert(QStringLiteral("confirmLabel"), question.confirmLabel);
    const QVariant answer =
        co_await showTeamDialog(context, QStringLiteral("ResourceQuestionDialog.qml"), initial, QStringLiteral("resources.question"));
    // The type is tested first because toBool() alone would also accept a non-zero number or a
    // text such as "yes".
    co_return answer.typeId() == QMetaType::Bool && answer.toBool();
}

QCoro::Task<void> showResourceOpenFailure(QQuickItem* context, QString description)
{
    QVariantMap initial;
    initial.insert(QStringLiteral("description"), description);
    co_await showTeamDialog(context, QStringLiteral("ResourceOpenFailureDialog.qml"), initial, QStringLiteral("resources.failure"));
}

} // namespace varnel::agent_team_app
