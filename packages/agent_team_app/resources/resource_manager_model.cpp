/*
 * Turns the monitor's readings and the window's own filter state into the values QML shows, and
 * turns presses into calls on the monitor or on a row's actions. rebuild() caches the groups and
 * cards and then emits changed(), on which QML reads the other properties afresh from the monitor.
 * Actions that need an answer run as coroutines: they check the state, await a hook, and check
 * again that the model lives and the window is open before acting. The monitor is only watched, so
 * each path allows for its absence.
 */
#include "agent_team_app/resources/resource_manager_model.h"

#include "agent_team_app/pages/force_worktree_dialog_model.h"
#include "agent_team_app/resources/resource_manager_dialogs.h"
#include "agent_team_app/resources/resource_overview_cards.h"
#include "base/async.h"
#include "base/failures.h"

#include <QGuiApplication>

namespace varnel::agent_team_app {

namespace {

// The application has no entry among the rows; this key finds its usage in the monitor and its
// open state in expanded_.
const QString applicationId = QStringLiteral("application");

QVariantList historyOf(const QList<double>& values)
{
    QVariantList list;
    for (double value : values)
        list.append(value);
    return list;
}

QVariantMap cardEntry(const ResourceMetricCard& card)
{
    // A history needs two points to make a line, so showsHistory is false for zero or one. The
    // fraction is held in 0 to 1: 1.3 becomes 1, and a missing one becomes 0.
    return {{QStringLiteral("title"), card.title},
            {QStringLiteral("value"), card.value},
            {QStringLiteral("subtitle"), card.subtitle},
            {QStringLiteral("history"), historyOf(card.history)},
            {QStringLiteral("showsHistory"), card.history.size() >= 2},
            {QStringLiteral("fraction"), std::clamp(card.fraction.value_or(0.0), 0.0, 1.0)},
            {QStringLiteral("colour"), card.colour}};
}

} // namespace

bool resourceApplicationShown(Qt::ApplicationState state, std::optional<QWindow::Visibility> window)
{
    if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended)
        return false;
    // Without a window only the application's state decides.
    return !window || (*window != QWindow::Minimized && *window != QWindow::Hidden);
}

ResourceManagerModel::ResourceManagerModel(ResourceMonitor* monitor, QObject* parent) : QObject(parent), monitor_(monitor)
{
    if (monitor_)
        connect(monitor_, &ResourceMonitor::changed, this, &ResourceManagerModel::rebuild);
    // Fills the lists at once, so the first reading does not have to wait for a change in the
    // monitor.
    rebuild();
}

ResourceManagerModel::~ResourceManagerModel() = default;

void ResourceManagerModel::followLifecycle(QWindow* window)
{
    window_ = window;
    // Reads both states anew on either signal, so the order in which application and window report
    // does not matter.
    const auto apply = [this] {
        applyShown(resourceApplicationShown(QGuiApplication::applicationState(),
                                            window_ ? std::optional(window_->visibility()) : std::nullopt));
    };
    // Each call of followLifecycle() adds connections and drops no earlier ones.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, apply);
    if (window)
        connect(window, &QWindow::visibilityChanged, this, apply);
    // The signals report changes only, so the present state is applied by hand; this is what first
    // starts or pauses the monitor.
    apply();
}

void ResourceManagerModel::applyShown(bool shown)
{
    // shown_ is empty before the first call, so that call gets through whichever value it brings;
    // later repeats of the same value are dropped. Without this, a change from inactive to active
    // would start a running monitor again.
    if (closed_ || !monitor_ || shown_ == shown)
        return;
    shown_ = shown;
    if (shown)
        monitor_->start();
    else
        monitor_->pause();
}

void ResourceManagerModel::markClosed()
{
    closed_ = true;
    // Only the lifecycle connections end here; the one to the monitor stays, so rebuild() can
    // still run.
    disconnect(qGuiApp, nullptr, this, nullptr);
    if (window_)
        disconnect(window_, nullptr, this, nullptr);
}

