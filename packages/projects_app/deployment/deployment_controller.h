#pragma once
// The one observable object behind every deployment screen: a snapshot per registered project,
// preparing a deployment with every check done up front, starting it and observing the selected run
// every 10 seconds until it is verified, resuming requests an earlier instance left unresolved, and
// writing a project's connection. Remote work passes the access gate before and after every await;
// `stopObserving` abandons all of it at once by starting a new generation, so late results of an
// older one are dropped and only the current one arms the observe timer.
#include "base/async.h"
#include "base/clock.h"
#include "base/lifetime.h"
#include "projects_app/deployment/deployment_configuration.h"
#include "projects_app/deployment/deployment_intent.h"
#include "projects_app/deployment/deployment_observation.h"
#include "projects_app/deployment/deployment_project_backend.h"
#include "projects_app/deployment/project_deployment_snapshot.h"
#include "projects_app/deployment/remote_project_access.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace varnel::projects_app {

// A validated request waiting for the person's confirmation.
struct PreparedDeployment {
    ProjectEntry project;
    DeploymentConfiguration configuration;
    DeploymentVersion version;
    DeploymentIntent intent;
    // None on a first deployment.
    std::optional<DeploymentReleaseObservation> release;
    QStringList changes;
    // The intent's creation time.
    Timestamp preparedAt;
};

// The request whose run is observed.
struct SelectedDeployment {
    QString path;
    DeploymentIntent intent;
    DeploymentVersion version;
    // Who started it here; none when opened from the history or the journal.
    std::optional<QString> actor;
    // None while the run is not found yet.
    std::optional<qint64> runId;
    std::optional<DeploymentObservation> observation;
    std::optional<QString> message;
};

// The program takes the defaults; tests replace time and what the backends reach.
struct DeploymentControllerOptions {
    const Clock* clock = nullptr;
    TimerSource* timers = nullptr;
    std::chrono::milliseconds observeInterval{10000};
    DeploymentBackendOptions backends;
};

class DeploymentController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool working READ working NOTIFY changed)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString message READ messageText NOTIFY changed)

public:
    static constexpr std::chrono::seconds kPreparationLimit{300};
    static constexpr std::chrono::seconds kReleaseFreshness{30};

    DeploymentController(std::function<QString()> actorName, RemoteProjectAccess access, DeploymentControllerOptions options = {});
    ~DeploymentController() override;

    bool working() const { return working_; }
    bool refreshing() const { return refreshing_; }
    bool busy() const { return working_ || refreshing_; }
    const std::optional<QString>& message() const { return message_; }
    QString messageText() const { return message_.value_or(QString()); }
    const std::optional<SelectedDeployment>& selected() const { return selected_; }
    const std::optional<PreparedDeployment>& prepared() const { return prepared_; }
    // The dialogs drop a preparation they were cancelled with; this does not notify.
    void clearPrepared() { prepared_.reset(); }
    QList<ProjectDeploymentSnapshot> snapshots() const { return snapshots_; }
    std::optional<ProjectDeploymentSnapshot> forProject(const QString& path) const;
    bool disposed() const { return disposed_; }
    // Whether the one-shot observe timer waits to refresh.
    bool observeTimerArmed() const { return timerArmed_; }

    // Returns at once while working or once disposed; otherwise joins the pass in flight or starts one.
    QCoro::Task<void> refresh();
    struct PrepareOptions {
        bool automaticRollback = true;
        bool firstDeployment = false;
        DeploymentOperation operation = DeploymentOperation::deploy;
        std::optional<QString> sourceArtifactDigest;
    };
    QCoro::Task<PreparedDeployment> prepare(DeploymentEnvironment environment, QString note, QString path, DeploymentVersion version,
                                            PrepareOptions options);
    QCoro::Task<PreparedDeployment> prepare(DeploymentEnvironment environment, QString note, QString path, DeploymentVersion version)
    {
        return prepare(environment, std::move(note), std::move(path), std::move(version), PrepareOptions{});
    }
    // Completes after the first observation of the started run.
    QCoro::Task<void> start(PreparedDeployment prepared);
    QCoro::Task<void> connect(QString path, DeploymentConfiguration configuration);
    QCoro::Task<void> openHistory(QString path, DeploymentHistoryRecord record);
    QCoro::Task<void> resume(QString path, PendingDeployment pending);
    QCoro::Task<void> cancelSelected();
    void showOverview();
    QByteArray exportHistory() const;
    // The way out for a request whose dispatch never reached the service: once the run check's
    // window has passed, a request still pending without a run is searched once more and, when no
    // run carries its title, rejected.
    QCoro::Task<void> closePending(QString path, PendingDeployment pending);
    QCoro::Task<void> stopObserving();
    void dispose();

    // The callbacks the screens read: whether online work is allowed now, and the scope's projects.
    bool remoteAllowed() const;
    QList<ProjectEntry> projects() const { return access_.projects(); }

