/*
 * Gives QML two models to bind to, each built for one showing of its dialog. The view reads
 * properties, which `stateChanged` refreshes together, and calls the invokable methods; the model
 * answers with new state or with `closeRequested`. Neither model owns the controller: they hold it
 * through `QPointer` and act only while it exists. The two functions at the end create a model and
 * show its dialog.
 */
#pragma once
// The new-deployment dialog and the production confirmation. The draft picks an app among the
// projects whose catalog is loaded, a version and an environment, has the controller prepare the
// request and starts it at once for development and staging; production leaves the draft only
// through the confirmation, which may prepare again when automatic rollback was changed.
#include "projects_app/deployment/deployment_controller.h"
#include "vexa_kit/text_field/text_editing_controller.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace varnel::projects_app {

using DeploymentShowRun = std::function<void()>;

// Holds the choices as plain keys, a project path and a version label, not as copies of snapshots.
// Each read looks them up in the controller's current list, so a refresh shows up without syncing
// anything here.
class DeploymentDraftModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool eligible READ eligible NOTIFY stateChanged)
    Q_PROPERTY(QVariantList apps READ apps NOTIFY stateChanged)
    Q_PROPERTY(QString app READ app NOTIFY stateChanged)
    Q_PROPERTY(QVariantList versions READ versions NOTIFY stateChanged)
    Q_PROPERTY(QString version READ version NOTIFY stateChanged)
    Q_PROPERTY(QVariantList environments READ environments NOTIFY stateChanged)
    Q_PROPERTY(int environment READ environment NOTIFY stateChanged)
    Q_PROPERTY(QString comparison READ comparison NOTIFY stateChanged)
    Q_PROPERTY(bool firstDeploymentShown READ firstDeploymentShown NOTIFY stateChanged)
    Q_PROPERTY(bool firstDeployment READ firstDeployment NOTIFY stateChanged)
    Q_PROPERTY(varnel::vexa_kit::TextEditingController* note READ note CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY stateChanged)
    Q_PROPERTY(QVariant dialogStyle READ dialogStyle CONSTANT)

public:
    // QML needs a default constructor to register the type. Without a controller the lists are
    // empty and `starting` returns at once.
    explicit DeploymentDraftModel(QObject* parent = nullptr) : QObject(parent) {}
    DeploymentDraftModel(DeploymentController* controller, QQuickItem* context, std::optional<QString> projectPath, DeploymentShowRun onShowRun,
                         QObject* parent = nullptr);

    // False until at least one project has both its configuration and its catalog.
    bool eligible() const { return !eligibleSnapshots().isEmpty(); }
    QVariantList apps() const;
    const QString& app() const { return app_; }
    QVariantList versions() const;
    const QString& version() const { return version_; }
    // {value, label, enabled, production} in environment order.
    QVariantList environments() const;
    int environment() const { return int(environment_); }
    DeploymentEnvironment chosenEnvironment() const { return environment_; }
    // "<live> → <version>에서 바뀌는 것" when the environment's release was read, else empty.
    QString comparison() const;
    bool firstDeploymentShown() const;
    bool firstDeployment() const { return firstDeployment_; }
    // Points at a member, so it is valid only as long as the model is.
    vexa_kit::TextEditingController* note() { return &note_; }
    bool busy() const { return busy_; }
    const QString& error() const { return error_; }
    QString startLabel() const { return busy_ ? QStringLiteral("확인 중…") : QStringLiteral("배포 시작"); }
    QVariant dialogStyle() const;

    // The select methods do nothing while busy, so the choices shown stay the ones being prepared.
    // Each also drops the controller's held preparation, which no longer fits.
    Q_INVOKABLE void selectApp(const QString& path);
    Q_INVOKABLE void selectVersion(const QString& label);
    Q_INVOKABLE void selectEnvironment(int environment);
    Q_INVOKABLE void setFirstDeployment(bool on);
    // Does nothing while busy, without a selected app, or when the chosen version is not in its
    // catalog.
    Q_INVOKABLE void start();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void openConnection();
    // The awaitable form of `start`. For production it completes only after the confirmation has
    // closed too.
    QCoro::Task<void> starting();