QString ResourceManagerModel::title() const
{
    return filter_.cleanupMode ? QStringLiteral("워크스페이스 정리") : QStringLiteral("리소스 관리자");
}

QString ResourceManagerModel::scanLabel() const
{
    if (monitor_ && monitor_->scanning())
        return QStringLiteral("검사 ") + QString::number(monitor_->scanDone()) + QLatin1Char('/') + QString::number(monitor_->scanTotal());
    return QStringLiteral("디스크 스캔 · 상태 검사");
}

bool ResourceManagerModel::scanEnabled() const { return monitor_ && !monitor_->scanning() && !monitor_->removing(); }

QString ResourceManagerModel::note() const
{
    if (filter_.cleanupMode)
        return QStringLiteral("등록된 프로젝트와 실행 중인 작업은 보호됩니다. 폴더 크기는 스캔할 때 측정합니다.");
    return QStringLiteral("CPU: 전체 ") + QString::number(monitor_ ? monitor_->cores() : 0)
           + QStringLiteral("코어 기준 · RSS: 실제 메모리 · 2초마다 갱신 · 앱과 하위 프로세스");
}

QString ResourceManagerModel::sampleError() const
{
    // The clean-up view leaves the error out, since it concerns the process readings.
    if (filter_.cleanupMode || !monitor_ || !monitor_->error())
        return {};
    return QStringLiteral("갱신 실패 · 이전 측정값: ") + *monitor_->error();
}

QString ResourceManagerModel::sortKey() const
{
    return filter_.sortKey == ResourceSortKey::cpu ? QStringLiteral("cpu") : QStringLiteral("memory");
}

QString ResourceManagerModel::sampledText() const
{
    if (!monitor_ || !monitor_->sampledAt())
        return {};
    return resourceSampledText(monitor_->sampledAt()->time());
}

QString ResourceManagerModel::selectedText() const
{
    // Counts the monitor's whole selection, including rows that the search or filter hides at the
    // moment.
    return QString::number(monitor_ ? monitor_->selected().size() : 0) + QStringLiteral("개 선택");
}

bool ResourceManagerModel::showApplicationRow() const
{
    return monitor_ && resourceShowsApplicationRow(filter_, monitor_->usage());
}

QVariantMap ResourceManagerModel::applicationRow() const
{
    // Without a usage both CPU and memory are shown as unknown, not as zero.
    const std::optional<ResourceUsage> usage = monitor_ ? monitor_->usageOf(applicationId) : std::nullopt;
    return {{QStringLiteral("expanded"), expanded_.contains(applicationId)},
            {QStringLiteral("cpu"), resourceCpuText(usage ? usage->cpuPercent : std::nullopt)},
            {QStringLiteral("memory"), usage ? resourceBytes(usage->rssBytes) : QStringLiteral("—")},
            {QStringLiteral("processes"), processEntries(usage)}};
}

QString ResourceManagerModel::deleteLabel() const
{
    if (removing())
        return QStringLiteral("정리 중…");
    return QStringLiteral("선택 항목 삭제 (") + QString::number(monitor_ ? monitor_->selected().size() : 0) + QLatin1Char(')');
}

bool ResourceManagerModel::deleteEnabled() const
{
    // A scan blocks deletion as well as a removal does, so a press cannot act on checks that are
    // still running.
    return monitor_ && !monitor_->selected().isEmpty() && !monitor_->scanning() && !monitor_->removing();
}

void ResourceManagerModel::setWideScreen(bool wide)
{
    if (wideScreen_ == wide)
        return;
    wideScreen_ = wide;
    rebuild();
}

QList<ResourceWorkspace> ResourceManagerModel::visibleRows() const
{
    if (!monitor_)
        return {};
    // The lambda holds a bare monitor pointer, which is enough because the readings are used up
    // within this call.
    ResourceRowReadings readings{monitor_->sizes(), monitor_->usage(),
                                 [monitor = monitor_.data()](const ResourceWorkspace& row) { return monitor->eligible(row); }};
    return visibleResourceRows(monitor_->rows(), filter_, readings);
}

