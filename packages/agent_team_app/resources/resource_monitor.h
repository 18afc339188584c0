/*
 * Declares an observable model with two halves, sampling and clean-up, which share the reader, the
 * row source and one argument-free signal. start() and pause() may alternate, while dispose() is
 * final. Clean-up has an order: scan() must have passed a row before toggle() or selectAll()
 * accepts it for removeSelected(), and forceRemove() needs changes recorded by a scan or a failed
 * removal. Most getters return references to live members, so listeners read them again after each
 * changed().
 */
#pragma once
// The resource manager's state: periodic samples of what every workspace costs, the machine's
// capacity, and the clean-up of agent worktrees (disk scan, removal checks, selection, removal and
// forced removal). One monitor lives for one opening of the window; everything runs on the UI loop.

#include "agent_team_app/resources/resource_reader.h"
#include "agent_team_app/resources/resource_usage.h"
#include "agent_team_app/resources/resource_workspace.h"
#include "agent_team_app/run_engine/worktree_has_changes.h"
#include "base/async.h"
#include "base/clock.h"
#include "base/lifetime.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <functional>
#include <memory>

namespace varnel::agent_team_app {

class ResourceMonitor : public QObject {
    Q_OBJECT

public:
    using RowSource = std::function<QList<ResourceWorkspace>()>;
    struct Options {
        // Process that refresh() uses as the root of the "application" group.
        qint64 ownPid = 0;
        int cores = 0;
        // Neither pointer is owned, so both objects must outlive the monitor. Null selects the
        // system clock or the real timers.
        Clock* clock = nullptr;
        TimerSource* timers = nullptr;
    };
    // The program's own pid, the online logical processors, the system clock and timers.
    static Options defaultOptions();

    ResourceMonitor(std::unique_ptr<ResourceReader> reader, RowSource rowSource, Options options = defaultOptions());
    ~ResourceMonitor() override;

    // Asks the source on each call, so two calls may return different rows.
    QList<ResourceWorkspace> rows() const { return rowSource_(); }
    ResourceReader& reader() { return *reader_; }
    int cores() const { return options_.cores; }

    void start();
    void pause();
    QCoro::Task<void> refresh();
    QCoro::Task<void> refreshCapacity();
    void dispose();

    // Clean-up.
    QCoro::Task<void> scan(bool includeDisk = true);
    bool eligible(const ResourceWorkspace& row) const;
    bool canForce(const ResourceWorkspace& row) const;
    void toggle(const ResourceWorkspace& row);
    void selectAll(const QList<ResourceWorkspace>& rows);
    QCoro::Task<void> removeSelected();
    // Takes the id by value, so it stays valid in the coroutine's frame while the removal is
    // suspended. Failures reach the awaiting caller as exceptions and are not put into
    // removalFailures().
    QCoro::Task<void> forceRemove(QString id);

    // Sampling state.
    const ResourceUsageList& usage() const { return usage_; }
    std::optional<ResourceUsage> usageOf(const QString& id) const;
    // Percent of the whole machine by process id; empty where no earlier sample allows a rate.
    const QHash<qint64, std::optional<double>>& processCpu() const { return processCpu_; }
    const QList<double>& cpuHistory() const { return cpuHistory_; }
    const QList<double>& memoryHistory() const { return memoryHistory_; }
    const QHash<QString, QList<double>>& workspaceCpuHistory() const { return workspaceCpuHistory_; }
    const ResourceCapacity& capacity() const { return capacity_; }
    bool capacityChecked() const { return capacityChecked_; }
    bool capacityLoading() const { return capacityLoading_; }
    const std::optional<QDateTime>& sampledAt() const { return sampledAt_; }
    const std::optional<QString>& error() const { return error_; }
    bool refreshing() const { return refreshing_; }
    // Tells whether the periodic timer is on; refreshing() tells whether a sample is being taken
    // right now.
    bool isRunning() const { return timerRunning_; }
    quint64 generation() const { return generation_.current(); }
    bool isDisposed() const { return disposed_; }

    // Clean-up state.
    const QHash<QString, qint64>& sizes() const { return sizes_; }
    const QHash<QString, QString>& sizeErrors() const { return sizeErrors_; }
    const QSet<QString>& scanned() const { return scanned_; }
    const QHash<QString, QString>& checkFailures() const { return checkFailures_; }
    const QHash<QString, WorktreeHasChanges>& blockedChanges() const { return blockedChanges_; }
    const QHash<QString, QString>& removalFailures() const { return removalFailures_; }
    // In selection order.
    const QList<QString>& selected() const { return selected_; }
    bool scanning() const { return scanning_; }
    bool removing() const { return removing_; }
    int scanDone() const { return scanDone_; }
    int scanTotal() const { return scanTotal_; }

    // With a sample every 2 seconds, 30 points cover about one minute.
    static constexpr int historyLimit = 30;

signals:
    void changed();

private:
    void notify();
    QCoro::Task<void> tick(quint64 timerGeneration);
    void forget(const QString& id);

    std::unique_ptr<ResourceReader> reader_;
    RowSource rowSource_;
    Options options_;
    Timestamp startedAt_;
    // Set together with previous_ and cleared together with it; a time without its sample would
    // give wrong rates.
    std::optional<Timestamp> previousAt_;
    QList<ResourceProcess> previous_;
    ResourceUsageList usage_;
    QHash<qint64, std::optional<double>> processCpu_;
    QList<double> cpuHistory_, memoryHistory_;
    QHash<QString, QList<double>> workspaceCpuHistory_;
    ResourceCapacity capacity_;
    bool capacityChecked_ = false, capacityLoading_ = false;
    std::optional<QDateTime> sampledAt_;
    std::optional<QString> error_;
    bool refreshing_ = false;
    bool timerRunning_ = false;
    // Moved on by start, pause and dispose, so that an older tick loop ends when it wakes.
    Generation timerGeneration_;
    // Moved on by pause alone, so that a sample begun before it is discarded.
    Generation generation_;
    bool disposed_ = false;

    QHash<QString, qint64> sizes_;
    QHash<QString, QString> sizeErrors_;
    QSet<QString> scanned_;
    // Texts from the last scan and from failed removals; an entry makes its row ineligible.
    QHash<QString, QString> checkFailures_;
    QHash<QString, WorktreeHasChanges> blockedChanges_;
    QHash<QString, QString> removalFailures_;
    QList<QString> selected_;
    // While either is set, scan and removeSelected return at once and forceRemove throws, so the
    // maps above have one such writer at a time.
    bool scanning_ = false, removing_ = false;
    int scanDone_ = 0, scanTotal_ = 0;

    // Coroutines take guards from this to learn, after an await, whether the monitor still exists.
    Lifetime lifetime_{QStringLiteral("the resource monitor")};
};

} // namespace varnel::agent_team_app
