#pragma once
// The connection dialog's fields for one registered project at a time, loaded again from the
// project's stored connection whenever the project changes, and `save`, which builds the connection
// and its addresses and hands them to the controller. Any refusal keeps the dialog open as typed.
#include "projects_app/deployment/deployment_controller.h"
#include "vexa_kit/text_field/text_editing_controller.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::projects_app {

class DeploymentConnectionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList projects READ projects CONSTANT)
    Q_PROPERTY(QString selected READ selected NOTIFY stateChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY stateChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    Q_PROPERTY(varnel::vexa_kit::TextEditingController* repository READ repository CONSTANT)
    Q_PROPERTY(varnel::vexa_kit::TextEditingController* workflowFile READ workflowFile CONSTANT)
    Q_PROPERTY(varnel::vexa_kit::TextEditingController* workflowRef READ workflowRef CONSTANT)
    Q_PROPERTY(QVariantList addresses READ addresses CONSTANT)
    Q_PROPERTY(QVariant dialogStyle READ dialogStyle CONSTANT)

public:
    explicit DeploymentConnectionModel(QObject* parent = nullptr) : QObject(parent) {}
    DeploymentConnectionModel(DeploymentController* controller, std::optional<QString> projectPath, QObject* parent = nullptr);

    // {value: path, label: name} of every registered project that is not missing.
    QVariantList projects() const { return projects_; }
    const QString& selected() const { return selected_; }
    bool saving() const { return saving_; }
    const QString& error() const { return error_; }
    vexa_kit::TextEditingController* repository() { return &repository_; }
    vexa_kit::TextEditingController* workflowFile() { return &workflowFile_; }
    vexa_kit::TextEditingController* workflowRef() { return &workflowRef_; }
    vexa_kit::TextEditingController* address(DeploymentEnvironment environment) { return &addresses_[int(environment)]; }
    // {label: "<환경> 앱 주소", controller} per environment.
    QVariantList addresses();
    QVariant dialogStyle() const;

    Q_INVOKABLE void select(const QString& path);
    Q_INVOKABLE void save();

signals:
    void stateChanged();
    void closeRequested();

private:
    void load();
    QCoro::Task<void> run(QString path);

    QPointer<DeploymentController> controller_;
    QVariantList projects_;
    QString selected_;
    vexa_kit::TextEditingController repository_;
    vexa_kit::TextEditingController workflowFile_;
    vexa_kit::TextEditingController workflowRef_;
    vexa_kit::TextEditingController addresses_[3];
    bool saving_ = false;
    QString error_;
};

// Not dismissed by a tap outside; completes when it closes.
QCoro::Task<void> showDeploymentConnection(QQuickItem* context, DeploymentController* controller, std::optional<QString> projectPath = {});

} // namespace varnel::projects_app
