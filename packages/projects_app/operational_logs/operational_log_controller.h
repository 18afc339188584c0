#pragma once
// The state behind the operational-logs page and its connection dialog: the selected project and
// environment, the window and the filters, the connection file as last loaded, one reader per
// query and the last batch. Every step that reaches the cloud passes the online permission and the
// repository's trust before and after each wait; every asynchronous step carries the query
// generation, so work that a newer step overtook never changes the state.
#include "base/clock.h"
#include "base/lifetime.h"
#include "projects_app/deployment/remote_project_access.h"
#include "projects_app/operational_logs/cloud_watch_log_reader.h"
#include "projects_app/operational_logs/operational_log_configuration.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::projects_app {

class OperationalLogController : public QObject {
    Q_OBJECT

public:
    // Runs the export when the person has chosen where it goes: the document's text, or none when
    // anything changed meanwhile.
    using ExportProducer = std::function<QCoro::Task<std::optional<QString>>()>;

    static inline const QList<Micros> kRanges{std::chrono::minutes(15), std::chrono::hours(1), std::chrono::hours(24), std::chrono::days(7)};

    explicit OperationalLogController(RemoteProjectAccess access, Clock& clock = SystemClock::instance(),
                                      TimerSource& timers = RealTimerSource::instance(), QObject* parent = nullptr);
    ~OperationalLogController() override;

    const RemoteProjectAccess& access() const { return access_; }
    const std::optional<QString>& projectPath() const { return projectPath_; }
    DeploymentEnvironment environment() const { return environment_; }
    Micros range() const { return range_; }
    // In the order they were given.
    const QList<OperationalLogLevel>& levels() const { return levels_; }
    const QString& search() const { return search_; }
    const std::optional<OperationalLogConfiguration>& configuration() const { return configuration_; }
    const std::optional<QString>& revision() const { return revision_; }
    const std::shared_ptr<const OperationalLogBatch>& batch() const { return batch_; }
    const std::optional<QString>& message() const { return message_; }
    bool initialized() const { return initialized_; }
    bool loading() const { return loading_; }
    bool disposed() const { return disposed_; }

    // The configuration's connection for the environment.
    std::optional<OperationalLogConnection> connection() const;
    // The registry's entry of the selected path, unless it is missing.
    std::optional<ProjectEntry> selectedProject() const;
    // The batch's events that pass the level filter and the search; computed once per change.
    const QList<OperationalLogEvent>& visibleEvents() const;

    // Once: selects `workspaceRoot` when it is a present project, else the first present one.
    QCoro::Task<void> initialize(QString workspaceRoot);
    QCoro::Task<void> selectProject(QString path);
    QCoro::Task<void> selectEnvironment(DeploymentEnvironment environment);
    // One of kRanges; any other fails `invalid` and changes nothing.
    QCoro::Task<void> setRange(Micros range);
    // Filters again; nothing is fetched.
    void setLevels(QList<OperationalLogLevel> levels);
    void setSearch(QString text);
    // Failures end in message(); nothing escapes.
    QCoro::Task<void> refresh();
    // Reads logs with `connection` first and saves it only then, and only while the file still has
    // `expectedRevision`. Records the failure's text and fails with it.
    QCoro::Task<void> connect(std::optional<QString> expectedRevision, QString path, DeploymentEnvironment environment,
                              OperationalLogConnection connection);
    // None when there is nothing to export now.
    std::optional<ExportProducer> prepareExport();
    QCoro::Task<void> suspend();
    void dispose();

signals:
    void changed();

private:
    // Closes the running reader; the new query generation.
    quint64 invalidate();
    bool current(quint64 generation) const;
    // Invalidates, drops the batch and the message and notifies as loading.
    quint64 begin();
    // While `generation` is current: records the failure's text, ends loading and notifies.
    bool settle(quint64 generation, const std::exception_ptr& failure);
    // The configuration file with the revision it had, which must not change during the read.
    struct LoadedFile {
        std::optional<QString> revision;
        std::optional<OperationalLogConfiguration> configuration;
    };
    QCoro::Task<LoadedFile> loadFile(quint64 generation, QString path);
    void check(quint64 generation, const QString& path) const;
    QCoro::Task<void> requireAccess(quint64 generation, QString path, std::optional<QString> revision = std::nullopt);
    // Reads `query` with `connection` through a reader held until it ends, closed in every case.
    QCoro::Task<OperationalLogBatch> readWith(OperationalLogConnection connection, CloudWatchLogReader::Gate gate, OperationalLogQuery query);
    OperationalLogQuery currentWindow() const;
    void setBatch(std::shared_ptr<const OperationalLogBatch> batch);
    void notify();

    RemoteProjectAccess access_;
    Clock* clock_;
    TimerSource* timers_;
    std::optional<QString> projectPath_;
    DeploymentEnvironment environment_ = DeploymentEnvironment::production;
    Micros range_ = std::chrono::hours(1);
    QList<OperationalLogLevel> levels_;
    QString search_;
    std::optional<OperationalLogConfiguration> configuration_;
    std::optional<QString> revision_;
    std::shared_ptr<const OperationalLogBatch> batch_;
    std::optional<QString> message_;
    bool initialized_ = false;
    bool loading_ = false;
    bool disposed_ = false;
    quint64 queryGeneration_ = 0;
    quint64 viewGeneration_ = 0;
    std::shared_ptr<CloudWatchLogReader> reader_;
    mutable std::optional<QList<OperationalLogEvent>> visible_;
    Lifetime lifetime_{QStringLiteral("the operational log controller")};
};

} // namespace varnel::projects_app
