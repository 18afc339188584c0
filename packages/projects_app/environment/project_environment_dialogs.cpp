/*
 * Opens the page's two dialogs, each by building a model object and handing it with a QML file
 * name to showProjectDialog(), then waiting for the result. The import question carries its answer
 * back through that result, whereas the editor does its work through the save function in its
 * request while it is still open.
 */
#include "projects_app/environment/project_environment_dialogs.h"

#include "projects_app/views/project_view_factory.h"
#include "vexa_core/component/contracts/dialog/core_dialog_style.h"

namespace varnel::projects_app {

ProjectEnvironmentImportQuestion::ProjectEnvironmentImportQuestion(QString text, QObject* parent)
    : QObject(parent), text_(std::move(text))
{
}

QVariant ProjectEnvironmentImportQuestion::dialogStyle() const
{
    return QVariant::fromValue(vexa_core::CoreDialogStyle{.panelMaxWidth = 480});
}

QCoro::Task<bool> askEnvironmentImport(QQuickItem* context, QString fileName, EnvironmentValues values)
{
    auto* question = new ProjectEnvironmentImportQuestion(environmentImportQuestionText(fileName, values));
    QCoro::Task<QVariant> showing = showProjectDialog(context, QStringLiteral("ProjectEnvironmentImportDialog.qml"), question,
                                                          {.name = QStringLiteral("project.environment.import.dialog")});
    const QVariant answer = co_await std::move(showing);
    // An invalid QVariant converts to false, so a dialog that ends without an answer counts as no.
    co_return answer.toBool();
}

QCoro::Task<void> showEnvironmentEditor(QQuickItem* context, EnvironmentEditorRequest request)
{
    auto* editor = new ProjectEnvironmentEditorModel(request.name, request.value, request.fileName, request.save);
    QCoro::Task<QVariant> showing = showProjectDialog(context, QStringLiteral("ProjectEnvironmentEditor.qml"), editor,
                                                          {.barrierDismissible = false, .name = QStringLiteral("project.environment.editor")});
    // The result is dropped because the editor has already reported success or failure of each
    // save itself.
    co_await std::move(showing);
}

} // namespace varnel::projects_app