signals:
    void stateChanged();
    void closeRequested();

private:
    QList<ProjectDeploymentSnapshot> eligibleSnapshots() const;
    void adoptChoices();
    std::optional<ProjectDeploymentSnapshot> selectedSnapshot() const;
    void close();
    // Says nothing about the object's lifetime; a coroutine must first check through a `QPointer`
    // that the model still exists.
    bool shown() const { return !closed_; }

    QPointer<DeploymentController> controller_;
    QPointer<QQuickItem> context_;
    // When set, the dialog stays with this project and does not pick the first eligible one.
    std::optional<QString> projectPath_;
    DeploymentShowRun onShowRun_;
    QString app_;
    // Empty until a catalog with versions is available; `adoptChoices` fills it only while it is
    // empty.
    QString version_;
    // The draft opens on production, and only `selectEnvironment` changes that.
    DeploymentEnvironment environment_ = DeploymentEnvironment::production;
    bool firstDeployment_ = false;
    vexa_kit::TextEditingController note_;
    bool busy_ = false;
    // Never goes back to false.
    bool closed_ = false;
    QString error_;
};

// Shows one prepared request. `prepared_` is not replaced after construction, so the texts drawn
// from it can be constant properties; only the rollback switch, the busy state and the error
// change.
class DeploymentConfirmationModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString hostLine READ hostLine CONSTANT)
    Q_PROPERTY(QStringList changes READ changes CONSTANT)
    Q_PROPERTY(QString rollbackText READ rollbackText CONSTANT)
    Q_PROPERTY(bool rollbackAvailable READ rollbackAvailable CONSTANT)
    Q_PROPERTY(bool automaticRollback READ automaticRollback NOTIFY stateChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY stateChanged)
    Q_PROPERTY(QVariant dialogStyle READ dialogStyle CONSTANT)

public:
    // For QML registration; with no request held, the title, host line and changes are empty and
    // `confirming` returns.
    explicit DeploymentConfirmationModel(QObject* parent = nullptr) : QObject(parent) {}
    DeploymentConfirmationModel(DeploymentController* controller, PreparedDeployment prepared, DeploymentShowRun onShowRun,
                                QObject* parent = nullptr);

    QString title() const;
    QString hostLine() const;
    QStringList changes() const;
    QString rollbackText() const;
    // Depends on the live release found during preparation; a first deployment has none.
    bool rollbackAvailable() const { return prepared_ && prepared_->release.has_value(); }
    bool automaticRollback() const { return automaticRollback_; }
    bool busy() const { return busy_; }
    const QString& error() const { return error_; }
    QString startLabel() const { return busy_ ? QStringLiteral("요청 중…") : QStringLiteral("운영에 배포"); }
    QVariant dialogStyle() const;

    Q_INVOKABLE void setAutomaticRollback(bool on);
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void cancel();
    // The awaitable form of `confirm`; a failed start does not throw out of it but ends as `error`
    // or in the run's page.
    QCoro::Task<void> confirming();

signals:
    void stateChanged();
    void closeRequested();

private:
    void close();

    QPointer<DeploymentController> controller_;
    std::optional<PreparedDeployment> prepared_;
    DeploymentShowRun onShowRun_;
    // The constructor that takes a request overwrites this with the intent's value.
    bool automaticRollback_ = true;
    bool busy_ = false;
    bool closed_ = false;
    QString error_;
};

// Not dismissed by a tap outside; both complete when their dialog closes.
QCoro::Task<void> showDeploymentDraft(QQuickItem* context, DeploymentController* controller, std::optional<QString> projectPath = {},
                                      DeploymentShowRun onShowRun = {});
QCoro::Task<void> showDeploymentConfirmation(QQuickItem* context, DeploymentController* controller, PreparedDeployment prepared,
                                             DeploymentShowRun onShowRun = {});

} // namespace varnel::projects_app
