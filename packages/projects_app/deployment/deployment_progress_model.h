#pragma once
// The progress view's model: what the controller's selected deployment shows, recomputed at every
// change of the controller, and its actions (cancel, roll back, open the app or the run's page,
// deploy again), each through the action wrapper.
#include "base/clock.h"
#include "projects_app/deployment/deployment_action_host.h"
#include "projects_app/deployment/deployment_progress_display.h"

#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace varnel::projects_app {

// Opens an address in the browser; false when the launch was refused.
using DeploymentUrlOpener = std::function<bool(const QUrl&)>;

class DeploymentProgressModel : public DeploymentActionHost {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString appLine READ appLine NOTIFY changed)
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    Q_PROPERTY(QVariantMap badge READ badge NOTIFY changed)
    Q_PROPERTY(QString actions READ actions NOTIFY changed)
    Q_PROPERTY(bool cancelEnabled READ cancelEnabled NOTIFY changed)
    Q_PROPERTY(QString rollbackText READ rollbackText NOTIFY changed)
    Q_PROPERTY(bool rollbackEnabled READ rollbackEnabled NOTIFY changed)
    Q_PROPERTY(bool retryEnabled READ retryEnabled NOTIFY changed)
    Q_PROPERTY(QString alertTitle READ alertTitle NOTIFY changed)
    Q_PROPERTY(QString versionLine READ versionLine NOTIFY changed)
    Q_PROPERTY(QVariantList steps READ steps NOTIFY changed)
    Q_PROPERTY(QVariantMap outcome READ outcome NOTIFY changed)
    Q_PROPERTY(QVariantList metadata READ metadata NOTIFY changed)
    Q_PROPERTY(QVariantList trace READ trace NOTIFY changed)
    Q_PROPERTY(QString observedLine READ observedLine NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)

public:
    explicit DeploymentProgressModel(QObject* parent = nullptr);

    void setController(DeploymentController* controller);
    void setClock(const Clock* clock);
    void setOpener(DeploymentUrlOpener opener) { opener_ = std::move(opener); }
    // Where the production confirmation opens.
    void setContext(QQuickItem* context) { context_ = context; }

    bool shown() const { return view_.has_value(); }
    const std::optional<DeploymentProgress>& view() const { return view_; }
    QString appLine() const { return view_ ? view_->appLine : QString(); }
    QString headline() const { return view_ ? view_->headline : QString(); }
    QVariantMap badge() const;
    // "cancel", "rollback" or "retry".
    QString actions() const;
    bool cancelEnabled() const { return view_ && view_->cancelEnabled; }
    QString rollbackText() const { return view_ ? view_->rollbackText : QString(); }
    bool rollbackEnabled() const { return view_ && view_->rollbackEnabled; }
    bool retryEnabled() const { return view_ && view_->retryEnabled; }
    // The action error, else the selection's message, else empty.
    QString alertTitle() const;
    QString versionLine() const { return view_ ? view_->versionLine : QString(); }
    QVariantList steps() const;
    // Empty without an outcome alert; else {tone, title, message}.
    QVariantMap outcome() const;
    QVariantList metadata() const;
    QVariantList trace() const;
    QString observedLine() const { return view_ ? view_->observedLine : QString(); }
    bool busy() const { return controller_ && controller_->busy(); }

    Q_INVOKABLE void cancel();
    Q_INVOKABLE void rollback() { repeat(true); }
    Q_INVOKABLE void retry() { repeat(false); }
    Q_INVOKABLE void openApp();
    Q_INVOKABLE void openLogs();
    Q_INVOKABLE void showOverview();
    Q_INVOKABLE void refresh();
    // A production request opens the confirmation; other environments start at once.
    QCoro::Task<void> repeating(bool rollback);

signals:
    void changed();

private:
    void recompute();
    void repeat(bool rollback);
    QCoro::Task<void> open(QUrl address);

    QPointer<DeploymentController> controller_;
    QPointer<QQuickItem> context_;
    const Clock* clock_ = &SystemClock::instance();
    DeploymentUrlOpener opener_;
    std::optional<DeploymentProgress> view_;
    QMetaObject::Connection watching_;
};

// Kit enumeration values, so that views pass them on unchanged.
int kitBadgeTone(const DeploymentBadge& badge);
QVariantMap badgeEntry(const DeploymentBadge& badge);

} // namespace varnel::projects_app