std::optional<ResourceWorkspace> ResourceManagerModel::rowOf(const QString& id) const
{
    if (!monitor_)
        return std::nullopt;
    // Returns a copy, so a caller can keep the row across a wait even if the monitor replaces its
    // list.
    for (const ResourceWorkspace& row : monitor_->rows())
        if (row.id == id)
            return row;
    return std::nullopt;
}

QVariantList ResourceManagerModel::processEntries(const std::optional<ResourceUsage>& usage) const
{
    QVariantList entries;
    if (!usage || !monitor_)
        return entries;
    for (const ResourceProcess& process : usage->processes)
        entries.append(QVariantMap{
            {QStringLiteral("text"), QStringLiteral("PID ") + QString::number(process.pid) + QStringLiteral(" · ") + resourceBaseName(process.command)},
            {QStringLiteral("cpu"), resourceCpuText(monitor_->processCpu().value(process.pid))},
            {QStringLiteral("memory"), resourceBytes(process.rssBytes)}});
    return entries;
}

QVariantMap ResourceManagerModel::rowEntry(const ResourceWorkspace& row) const
{
    // Requires a live monitor; rebuild(), the one caller, tests for it first.
    const ResourceMonitor& monitor = *monitor_;
    const std::optional<ResourceUsage> usage = monitor.usageOf(row.id);
    const bool eligible = monitor.eligible(row);
    const bool removingNow = monitor.removing();
    const auto sizeError = monitor.sizeErrors().constFind(row.id);
    // Looked up with constFind so that a size not yet measured stays apart from a measured zero.
    const auto size = monitor.sizes().constFind(row.id);
    // A row's own detail takes the place of the folder name in the subtitle. The waiting text has
    // three cases: empty when there is a usage, "waiting to be measured" for a running row without
    // one, and "no running process" for the rest.
    QVariantMap entry{
        {QStringLiteral("id"), row.id},
        {QStringLiteral("label"), row.label},
        {QStringLiteral("subtitle"), row.kindLabel + QStringLiteral(" · ") + row.detail.value_or(resourceBaseName(row.path))},
        {QStringLiteral("running"), row.isRunning()},
        {QStringLiteral("path"), row.path},
        {QStringLiteral("size"), resourceBytes(size == monitor.sizes().cend() ? std::nullopt : std::optional<qint64>(*size))},
        {QStringLiteral("showSparkline"), wideScreen_},
        {QStringLiteral("history"), historyOf(monitor.workspaceCpuHistory().value(row.id))},
        {QStringLiteral("cpu"), resourceCpuText(usage ? usage->cpuPercent : std::nullopt)},
        {QStringLiteral("memory"), usage ? resourceBytes(usage->rssBytes) : QStringLiteral("—")},
        {QStringLiteral("canOpen"), bool(row.open)},
        {QStringLiteral("openEnabled"), !removingNow},
        {QStringLiteral("canStop"), bool(row.stop)},
        {QStringLiteral("stopEnabled"), !stopping_.contains(row.id)},
        {QStringLiteral("checked"), monitor.selected().contains(row.id)},
        {QStringLiteral("checkEnabled"), eligible && !removingNow},
        {QStringLiteral("checkTooltip"), eligible ? QStringLiteral("정리할 워크트리 선택") : QStringLiteral("검사 통과 항목만 선택할 수 있습니다")},
        {QStringLiteral("status"), resourceCleanupStatus(row.id, monitor.removalFailures(), monitor.checkFailures(), monitor.scanned().contains(row.id))},
        {QStringLiteral("eligible"), eligible},
        {QStringLiteral("showForce"), monitor.canForce(row)},
        {QStringLiteral("forceEnabled"), !removingNow && !monitor.scanning()},
        {QStringLiteral("sizeError"), sizeError == monitor.sizeErrors().cend() ? QString() : QStringLiteral("크기 측정 실패: ") + *sizeError},
        {QStringLiteral("expanded"), expanded_.contains(row.id)},
        {QStringLiteral("waiting"), usage ? QString() : row.isRunning() ? QStringLiteral("프로세스 측정 대기") : QStringLiteral("실행 중인 프로세스 없음")},
        {QStringLiteral("processes"), processEntries(usage)},
    };
    return entry;
}

