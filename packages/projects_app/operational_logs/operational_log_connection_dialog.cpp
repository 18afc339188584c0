/*
 * Drives the connection form: pick a project and environment, fill the fields, connect. A pick
 * starts load, which reads the file and remembers its revision; save passes that revision with the
 * trimmed fields to the controller, so an edit made while the form was open is refused. Both
 * coroutines hold a QPointer to the model, since it can be destroyed while they are suspended, and
 * loads_ numbers the loads so that an older one cannot write over a newer one. QML learns of
 * progress through stateChanged, and of success or cancelling through finished.
 */
#include "projects_app/operational_logs/operational_log_connection_dialog.h"

#include "base/async.h"
#include "projects_app/operational_logs/operational_log_configuration_store.h"
#include "projects_app/operational_logs/operational_log_failure.h"
#include "projects_app/views/project_view_factory.h"
#include "vexa_core/component/contracts/dialog/core_dialog_style.h"

namespace varnel::projects_app {

// Without a controller no load starts, so loading_ keeps its initial true and saveEnabled stays
// false.
OperationalLogConnectionDialogModel::OperationalLogConnectionDialogModel(QObject* parent) : QObject(parent) {}

OperationalLogConnectionDialogModel::OperationalLogConnectionDialogModel(OperationalLogController* controller, QObject* parent)
    : QObject(parent), controller_(controller)
{
    if (controller_) {
        for (const ProjectEntry& entry : controller_->access().projects()) {
            if (!entry.missing)
                projects_.append(entry);
        }
        environment_ = controller_->environment();
        projectPath_ = controller_->projectPath();
    }
    if (!projectPath_ && !projects_.isEmpty())
        projectPath_ = projects_.front().path;
    detach(load(), QStringLiteral("loading a log connection"));
}

QVariantList OperationalLogConnectionDialogModel::projectOptions() const
{
    QVariantList options;
    for (const ProjectEntry& entry : projects_)
        options.append(QVariantMap{{QStringLiteral("value"), entry.path}, {QStringLiteral("label"), entry.name}});
    return options;
}

QVariantList OperationalLogConnectionDialogModel::environmentOptions() const
{
    QVariantList options;
    for (const DeploymentEnvironment environment : allDeploymentEnvironments)
        options.append(QVariantMap{{QStringLiteral("value"), int(environment)}, {QStringLiteral("label"), label(environment)}});
    return options;
}

QVariant OperationalLogConnectionDialogModel::dialogStyle() const
{
    return QVariant::fromValue(vexa_core::CoreDialogStyle{.panelMaxWidth = 460});
}

void OperationalLogConnectionDialogModel::chooseProject(const QVariant& path)
{
    // An invalid QVariant stands for no project; load then ends at once and saveEnabled stays
    // false.
    const std::optional<QString> chosen = path.isValid() ? std::optional<QString>(path.toString()) : std::nullopt;
    if (saving_ || chosen == projectPath_)
        return;
    projectPath_ = chosen;
    detach(load(), QStringLiteral("loading a log connection"));
}

void OperationalLogConnectionDialogModel::chooseEnvironment(int index)
{
    // Picks are ignored during a save, whose connection belongs to the pair it began with. The
    // last comparison relies on an environment's enum value being its position in
    // allDeploymentEnvironments.
    if (saving_ || index < 0 || index >= int(allDeploymentEnvironments.size()) || index == int(environment_))
        return;
    environment_ = allDeploymentEnvironments[std::size_t(index)];
    detach(load(), QStringLiteral("loading a log connection"));
}

QCoro::Task<void> OperationalLogConnectionDialogModel::load()
{
    const QPointer<OperationalLogConnectionDialogModel> self(this);
    const quint64 run = ++loads_;
    loading_ = true;
    error_.clear();
    emit stateChanged();
    if (!projectPath_) {
        loading_ = false;
        emit stateChanged();
        co_return;
    }
    const QString path = *projectPath_;
    const DeploymentEnvironment environment = environment_;
    std::exception_ptr failure;
    try {
        const OperationalLogConfigurationStore store(path);
        // Taken before the read and compared after it, so that revision_ describes the very file
        // the fields came from.
        const std::optional<QString> revision = store.revision();
        QCoro::Task<std::optional<OperationalLogConfiguration>> reading = store.load();
        const std::optional<OperationalLogConfiguration> configuration = co_await std::move(reading);
        // self is asked first, because loads_ cannot be read once the model is gone. A superseded
        // load leaves the fields and loading_ alone, as the newer one now owns them.
        if (!self || run != loads_)
            co_return;
        if (store.revision() != revision)
            throw OperationalLogFailure(OperationalLogFailureKind::changed);
        std::optional<OperationalLogConnection> connection;
        if (configuration) {
            const auto found = configuration->connections().find(environment);
            if (found != configuration->connections().end())
                connection = found->second;
        }
        // An environment without a connection empties the fields; otherwise the previous pair's
        // values would stay and could be saved for this one.
        profile_.setText(connection ? connection->profile() : QString());
        region_.setText(connection ? connection->region() : QString());
        group_.setText(connection ? connection->logGroupArn() : QString());
        prefix_.setText(connection ? connection->streamPrefix().value_or(QString()) : QString());
        revision_ = revision;
    } catch (...) {
        failure = std::current_exception();
    }
    // Asked again because a failed read jumps past the check above.
    if (!self || run != loads_)
        co_return;
    if (failure)
        error_ = operationalLogFailureMessage(failure);
    loading_ = false;
    emit stateChanged();
}

void OperationalLogConnectionDialogModel::save()
{
    if (!saveEnabled() || !controller_)
        return;
    detach(connectWith(), QStringLiteral("connecting logs"));
}

QCoro::Task<void> OperationalLogConnectionDialogModel::connectWith()
{
    const QPointer<OperationalLogConnectionDialogModel> self(this);
    saving_ = true;
    error_.clear();
    emit stateChanged();
    std::exception_ptr failure;
    try {
        const QString prefix = prefix_.text().trimmed();
        // Built inside the try, so a field that breaks a rule shows as an error and the controller
        // is not called.
        OperationalLogConnection connection(group_.text().trimmed(), profile_.text().trimmed(), region_.text().trimmed(),
                                            prefix.isEmpty() ? std::nullopt : std::optional<QString>(prefix));
        // saveEnabled has made sure of a project, so projectPath_ can be dereferenced.
        QCoro::Task<void> connecting = controller_->connect(revision_, *projectPath_, environment_, std::move(connection));
        co_await std::move(connecting);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Cleared on failure too: the form stays open and the user can try again.
    saving_ = false;
    if (failure)
        error_ = operationalLogFailureMessage(failure);
    emit stateChanged();
    // Emitted last, because the dialog closes on it and no member is needed afterwards.
    if (!failure)
        emit finished();
}

void OperationalLogConnectionDialogModel::cancel()
{
    // suspend moves the controller to a new generation, so the running connect fails as
    // `cancelled` at its next check.
    if (saving_ && controller_)
        detach(controller_->suspend(), QStringLiteral("suspending the logs"));
    emit finished();
}

QCoro::Task<void> showOperationalLogConnection(QQuickItem* context, OperationalLogController* controller)
{
    auto* model = new OperationalLogConnectionDialogModel(controller);
    QCoro::Task<QVariant> showing = showProjectDialog(context, QStringLiteral("OperationalLogConnectionDialog.qml"), model,
                                                      {.barrierDismissible = false, .name = QStringLiteral("operational.logs.connection")});
    co_await std::move(showing);
}

} // namespace varnel::projects_app