signals:
    void changed();

private:
    bool allowed(const QString& path) const;
    QCoro::Task<void> gate(QString path);
    std::shared_ptr<DeploymentProjectBackend> backendFor(const QString& path, const DeploymentConfiguration& configuration);
    static QCoro::Task<void> backendAccess(DeploymentController* self, LifetimeGuard guard, quint64 built, QString path);
    void checkGeneration(quint64 generation) const;
    bool fresh(const std::optional<DeploymentReleaseObservation>& release, Timestamp now) const;
    // The loaded configuration when it has the intent's connection, else one of that connection alone.
    static DeploymentConfiguration configurationFor(const std::optional<DeploymentConfiguration>& loaded, const DeploymentIntent& intent);
    QCoro::Task<void> refreshPass();
    QCoro::Task<void> refreshProject(ProjectEntry project, quint64 generation, bool& ended);
    void schedule();
    void cancelTimer();
    QCoro::Task<void> observeAfter(quint64 token);
    QCoro::Task<void> observeSelected(std::shared_ptr<DeploymentProjectBackend> backend);
    void select(SelectedDeployment selection);
    QCoro::Task<void> verifyRollback(std::shared_ptr<DeploymentProjectBackend> backend, DeploymentConfiguration configuration, QString sourceSha,
                                     QString sourceArtifactDigest);
    // Sets `working` and notifies; the returned generation is the operation's.
    quint64 beginWork();
    void endWork(quint64 generation);
    // Runs `work` with `working` set and the timer held; failures pass on once `working` is cleared.
    QCoro::Task<void> asWork(std::function<QCoro::Task<void>(quint64 generation)> work);
    // Selects, observes once, notifies and arms the timer for the operation's generation.
    QCoro::Task<void> observeChosen(SelectedDeployment selection, std::shared_ptr<DeploymentProjectBackend> backend, quint64 generation);
    QCoro::Task<void> dispatchPrepared(const PreparedDeployment& prepared, quint64 generation);
    // The page shows a start's failure after the confirmation has closed.
    void keepStartFailure(const std::exception_ptr& failure, const PreparedDeployment& prepared, quint64 generation);
    void refuseWhileBusy() const;
    ProjectDeploymentSnapshot* snapshotOf(const QString& path);

    std::function<QString()> actorName_;
    RemoteProjectAccess access_;
    const Clock& clock_;
    TimerSource& timers_;
    std::chrono::milliseconds observeInterval_;
    DeploymentBackendOptions backendOptions_;

    bool working_ = false;
    bool refreshing_ = false;
    bool disposed_ = false;
    std::optional<QString> message_;
    std::optional<SelectedDeployment> selected_;
    // Counts replacements of `selected_`, so an observation knows whether its selection still holds.
    quint64 selectedSerial_ = 0;
    std::optional<PreparedDeployment> prepared_;
    QList<ProjectDeploymentSnapshot> snapshots_;
    std::map<QString, std::shared_ptr<DeploymentProjectBackend>> backends_;
    std::shared_ptr<SharedOperation<void>> pass_;
    quint64 timerToken_ = 0;
    bool timerArmed_ = false;
    quint64 generation_ = 0;
    Lifetime lifetime_{QStringLiteral("the deployment controller")};
};

} // namespace varnel::projects_app
