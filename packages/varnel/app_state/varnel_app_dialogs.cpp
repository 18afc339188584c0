/*
 * Shows the app state's QML dialogs from the app's resources and waits for their answers. Both go
 * through one helper that makes a component for each showing and returns an empty answer when none
 * was given; the departure question takes that as a no, and the sign-out notice ignores the
 * answer.
 */
#include "varnel/app_state/varnel_app_dialogs.h"

#include "vexa_kit/dialog/show_dialog.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace varnel::app {

namespace {

QCoro::Task<std::optional<bool>> show(QQuickItem* context, const QString& file, QVariantMap initial, QString name)
{
    QQmlEngine* engine = qmlEngine(context);
    // An item without a QML engine cannot load the dialog, so the caller gets the empty answer.
    if (!engine)
        co_return std::nullopt;
    auto* component = new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/varnel/varnel/") + file), context);
    std::optional<bool> answer;
    try {
        answer = co_await vexa_kit::showDialog<bool>(vexa_kit::dialogBuilderOf(component, initial), context,
                                                     {.barrierDismissible = false, .name = std::move(name)});
    } catch (...) {
        // Without this, a failed showing would leave the component parented to `context` for as
        // long as that item lives.
        component->deleteLater();
        throw;
    }
    component->deleteLater();
    co_return answer;
}

} // namespace

QCoro::Task<bool> askTeamWorkspaceDeparture(QQuickItem* context, int running, QString name)
{
    const QVariantMap initial{{QStringLiteral("running"), running}, {QStringLiteral("workspaceName"), name}};
    const std::optional<bool> answer =
            co_await show(context, QStringLiteral("TeamWorkspaceDepartureDialog.qml"), initial, QStringLiteral("varnel.app.departure_dialog"));
    co_return answer.value_or(false);
}

QCoro::Task<void> _showSignOutFailure(QQuickItem* context)
{
    co_await show(context, QStringLiteral("SignOutFailureDialog.qml"), {}, QStringLiteral("varnel.app.sign_out_failure"));
}

} // namespace varnel::app
