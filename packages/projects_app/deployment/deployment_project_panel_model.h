#pragma once
// One project's deployment in its detail: the invitation to connect it (with its unresolved
// requests) until it has a connection, then its environment cards and its history with "새 배포".
// The compact cards of the project's overview come from the same model. Failures of resuming and
// opening a record stay as the panel's error text; a later success does not clear it.
#include "projects_app/deployment/deployment_action_host.h"
#include "projects_app/deployment/deployment_controller.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace varnel::projects_app {

class DeploymentProjectPanelModel : public DeploymentActionHost {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool connected READ connected NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QVariantList pending READ pending NOTIFY changed)
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    Q_PROPERTY(QVariantList compactCards READ compactCards NOTIFY changed)
    Q_PROPERTY(QVariantList history READ history NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)

public:
    explicit DeploymentProjectPanelModel(QObject* parent = nullptr);
    void setInputs(DeploymentController* controller, QString projectPath, std::function<void()> onShowRun, const Clock* clock = nullptr);
    void setContext(QQuickItem* context) { context_ = context; }

    bool connected() const;
    // The snapshot's message, or the invitation's sentence.
    QString message() const;
    QVariantList pending() const;
    // Project-scoped cards of the deploy tab, and the compact ones of the overview.
    QVariantList cards() const { return cardsOf(false); }
    QVariantList compactCards() const { return cardsOf(true); }
    QVariantList history() const;
    bool busy() const { return controller_ && controller_->busy(); }

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void resume(int index);
    Q_INVOKABLE void newDeployment();
    Q_INVOKABLE void openConnection();
    Q_INVOKABLE void openRecord(qint64 id);

signals:
    void changed();

private:
    QVariantList cardsOf(bool compact) const;
    void showRun(std::function<QCoro::Task<void>()> work, const QString& what);

    QPointer<DeploymentController> controller_;
    QPointer<QQuickItem> context_;
    QString path_;
    std::function<void()> onShowRun_;
    const Clock* clock_ = &SystemClock::instance();
    QMetaObject::Connection watching_;
};

// The deploy tab's panel (`compact` off) or the overview's compact cards (`compact` on) of one
// project; only the panel asks the controller to refresh, after its first frame.
QQuickItem* createProjectDeploymentPanel(QQuickItem* parent, DeploymentController* controller, QString projectPath,
                                         std::function<void()> onShowRun, bool compact = false);

} // namespace varnel::projects_app
