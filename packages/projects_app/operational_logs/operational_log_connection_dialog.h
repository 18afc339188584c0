#pragma once
// The dialog that connects one app and environment to a log group: it fills its fields from the
// project's connection file for the chosen pair and saves through the controller's connect, which
// proves the connection by reading logs before anything is written. A newer load makes an older
// one inert; while a save runs nothing else can start and only "취소" ends it, suspending the
// controller so that the running tool is stopped.
#include "projects_app/operational_logs/operational_log_controller.h"
#include "vexa_kit/text_field/text_editing_controller.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnel::projects_app {

class OperationalLogConnectionDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::TextEditingController* profile READ profile CONSTANT)
    Q_PROPERTY(varnel::vexa_kit::TextEditingController* region READ region CONSTANT)
    Q_PROPERTY(varnel::vexa_kit::TextEditingController* group READ group CONSTANT)
    Q_PROPERTY(varnel::vexa_kit::TextEditingController* prefix READ prefix CONSTANT)
    // [{value: path, label: name}] of the present projects in registry order.
    Q_PROPERTY(QVariantList projectOptions READ projectOptions CONSTANT)
    Q_PROPERTY(QVariantList environmentOptions READ environmentOptions CONSTANT)
    // The path, or undefined without a project.
    Q_PROPERTY(QVariant project READ project NOTIFY stateChanged)
    Q_PROPERTY(int environment READ environmentIndex NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY stateChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    Q_PROPERTY(QString saveLabel READ saveLabel NOTIFY stateChanged)
    Q_PROPERTY(bool saveEnabled READ saveEnabled NOTIFY stateChanged)
    Q_PROPERTY(QVariant dialogStyle READ dialogStyle CONSTANT)

public:
    explicit OperationalLogConnectionDialogModel(QObject* parent = nullptr);
    // Starts on the controller's project (else the first present one) and environment, and loads.
    explicit OperationalLogConnectionDialogModel(OperationalLogController* controller, QObject* parent = nullptr);

    vexa_kit::TextEditingController* profile() { return &profile_; }
    vexa_kit::TextEditingController* region() { return &region_; }
    vexa_kit::TextEditingController* group() { return &group_; }
    vexa_kit::TextEditingController* prefix() { return &prefix_; }
    QVariantList projectOptions() const;
    QVariantList environmentOptions() const;
    QVariant project() const { return projectPath_ ? QVariant(*projectPath_) : QVariant(); }
    DeploymentEnvironment environment() const { return environment_; }
    int environmentIndex() const { return int(environment_); }
    const std::optional<QString>& revision() const { return revision_; }
    bool loading() const { return loading_; }
    bool saving() const { return saving_; }
    const QString& error() const { return error_; }
    QString saveLabel() const { return saving_ ? QStringLiteral("확인 중…") : QStringLiteral("확인하고 연결"); }
    bool saveEnabled() const { return !saving_ && !loading_ && projectPath_; }
    // 460 wide.
    QVariant dialogStyle() const;

    Q_INVOKABLE void chooseProject(const QVariant& path);
    Q_INVOKABLE void chooseEnvironment(int index);
    Q_INVOKABLE void save();
    Q_INVOKABLE void cancel();

signals:
    void stateChanged();
    // The dialog closes itself on it.
    void finished();

private:
    QCoro::Task<void> load();
    QCoro::Task<void> connectWith();

    QPointer<OperationalLogController> controller_;
    QList<ProjectEntry> projects_;
    std::optional<QString> projectPath_;
    DeploymentEnvironment environment_ = DeploymentEnvironment::production;
    vexa_kit::TextEditingController profile_;
    vexa_kit::TextEditingController region_;
    vexa_kit::TextEditingController group_;
    vexa_kit::TextEditingController prefix_;
    std::optional<QString> revision_;
    bool loading_ = true;
    bool saving_ = false;
    QString error_;
    quint64 loads_ = 0;
};

// Shows the dialog over `context`; a tap outside does not close it. Completes when it closed.
QCoro::Task<void> showOperationalLogConnection(QQuickItem* context, OperationalLogController* controller);

} // namespace varnel::projects_app
