#pragma once
// The deployment page's model: the overview of every project's deployment state (alerts, the
// environment cards, the history with its filter) computed from the controller at each change, the
// page's actions through the action wrapper, and the progress view's model, shown in place of the
// overview while the controller has a selected deployment.
#include "projects_app/deployment/deployment_progress_model.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace varnel::projects_app {

// Asks where to save `suggestedName` as JSON and only then awaits the text; false when nothing was
// written because the person cancelled.
using DeploymentExportText = std::function<QCoro::Task<std::optional<QString>>()>;
using DeploymentHistorySave = std::function<QCoro::Task<bool>(QString suggestedName, DeploymentExportText text)>;

struct DeploymentPageInputs {
    DeploymentController* controller = nullptr;
    std::function<void()> onBack;
    DeploymentHistorySave save;
    // None: the desktop's browser.
    DeploymentUrlOpener opener;
    // None: the system clock.
    const Clock* clock = nullptr;
};

class DeploymentPageModel : public DeploymentActionHost {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool selected READ selected NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool exportEnabled READ exportEnabled NOTIFY changed)
    Q_PROPERTY(bool newEnabled READ newEnabled NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool connected READ connected NOTIFY changed)
    Q_PROPERTY(bool connectEnabled READ connectEnabled NOTIFY changed)
    Q_PROPERTY(QString alertTitle READ alertTitle NOTIFY changed)
    Q_PROPERTY(QVariantList projectAlerts READ projectAlerts NOTIFY changed)
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    Q_PROPERTY(QVariantList history READ history NOTIFY changed)
    Q_PROPERTY(QString filter READ filter NOTIFY changed)
    Q_PROPERTY(QVariantList panelLines READ panelLines NOTIFY changed)
    Q_PROPERTY(varnel::projects_app::DeploymentProgressModel* progress READ progress CONSTANT)

public:
    explicit DeploymentPageModel(QObject* parent = nullptr);
    void setInputs(DeploymentPageInputs inputs);
    // Where the page's dialogs open.
    void setContext(QQuickItem* context);

    DeploymentController* controller() const { return controller_; }
    bool selected() const { return controller_ && controller_->selected().has_value(); }
    // "모든 앱 · <n>개 환경"
    QString subtitle() const;
    bool exportEnabled() const { return connectedCount() > 0; }
    bool newEnabled() const { return controller_ && !controller_->busy() && controller_->remoteAllowed(); }
    bool busy() const { return controller_ && controller_->busy(); }
    bool loading() const { return busy() && controller_->snapshots().isEmpty(); }
    bool connected() const { return connectedCount() > 0; }
    bool connectEnabled() const { return controller_ && !controller_->projects().isEmpty(); }
    // The action error, else the controller's message, else empty.
    QString alertTitle() const;
    // Per project: its message ({kind: "message"}) and each unresolved request ({kind: "pending"}).
    QVariantList projectAlerts() const;
    QVariantList cards() const;
    QVariantList history() const;
    const QString& filter() const { return filter_; }
    // "<name> · <message>" for each snapshot with a message.
    QVariantList panelLines() const;
    DeploymentProgressModel* progress() { return &progress_; }

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void setFilter(const QString& filter);
    Q_INVOKABLE void exportHistory();
    Q_INVOKABLE void newDeployment();
    Q_INVOKABLE void openConnection(const QString& path = {});
    Q_INVOKABLE void resume(const QString& path, int index);
    Q_INVOKABLE void closePending(const QString& path, int index);
    Q_INVOKABLE void openRecord(const QString& path, qint64 id);
    Q_INVOKABLE void back();

signals:
    void changed();

private:
    int connectedCount() const;
    std::optional<PendingDeployment> pendingOf(const QString& path, int index) const;
    QCoro::Task<void> askToClose(QString path, PendingDeployment pending);

    QPointer<DeploymentController> controller_;
    QPointer<QQuickItem> context_;
    DeploymentPageInputs inputs_;
    const Clock* clock_ = &SystemClock::instance();
    QString filter_ = QStringLiteral("all");
    DeploymentProgressModel progress_;
    QMetaObject::Connection watching_;
};

// The question before a pending request is closed.
class DeploymentCloseQuestion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant dialogStyle READ dialogStyle CONSTANT)

public:
    using QObject::QObject;
    QVariant dialogStyle() const;
};

// Makes the page under `parent` and asks the controller to refresh after its first frame.
QQuickItem* createDeploymentPage(QQuickItem* parent, DeploymentPageInputs inputs);

} // namespace varnel::projects_app
