/*
 * Samples process usage on a timer and runs the checked removal of worktrees, both as coroutines
 * that share the monitor's members. Each refresh turns a process list into usage, CPU percentages
 * and capped histories, using the previous sample as its baseline. On the clean-up side, scan
 * fills the maps that eligible and canForce read, toggle and selectAll build the selection from
 * them, and removeSelected and forceRemove check a row again before acting. Flags keep operations
 * from overlapping, and after an await a lifetime guard is consulted before members are touched
 * again.
 */
#include "agent_team_app/resources/resource_monitor.h"

#include "base/failures.h"

#include <QCoreApplication>

#include <unistd.h>

namespace varnel::agent_team_app {

namespace {

// The changes that blocked a removal, when that is what `failure` is.
std::optional<WorktreeHasChanges> resourceBlockingChanges(std::exception_ptr failure)
{
    // An exception_ptr reveals its type only by being rethrown. It must not be null here, and the
    // callers test for that first.
    try {
        std::rethrow_exception(failure);
    } catch (const WorktreeHasChanges& changes) {
        return changes;
    } catch (...) {
        return std::nullopt;
    }
}

// A task cannot carry an exception_ptr as its value, so the failure travels in a struct.
struct ResourceOutcome {
    std::exception_ptr failure;
};

// Turns a thrown failure into a value, so that callers can go on awaiting afterwards; co_await is
// not allowed inside a catch handler. The action is taken by value, which keeps the callable in
// this coroutine's frame while it is suspended.
QCoro::Task<ResourceOutcome> resourceAttempt(ResourceAction action)
{
    ResourceOutcome outcome;
    try {
        co_await action();
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    co_return outcome;
}

void capResourceHistory(QList<double>& history)
{
    // The oldest values sit at the front: with a limit of 30, a list of 31 loses its first entry.
    if (history.size() > ResourceMonitor::historyLimit)
        history.remove(0, history.size() - ResourceMonitor::historyLimit);
}

// Returns a copy, because callers pass the temporary list from rowSource_() and keep using the row
// across awaits.
std::optional<ResourceWorkspace> resourceRowById(const QList<ResourceWorkspace>& rows, const QString& id)
{
    for (const ResourceWorkspace& row : rows)
        if (row.id == id)
            return row;
    return std::nullopt;
}

} // namespace

ResourceMonitor::Options ResourceMonitor::defaultOptions()
{
    Options options;
    options.ownPid = QCoreApplication::applicationPid();
    // sysconf gives -1 when it cannot tell; refresh then leaves the CPU of single processes
    // unknown, as it requires a positive count.
    options.cores = int(sysconf(_SC_NPROCESSORS_ONLN));
    options.clock = &SystemClock::instance();
    options.timers = &RealTimerSource::instance();
    return options;
}

ResourceMonitor::ResourceMonitor(std::unique_ptr<ResourceReader> reader, RowSource rowSource, Options options)
    : reader_(std::move(reader)), rowSource_(std::move(rowSource)), options_(options)
{
    // Null pointers are filled in here, so the rest of the class uses clock and timers without
    // testing them.
    if (!options_.clock)
        options_.clock = &SystemClock::instance();
    if (!options_.timers)
        options_.timers = &RealTimerSource::instance();
    startedAt_ = options_.clock->now();
}

ResourceMonitor::~ResourceMonitor()
{
    // dispose() stops the work and silences the signal; ending the lifetime is what tells
    // coroutines still suspended that they may no longer touch the members.
    dispose();
    lifetime_.end();
}

void ResourceMonitor::notify()
{
    if (!disposed_)
        emit changed();
}

std::optional<ResourceUsage> ResourceMonitor::usageOf(const QString& id) const
{
    for (const auto& [group, usage] : usage_)
        if (group == id)
            return usage;
    return std::nullopt;
}

void ResourceMonitor::start()
{
    if (timerRunning_ || disposed_)
        return;
    // tick sleeps before it samples, so the first sample is started here; otherwise the window
    // would wait a whole period for figures.
    detach(refresh(), QStringLiteral("resource sample"));
    detach(refreshCapacity(), QStringLiteral("resource capacity"));
    timerRunning_ = true;
    detach(tick(timerGeneration_.next()), QStringLiteral("resource timer"));
}

QCoro::Task<void> ResourceMonitor::tick(quint64 timerGeneration)
{
    const LifetimeGuard guard = lifetime_.guard();
    const std::chrono::milliseconds period = std::chrono::seconds(2);
    while (true) {
        co_await options_.timers->sleep(period);
        // The guard comes first because the other tests read members of a monitor that may be
        // gone. A pause and restart within one period leaves the old loop asleep with an outdated
        // generation, so it ends on waking and a single loop remains.
        if (!guard.alive() || disposed_ || !timerGeneration_.isCurrent(timerGeneration))
            co_return;
        // Not awaited: a tick while a sample is in flight finds `refreshing` set and does nothing.
        detach(refresh(), QStringLiteral("resource sample"));
    }
}

// Stops the timer and drops the baseline and histories, while usage_ keeps the last figures.
// Moving generation_ on makes a sample still in flight discard its result. With previousAt_ empty,
// the first sample after a restart has no elapsed time, so no percentage is averaged over the
// pause.
void ResourceMonitor::pause()
{
    if (disposed_)
        return;
    generation_.next();
    timerGeneration_.next();
    timerRunning_ = false;
    previous_.clear();
    previousAt_.reset();
    workspaceCpuHistory_.clear();
    cpuHistory_.clear();
    memoryHistory_.clear();
    notify();
}

void ResourceMonitor::dispose()
{
    if (disposed_)
        return;
    // Set before anything else, so that notify() is already silent and coroutines that wake later
    // see it.
    disposed_ = true;
    timerGeneration_.next();
    timerRunning_ = false;
    reader_->dispose();
    // A null receiver and slot disconnect every listener of changed.
    disconnect(this, &ResourceMonitor::changed, nullptr, nullptr);
}

QCoro::Task<void> ResourceMonitor::refresh()
{
    if (disposed_ || refreshing_)
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    // Remembered before the await, so that a pause during sampling can be noticed afterwards.
    const quint64 generation = generation_.current();
    refreshing_ = true;
    notify();
    std::exception_ptr failure;
    QList<ResourceProcess> sample;
    try {
        sample = co_await reader_->sample();
    } catch (...) {
        // Only stored for now: whether the monitor still exists and the sample is still wanted has
        // to be settled before error_ may be written.
        failure = std::current_exception();
    }
    if (!guard.alive())
        co_return;
    if (!disposed_ && generation_.isCurrent(generation)) {
        try {
            if (failure)
                std::rethrow_exception(failure);
            const Timestamp now = options_.clock->now();
            QHash<qint64, QString> roots;
            roots.insert(options_.ownPid, QStringLiteral("application"));
            // Only running rows with a known process id become roots; the others get no entry of
            // their own in this map.
            for (const ResourceWorkspace& row : rowSource_())
                if (row.isRunning() && row.processId)
                    roots.insert(*row.processId, row.id);
            // Zero marks the first sample, for which no CPU rate can be worked out.
            const double elapsed =
                previousAt_ ? std::chrono::duration<double>(now - *previousAt_).count() : 0.0;
            ResourceUsageList usage = attributeResources(options_.cores, sample, roots, previous_, elapsed);
            // Both this index and attributeResources need the old sample, so previous_ may be
            // replaced only after them.
            const QHash<qint64, ResourceProcess> before = indexByPid(previous_);
            QHash<qint64, std::optional<double>> processCpu;
            for (const auto& [id, group] : usage)
                for (const ResourceProcess& process : group.processes) {
                    const std::optional<double> used = cpuSecondsSince(process, before);
                    // The share is of the whole machine: 1 CPU second used within 2 seconds on 8
                    // cores gives 1 / 2 / 8 * 100 = 6.25. Without a usable baseline the value
                    // stays empty, not zero.
                    processCpu.insert(process.pid, used && elapsed > 0 && options_.cores > 0
                                                       ? std::optional<double>(*used / elapsed / options_.cores * 100)
                                                       : std::nullopt);
                }
            // State is replaced only from here on, so a failure in the row source or the
            // attribution leaves the earlier figures and baseline in place.
            usage_ = usage;
            processCpu_ = processCpu;
            previous_ = sample;
            previousAt_ = now;
            QSet<QString> present;
            std::optional<double> totalCpu;
            double totalMemory = 0;
            for (const auto& [id, group] : usage_) {
                present.insert(id);
                totalMemory += double(group.rssBytes);
                // An unknown CPU adds no point, so the CPU histories can be shorter than the
                // memory history, which grows with each successful sample.
                if (group.cpuPercent) {
                    workspaceCpuHistory_[id].append(*group.cpuPercent);
                    totalCpu = totalCpu.value_or(0) + *group.cpuPercent;
                }
            }
            // Groups absent from this sample lose their history. erase returns the next iterator,
            // so only the other branch advances.
            for (auto it = workspaceCpuHistory_.begin(); it != workspaceCpuHistory_.end();) {
                if (present.contains(it.key())) {
                    capResourceHistory(it.value());
                    ++it;
                } else {
                    it = workspaceCpuHistory_.erase(it);
                }
            }
            if (totalCpu)
                cpuHistory_.append(*totalCpu);
            memoryHistory_.append(totalMemory);
            capResourceHistory(cpuHistory_);
            capResourceHistory(memoryHistory_);
            error_.reset();
            sampledAt_ = QDateTime::currentDateTime();
        } catch (...) {
            error_ = currentExceptionText(std::current_exception());
        }
    }
    // Cleared even when the result was discarded or failed; if it stayed set, no later refresh
    // would start.
    refreshing_ = false;
    notify();
}

QCoro::Task<void> ResourceMonitor::refreshCapacity()
{
    if (disposed_ || capacityLoading_)
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    capacityLoading_ = true;
    ResourceCapacity capacity;
    bool read = false;
    try {
        capacity = co_await reader_->capacity();
        read = true;
    } catch (...) {
    }
    if (!guard.alive())
        co_return;
    // A failed read keeps the previous capacity, yet capacityChecked_ still becomes true: it says
    // that an attempt has finished, not that it succeeded.
    if (read && !disposed_)
        capacity_ = capacity;
    capacityChecked_ = true;
    capacityLoading_ = false;
    notify();
}

QCoro::Task<void> ResourceMonitor::scan(bool includeDisk)
{
    if (disposed_ || scanning_ || removing_)
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    scanning_ = true;
    scanDone_ = 0;
    // The scan works on this snapshot, so rows that appear meanwhile are not covered and remain
    // ineligible until another scan.
    const QList<ResourceWorkspace> rows = rowSource_();
    scanTotal_ = int(rows.size());
    // Emptying scanned_ makes every row ineligible at once; each can be selected again only after
    // its own check in this scan.
    scanned_.clear();
    checkFailures_.clear();
    blockedChanges_.clear();
    selected_.clear();
    notify();
    QHash<QString, qint64> measured;
    for (const ResourceWorkspace& row : rows) {
        if (disposed_)
            break;
        if (includeDisk) {
            std::exception_ptr sizeFailure;
            // Rows sharing a path are measured once and reuse the number. A failure is not
            // remembered, so the next row with that path tries again.
            if (!measured.contains(row.path)) {
                try {
                    qint64 bytes = 0;
                    bytes = co_await reader_->diskBytes(row.path);
                    measured.insert(row.path, bytes);
                } catch (...) {
                    sizeFailure = std::current_exception();
                }
                if (!guard.alive())
                    co_return;
            }
            if (sizeFailure) {
                sizes_.remove(row.id);
                sizeErrors_.insert(row.id, currentExceptionText(sizeFailure));
            } else {
                sizes_.insert(row.id, measured.value(row.path));
                sizeErrors_.remove(row.id);
            }
        }
        std::exception_ptr refusal;
        // A running row or one without a check is refused with a fixed text and no awaiting; only
        // the rest run their check, where any exception counts as a refusal.
        if (row.isRunning())
            refusal = std::make_exception_ptr(StateError(QStringLiteral("실행 중인 작업")));
        else if (!row.check)
            refusal = std::make_exception_ptr(StateError(QStringLiteral("등록된 프로젝트 · 삭제 대상 아님")));
        else {
            const ResourceAction check = row.check;
            ResourceOutcome checkOutcome;
            checkOutcome = co_await resourceAttempt(check);
            refusal = checkOutcome.failure;
            if (!guard.alive())
                co_return;
        }
        if (refusal) {
            checkFailures_.insert(row.id, currentExceptionText(refusal));
            // Only a refusal caused by changes in the worktree is recorded here as well, and
            // canForce depends on that entry.
            if (const std::optional<WorktreeHasChanges> changes = resourceBlockingChanges(refusal))
                blockedChanges_.insert(row.id, *changes);
        }
        // Refused rows are marked too: scanned_ means the check has finished, and eligible also
        // demands that no failure was recorded.
        scanned_.insert(row.id);
        ++scanDone_;
        notify();
    }
    scanning_ = false;
    if (includeDisk)
        detach(refreshCapacity(), QStringLiteral("resource capacity"));
    notify();
}

bool ResourceMonitor::eligible(const ResourceWorkspace& row) const
{
    return !row.isRunning() && row.remove && scanned_.contains(row.id) && !checkFailures_.contains(row.id);
}

bool ResourceMonitor::canForce(const ResourceWorkspace& row) const
{
    // An id enters blockedChanges_ only together with a check failure, so a row is never both
    // eligible and open to force.
    return !row.isRunning() && row.forceRemove && blockedChanges_.contains(row.id);
}

void ResourceMonitor::toggle(const ResourceWorkspace& row)
{
    if (removing_ || !eligible(row))
        return;
    // removeOne reports whether the id was there; if not, it goes to the end, which keeps the list
    // in selection order.
    if (!selected_.removeOne(row.id))
        selected_.append(row.id);
    notify();
}

void ResourceMonitor::selectAll(const QList<ResourceWorkspace>& rows)
{
    if (removing_)
        return;
    QList<QString> ids;
    for (const ResourceWorkspace& row : rows)
        if (eligible(row) && !ids.contains(row.id))
            ids.append(row.id);
    if (!ids.isEmpty()) {
        // Works as a switch: with A and B eligible and only A selected, the first call adds B and
        // the next one drops both. Selected ids outside the given rows are left alone.
        const bool all = std::all_of(ids.begin(), ids.end(), [this](const QString& id) { return selected_.contains(id); });
        for (const QString& id : std::as_const(ids)) {
            if (all)
                selected_.removeAll(id);
            else if (!selected_.contains(id))
                selected_.append(id);
        }
    }
    notify();
}

void ResourceMonitor::forget(const QString& id)
{
    selected_.removeAll(id);
    sizes_.remove(id);
    // Should the id turn up again, it has to be scanned anew before it becomes eligible. Notifying
    // is left to the callers.
    scanned_.remove(id);
    checkFailures_.remove(id);
    blockedChanges_.remove(id);
}

QCoro::Task<void> ResourceMonitor::removeSelected()
{
    if (disposed_ || removing_ || scanning_)
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    removing_ = true;
    removalFailures_.clear();
    notify();
    // A copy, because the loop takes ids out of selected_ as it goes.
    const QList<QString> ids = selected_;
    for (const QString& id : ids) {
        if (disposed_)
            break;
        // Looked up afresh for each id, since rows may have changed or vanished during the awaits
        // for earlier ones. A vanished row is simply deselected, without a failure.
        const std::optional<ResourceWorkspace> row = resourceRowById(rowSource_(), id);
        if (!row) {
            selected_.removeAll(id);
            notify();
            continue;
        }
        std::exception_ptr failure;
        // The selection was made earlier, so the conditions for removal are tested again on the
        // current row.
        if (row->isRunning() || !row->remove || !scanned_.contains(id) || checkFailures_.contains(id))
            failure = std::make_exception_ptr(StateError(QStringLiteral("실행 상태가 변경되어 정리할 수 없습니다.")));
        else {
            // The folder may have changed since the scan: it is checked again right before removal.
            const ResourceAction check = row->check ? row->check : ResourceAction([]() -> QCoro::Task<void> { co_return; });
            ResourceOutcome checkOutcome;
            checkOutcome = co_await resourceAttempt(check);
            failure = checkOutcome.failure;
            if (!guard.alive())
                co_return;
            if (!failure) {
                const ResourceAction remove = row->remove;
                ResourceOutcome removeOutcome;
                removeOutcome = co_await resourceAttempt(remove);
                failure = removeOutcome.failure;
                if (!guard.alive())
                    co_return;
            }
        }
        if (failure) {
            const QString text = currentExceptionText(failure);
            removalFailures_.insert(id, text);
            // Recording the text as a check failure too makes the row ineligible until another
            // scan. The old blocking changes are dropped first, so force is offered only if this
            // latest failure was caused by changes. The loop then carries on with the next id.
            checkFailures_.insert(id, text);
            blockedChanges_.remove(id);
            if (const std::optional<WorktreeHasChanges> changes = resourceBlockingChanges(failure))
                blockedChanges_.insert(id, *changes);
            selected_.removeAll(id);
        } else {
            forget(id);
        }
        notify();
    }
    removing_ = false;
    detach(refreshCapacity(), QStringLiteral("resource capacity"));
    notify();
}

QCoro::Task<void> ResourceMonitor::forceRemove(QString id)
{
    // Unlike removeSelected, which returns quietly when busy, this throws, so the caller learns
    // that nothing was done.
    if (disposed_ || removing_ || scanning_)
        throw StateError(QStringLiteral("다른 정리가 진행 중입니다. 잠시 후 다시 시도해 주세요."));
    const LifetimeGuard guard = lifetime_.guard();
    removing_ = true;
    notify();
    std::exception_ptr failure;
    const std::optional<ResourceWorkspace> row = resourceRowById(rowSource_(), id);
    if (row && canForce(*row) && row->check) {
        const ResourceAction check = row->check;
        ResourceOutcome checkOutcome;
        checkOutcome = co_await resourceAttempt(check);
        failure = checkOutcome.failure;
        guard.check();
        // Changes in the worktree are just what force overrides, so that refusal is dropped. Any
        // other failure of the check still prevents the removal.
        if (failure && resourceBlockingChanges(failure))
            failure = nullptr;
        if (!failure) {
            const ResourceAction forced = row->forceRemove;
            ResourceOutcome forcedOutcome;
            forcedOutcome = co_await resourceAttempt(forced);
            failure = forcedOutcome.failure;
            guard.check();
            if (!failure) {
                forget(id);
                removalFailures_.remove(id);
            }
        }
    } else {
        failure = std::make_exception_ptr(StateError(QStringLiteral("작업 상태가 변경되어 강제로 정리할 수 없습니다.")));
    }
    // The flag is cleared and listeners are told before the failure is rethrown; otherwise a
    // failed attempt would block later scans and removals.
    removing_ = false;
    detach(refreshCapacity(), QStringLiteral("resource capacity"));
    notify();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace varnel::agent_team_app