void ResourceManagerModel::rebuild()
{
    // Cleared before the monitor is tested, so a monitor that is gone or disposed leaves empty
    // lists and not the last rows.
    groups_.clear();
    cards_.clear();
    if (monitor_ && !monitor_->isDisposed()) {
        // Grouping starts from the filtered rows, so a group's usage text covers only the rows
        // shown in it.
        for (const ResourceRowGroup& group : groupResourceRows(visibleRows())) {
            QVariantList rows;
            for (const ResourceWorkspace& row : group.rows)
                rows.append(rowEntry(row));
            groups_.append(QVariantMap{{QStringLiteral("groupPath"), group.groupPath},
                                       {QStringLiteral("name"), resourceBaseName(group.groupPath)},
                                       {QStringLiteral("usage"), resourceGroupUsage(group.rows, monitor_->usage())},
                                       {QStringLiteral("rows"), rows}});
        }
        for (const ResourceMetricCard& card : resourceOverviewCards(ResourceOverviewInputs::of(*monitor_), filter_.cleanupMode))
            cards_.append(cardEntry(card));
    }
    // Sent even when the lists came out the same, because the other properties share this signal.
    emit changed();
}

void ResourceManagerModel::showProcesses()
{
    // The view cannot be switched during a removal.
    if (removing() || !filter_.cleanupMode)
        return;
    filter_.cleanupMode = false;
    rebuild();
}

void ResourceManagerModel::showCleanup()
{
    if (removing() || filter_.cleanupMode)
        return;
    filter_.cleanupMode = true;
    rebuild();
    // The first visit only runs the removal checks; sizes wait for the scan button.
    if (monitor_ && monitor_->scanned().isEmpty())
        detach(monitor_->scan(false), QStringLiteral("resource checks"));
}

void ResourceManagerModel::scanDisks()
{
    // scanEnabled() is false without a monitor, which makes the dereference below valid.
    if (scanEnabled())
        detach(monitor_->scan(true), QStringLiteral("resource scan"));
}

void ResourceManagerModel::setQuery(const QString& query)
{
    if (filter_.query == query)
        return;
    filter_.query = query;
    rebuild();
}

void ResourceManagerModel::setSortKey(const QString& key)
{
    // Any text other than "cpu" sorts by memory.
    filter_.sortKey = key == QLatin1String("cpu") ? ResourceSortKey::cpu : ResourceSortKey::memory;
    rebuild();
}

void ResourceManagerModel::toggleEligibleOnly()
{
    filter_.eligibleOnly = !filter_.eligibleOnly;
    rebuild();
}

void ResourceManagerModel::toggleSortBySize()
{
    filter_.sortBySize = !filter_.sortBySize;
    rebuild();
}

void ResourceManagerModel::selectVisible()
{
    // Passes on just the rows that the present search and filter let through.
    if (monitor_ && !removing())
        monitor_->selectAll(visibleRows());
}

void ResourceManagerModel::toggleRow(const QString& id)
{
    // A row is found only while the monitor lives, so monitor_ needs no test of its own.
    if (const std::optional<ResourceWorkspace> row = rowOf(id))
        monitor_->toggle(*row);
}

void ResourceManagerModel::toggleExpanded(const QString& id)
{
    // remove() returns true when the id was present, so a second press closes the list again. Ids
    // stay in the set when their row leaves the list.
    if (!expanded_.remove(id))
        expanded_.insert(id);
    rebuild();
}

void ResourceManagerModel::stop(const QString& id) { detach(stopRow(id), QStringLiteral("stopping a resource row")); }

