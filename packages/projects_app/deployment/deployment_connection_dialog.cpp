/*
 * Backs the dialog in which a person edits a project's deployment connection. The model lists the
 * registered projects, fills its text fields from the selected one's snapshot, and on saving
 * builds a checked configuration from those fields and hands it to the controller. One flag marks
 * a save in progress and blocks both another save and a change of project. A failure is shown as
 * text and leaves the fields as typed, while success asks the dialog to close.
 */
#include "projects_app/deployment/deployment_connection_dialog.h"

#include "base/async.h"
#include "projects_app/deployment/deployment_failure.h"
#include "projects_app/views/project_view_factory.h"
#include "vexa_core/component/contracts/dialog/core_dialog_style.h"

namespace varnel::projects_app {

DeploymentConnectionModel::DeploymentConnectionModel(DeploymentController* controller, std::optional<QString> projectPath, QObject* parent)
    : QObject(parent), controller_(controller)
{
    const QList<ProjectEntry> registered = controller ? controller->projects() : QList<ProjectEntry>();
    for (const ProjectEntry& project : registered) {
        // Projects marked missing are not offered as choices.
        if (!project.missing)
            projects_.append(QVariantMap{{QStringLiteral("value"), project.path}, {QStringLiteral("label"), project.name}});
    }
    // A path given by the caller is taken even when it is not among the choices. Without one, the
    // first choice is selected.
    if (projectPath)
        selected_ = *projectPath;
    else if (!projects_.isEmpty())
        selected_ = projects_.first().toMap().value(QStringLiteral("value")).toString();
    load();
}

// Each row carries a pointer to the field object, not a copy of its text, so run reads what was
// typed from the same object.
QVariantList DeploymentConnectionModel::addresses()
{
    QVariantList list;
    for (const DeploymentEnvironment environment : allDeploymentEnvironments)
        list.append(QVariantMap{{QStringLiteral("label"), label(environment) + QStringLiteral(" 앱 주소")},
                                {QStringLiteral("name"), nameOf(environment)},
                                {QStringLiteral("controller"), QVariant::fromValue<QObject*>(address(environment))}});
    return list;
}

QVariant DeploymentConnectionModel::dialogStyle() const
{
    return QVariant::fromValue(vexa_core::CoreDialogStyle{.panelMaxWidth = 540});
}

void DeploymentConnectionModel::select(const QString& path)
{
    // During a save a switch would overwrite the fields, and a later failure would appear beside
    // the wrong project.
    if (saving_ || path == selected_)
        return;
    selected_ = path;
    load();
    emit stateChanged();
}

void DeploymentConnectionModel::load()
{
    // Without a controller, snapshot or configuration the fields get defaults: no repository, a
    // usual workflow file name and "main".
    const std::optional<ProjectDeploymentSnapshot> snapshot = controller_ ? controller_->forProject(selected_) : std::nullopt;
    const std::optional<DeploymentConfiguration> configuration = snapshot ? snapshot->configuration : std::nullopt;
    repository_.setText(configuration ? configuration->connection().repository() : QString());
    workflowFile_.setText(configuration ? configuration->connection().workflowFile() : QStringLiteral("varnel-deploy.yml"));
    workflowRef_.setText(configuration ? configuration->connection().workflowRef() : QStringLiteral("main"));
    for (const DeploymentEnvironment environment : allDeploymentEnvironments) {
        // Starting empty clears the address that the previously selected project left in this
        // field.
        QString text;
        if (configuration) {
            const auto found = configuration->applicationUrls().find(environment);
            if (found != configuration->applicationUrls().end())
                text = found->second.toString();
        }
        address(environment)->setText(text);
    }
}

void DeploymentConnectionModel::save()
{
    if (selected_.isEmpty() || saving_ || !controller_)
        return;
    // Set before the work starts, so a second call returns at the check above.
    saving_ = true;
    error_.clear();
    emit stateChanged();
    detach(run(selected_), QStringLiteral("saving a deployment connection"));
}

// The path is taken by value because the coroutine can outlive the caller's string.
QCoro::Task<void> DeploymentConnectionModel::run(QString path)
{
    QPointer<DeploymentConnectionModel> self(this);
    std::exception_ptr failure;
    try {
        // The constructor throws on a malformed part. That happens inside the try, so it reaches
        // the person as the same kind of message as a failed save.
        DeploymentConnection connection(repository_.text().trimmed(), workflowFile_.text().trimmed(), workflowRef_.text().trimmed());
        std::map<DeploymentEnvironment, QUrl> urls;
        for (const DeploymentEnvironment environment : allDeploymentEnvironments) {
            const QString text = address(environment)->text().trimmed();
            // A blank field means that the environment has no address. If all are blank, the
            // configuration's constructor refuses the empty map.
            if (text.isEmpty())
                continue;
            const QUrl url(text, QUrl::StrictMode);
            if (!url.isValid())
                throw DeploymentFailure(DeploymentFailureKind::invalid);
            urls.emplace(environment, url);
        }
        DeploymentConfiguration configuration(std::move(connection), std::move(urls));
        QCoro::Task<void> connecting = controller_->connect(path, std::move(configuration));
        co_await std::move(connecting);
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    // The model may have been destroyed during the wait, so no member is touched before this
    // check.
    if (!self)
        co_return;
    // The saving flag stays set on success, so nothing can be saved or switched while the dialog
    // closes.
    if (!failure) {
        emit closeRequested();
        co_return;
    }
    saving_ = false;
    error_ = deploymentFailureMessage(failure);
    emit stateChanged();
}

QCoro::Task<void> showDeploymentConnection(QQuickItem* context, DeploymentController* controller, std::optional<QString> projectPath)
{
    auto* model = new DeploymentConnectionModel(controller, std::move(projectPath));
    QCoro::Task<QVariant> showing = showProjectDialog(context, QStringLiteral("DeploymentConnectionDialog.qml"), model,
                                                      {.barrierDismissible = false, .name = QStringLiteral("deployment.connection")});
    co_await std::move(showing);
}

} // namespace varnel::projects_app
