/*
 * Loads a dialog view from the package's resources, shows it modally and hands back the value it
 * closed with. The component has to outlive the builder's use of it, so it is released only after
 * the dialog has finished, on success and failure alike.
 */
#include "agent_team_app/pages/team_dialog_show.h"

#include "vexa_kit/dialog/show_dialog.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>

namespace varnel::agent_team_app {

QCoro::Task<QVariant> showTeamDialog(QQuickItem* context, QString file, QVariantMap initial, QString name,
                                     std::optional<vexa_core::CoreDialogStyle> style)
{
    QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        co_return QVariant();
    // The context owns the component and may be destroyed while the dialog is open, hence the
    // guarded pointer that is tested again before the release.
    QPointer<QQmlComponent> component =
        new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/varnel/agent_team_app/") + file), context);
    QVariant result;
    std::exception_ptr failure;
    try {
        QPointer<QObject> model = initial.value(QStringLiteral("model")).value<QObject*>();
        vexa_kit::DialogContentBuilder build = [inner = vexa_kit::dialogBuilderOf(component, initial), model](QQuickItem* parent) {
            QQuickItem* view = inner(parent);
            // Ownership moves only once a view exists; if building fails, the model keeps the
            // parent it had.
            if (view && model)
                model->setParent(view);
            return view;
        };
        vexa_kit::ShowDialogOptions options;
        options.barrierDismissible = false;
        options.dialogStyle = style;
        options.name = std::move(name);
        result = co_await vexa_kit::showDialogValue(std::move(build), context, std::move(options));
    } catch (...) {
        // Held back so that the component is released before the exception goes on to the caller.
        failure = std::current_exception();
    }
    if (component)
        component->deleteLater();
    if (failure)
        std::rethrow_exception(failure);
    co_return result;
}

} // namespace varnel::agent_team_app