QCoro::Task<void> ResourceManagerModel::stopRow(QString id)
{
    // The copy lives in the coroutine frame and keeps the stop function alive through both waits.
    // An id already in stopping_ is refused, so a press during a running stop starts nothing.
    const std::optional<ResourceWorkspace> row = rowOf(id);
    if (!row || !row->stop || !confirm_ || stopping_.contains(id))
        co_return;
    const QPointer<ResourceManagerModel> self(this);
    const bool confirmed = co_await confirm_(resourceStopQuestion(*row));
    // self comes first: if the model has gone, closed_ must not be read.
    if (!self || closed_ || !confirmed)
        co_return;
    // From here busy() is true and close() does nothing until the id is taken out again.
    stopping_.insert(id);
    rebuild();
    std::exception_ptr failure;
    try {
        co_await row->stop();
        // Samples at once, so the ended processes need not wait for the next regular reading. A
        // throw from stop() skips this, and a throw from refresh() is reported as a stop failure
        // too.
        if (self && monitor_)
            co_await monitor_->refresh();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || closed_)
        co_return;
    // A later success leaves this text in place; only another failure replaces it.
    if (failure)
        stopError_ = currentExceptionText(failure);
    // Reached after success and failure alike, so a failed stop can be tried again.
    stopping_.remove(id);
    rebuild();
}

void ResourceManagerModel::open(const QString& id)
{
    const std::optional<ResourceWorkspace> row = rowOf(id);
    // Not during a removal, because opening also asks the window to close.
    if (!row || !row->open || removing())
        return;
    // The window goes first, so the folder opens in the main window and not behind the dialog.
    if (!closed_)
        emit closeRequested();
    detach(row->open(), QStringLiteral("opening a resource row"));
}

void ResourceManagerModel::force(const QString& id) { detach(forceRow(id), QStringLiteral("forcing a clean-up")); }

QCoro::Task<void> ResourceManagerModel::forceRow(QString id)
{
    const std::optional<ResourceWorkspace> row = rowOf(id);
    // Forcing is offered only for a row whose blocked changes the monitor has recorded. This test
    // also makes the constFind() result below valid to dereference.
    if (!row || !showForce_ || !monitor_ || !monitor_->blockedChanges().contains(id))
        co_return;
    // The dialog may still be open when the monitor goes; its action then throws, and does not
    // touch a dead object.
    const QPointer<ResourceMonitor> monitor(monitor_);
    // The dialog's view takes the model over once shown.
    auto* dialog = new ForceWorktreeDialogModel(row->label, row->path, monitor_->blockedChanges().constFind(id)->lines(),
                                                [monitor, id]() -> QCoro::Task<void> {
                                                    if (!monitor)
                                                        throw StateError(ResourceReader::closedMessage());
                                                    co_await monitor->forceRemove(id);
                                                },
                                                this);
    co_await showForce_(dialog);
}

void ResourceManagerModel::deleteSelected() { detach(deleteRows(), QStringLiteral("deleting resource rows")); }

QCoro::Task<void> ResourceManagerModel::deleteRows()
{
    // deleteEnabled() covers a missing monitor, an empty selection and a running scan or removal.
    if (!deleteEnabled() || !confirm_)
        co_return;
    QList<ResourceWorkspace> rows;
    // Walks all the monitor's rows and not the visible ones, so the question also covers selected
    // rows that a filter hides.
    for (const ResourceWorkspace& row : monitor_->rows())
        if (monitor_->selected().contains(row.id))
            rows.append(row);
    const QPointer<ResourceManagerModel> self(this);
    const bool confirmed = co_await confirm_(resourceDeletionQuestion(rows));
    // The monitor is tested again because it can go while the question is open.
    if (!self || closed_ || !confirmed || !monitor_)
        co_return;
    co_await monitor_->removeSelected();
}

void ResourceManagerModel::refresh()
{
    if (!monitor_)
        return;
    // Started as two separate tasks, so neither reading waits for the other or is lost when the
    // other fails.
    detach(monitor_->refresh(), QStringLiteral("resource sample"));
    detach(monitor_->refreshCapacity(), QStringLiteral("resource capacity"));
}

void ResourceManagerModel::close()
{
    // Only asks the view to close; closed_ is set later, by markClosed().
    if (closeEnabled() && !closed_)
        emit closeRequested();
}

QSizeF ResourceManagerModel::windowSize(const QSizeF& screen) const { return resourceWindowSize(screen); }

} // namespace varnel::agent_team_app
