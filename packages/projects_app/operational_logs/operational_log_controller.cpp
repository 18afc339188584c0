/*
 * Selects a project's log connection, runs queries through it and keeps the batch on show. begin
 * opens a query: it closes the running reader, raises queryGeneration_ and hands out the number.
 * The coroutine then tests its lifetime guard and that number after suspending, and settle
 * publishes the outcome only while the number is current, so a newer selection, refresh, suspend
 * or dispose makes older work end without touching the state. viewGeneration_ also counts filter
 * changes and voids prepared exports. refresh queries the stored connection, while connect proves
 * a new one by reading before it saves.
 */
#include "projects_app/operational_logs/operational_log_controller.h"

#include "projects_app/operational_logs/operational_log_configuration_store.h"
#include "projects_app/operational_logs/operational_log_failure.h"

#include <QSet>

namespace varnel::projects_app {
namespace {

[[noreturn]] void failLogController(OperationalLogFailureKind kind) { throw OperationalLogFailure(kind); }

const QList<OperationalLogLevel> kAllLevels{OperationalLogLevel::error, OperationalLogLevel::warning, OperationalLogLevel::info,
                                            OperationalLogLevel::debug, OperationalLogLevel::unknown};

// Keeps the first of each level, so the caller's order survives; the export lists the levels in
// that order.
QList<OperationalLogLevel> distinctLevels(const QList<OperationalLogLevel>& levels)
{
    QList<OperationalLogLevel> kept;
    for (const OperationalLogLevel level : levels) {
        if (!kept.contains(level))
            kept.append(level);
    }
    return kept;
}

QSet<OperationalLogLevel> levelSet(const QList<OperationalLogLevel>& levels) { return QSet<OperationalLogLevel>(levels.begin(), levels.end()); }

} // namespace

OperationalLogController::OperationalLogController(RemoteProjectAccess access, Clock& clock, TimerSource& timers, QObject* parent)
    : QObject(parent), access_(std::move(access)), clock_(&clock), timers_(&timers), levels_(kAllLevels)
{
}

OperationalLogController::~OperationalLogController()
{
    // A running readWith shares the reader, so dropping reader_ alone would leave it open.
    if (reader_)
        reader_->close();
}

std::optional<OperationalLogConnection> OperationalLogController::connection() const
{
    if (!configuration_)
        return std::nullopt;
    const auto found = configuration_->connections().find(environment_);
    if (found == configuration_->connections().end())
        return std::nullopt;
    return found->second;
}

std::optional<ProjectEntry> OperationalLogController::selectedProject() const
{
    if (!projectPath_)
        return std::nullopt;
    for (const ProjectEntry& entry : access_.projects()) {
        if (entry.path == *projectPath_ && !entry.missing)
            return entry;
    }
    return std::nullopt;
}

const QList<OperationalLogEvent>& OperationalLogController::visibleEvents() const
{
    // The filtered list is built on demand and kept until setBatch, setLevels or setSearch resets
    // it; the returned reference lasts no longer than that.
    if (visible_)
        return *visible_;
    QList<OperationalLogEvent> shown;
    if (batch_) {
        const QString needle = search_.trimmed().toLower();
        for (const OperationalLogEvent& event : batch_->events) {
            if (!levels_.contains(event.level()))
                continue;
            // The line feeds keep a one-line needle from matching across two fields: source "api"
            // and message "error" give no hit for "ierr".
            if (!needle.isEmpty() && !(event.source() + u'\n' + event.message() + u'\n' + event.stream()).toLower().contains(needle))
                continue;
            shown.append(event);
        }
    }
    visible_ = std::move(shown);
    return *visible_;
}

quint64 OperationalLogController::invalidate()
{
    if (reader_) {
        reader_->close();
        reader_.reset();
    }
    // Both numbers rise together, because a new query is also a new view: an export prepared
    // before it lapses.
    ++viewGeneration_;
    return ++queryGeneration_;
}

bool OperationalLogController::current(quint64 generation) const { return !disposed_ && generation == queryGeneration_; }

quint64 OperationalLogController::begin()
{
    const quint64 generation = invalidate();
    // The old batch and message go before listeners are notified, so they do not see the former
    // results beside the new selection.
    setBatch(nullptr);
    message_.reset();
    loading_ = true;
    notify();
    return generation;
}

bool OperationalLogController::settle(quint64 generation, const std::exception_ptr& failure)
{
    // An overtaken run must leave loading_ and message_ alone; they belong to whatever replaced
    // it.
    if (!current(generation))
        return false;
    if (failure)
        message_ = operationalLogFailureMessage(failure);
    loading_ = false;
    notify();
    return true;
}

QCoro::Task<OperationalLogController::LoadedFile> OperationalLogController::loadFile(quint64 generation, QString path)
{
    const LifetimeGuard guard = lifetime_.guard();
    const OperationalLogConfigurationStore store(path);
    LoadedFile file{.revision = store.revision()};
    QCoro::Task<std::optional<OperationalLogConfiguration>> load = store.load();
    file.configuration = co_await std::move(load);
    guard.check();
    check(generation, path);
    // load compares revisions around its own read; this comparison ties that read to the revision
    // taken above, so that both members of the result describe the same bytes.
    if (store.revision() != file.revision)
        failLogController(OperationalLogFailureKind::changed);
    co_return file;
}

void OperationalLogController::check(quint64 generation, const QString& path) const
{
    // Besides the number, the path must still be the selected one and belong to a present project;
    // a project that is removed or goes missing during a query ends it as `cancelled`.
    if (!current(generation) || projectPath_ != path)
        failLogController(OperationalLogFailureKind::cancelled);
    for (const ProjectEntry& entry : access_.projects()) {
        if (entry.path == path && !entry.missing)
            return;
    }
    failLogController(OperationalLogFailureKind::cancelled);
}

QCoro::Task<void> OperationalLogController::requireAccess(quint64 generation, QString path, std::optional<QString> revision)
{
    const LifetimeGuard guard = lifetime_.guard();
    check(generation, path);
    if (!access_.remoteAllowed())
        failLogController(OperationalLogFailureKind::denied);
    QCoro::Task<void> trust = access_.checkTrust(path);
    co_await std::move(trust);
    if (!guard.alive())
        failLogController(OperationalLogFailureKind::cancelled);
    check(generation, path);
    // The permission can be withdrawn while the trust check is awaited, so it is asked again.
    if (!access_.remoteAllowed())
        failLogController(OperationalLogFailureKind::denied);
    // An empty revision skips the comparison, which refresh needs before it has read the file.
    if (revision && OperationalLogConfigurationStore(path).revision() != revision)
        failLogController(OperationalLogFailureKind::changed);
}

QCoro::Task<OperationalLogBatch> OperationalLogController::readWith(OperationalLogConnection connection, CloudWatchLogReader::Gate gate,
                                                                    OperationalLogQuery query)
{
    auto reader = std::make_shared<CloudWatchLogReader>(std::move(connection), access_.launcher, std::move(gate), OperationalLogEndpointDomains{},
                                                        *clock_, *timers_);
    // Published so that invalidate can close this reader while the read is pending.
    reader_ = reader;
    std::exception_ptr failure;
    std::optional<OperationalLogBatch> batch;
    try {
        QCoro::Task<OperationalLogBatch> read = reader->read(std::move(query));
        batch = co_await std::move(read);
    } catch (...) {
        failure = std::current_exception();
    }
    reader->close();
    // A newer query may have put its own reader here by now, and that one must stay.
    if (reader_ == reader)
        reader_.reset();
    if (failure)
        std::rethrow_exception(failure);
    co_return std::move(*batch);
}

OperationalLogQuery OperationalLogController::currentWindow() const
{
    // One reading of the clock serves both ends, so the window is exactly range_ long.
    const Timestamp now = clock_->now();
    return OperationalLogQuery(now - range_, now);
}

void OperationalLogController::setBatch(std::shared_ptr<const OperationalLogBatch> batch)
{
    batch_ = std::move(batch);
    visible_.reset();
}

void OperationalLogController::notify()
{
    if (!disposed_)
        emit changed();
}

QCoro::Task<void> OperationalLogController::initialize(QString workspaceRoot)
{
    if (disposed_ || initialized_)
        co_return;
    // Set before the first suspension, so a second call during the selection does nothing.
    initialized_ = true;
    std::optional<QString> pick;
    for (const ProjectEntry& entry : access_.projects()) {
        if (entry.missing)
            continue;
        // The workspace root wins wherever it stands: with present projects A and B and root B, A
        // is picked first and then replaced. Without a match the first present project stays.
        if (entry.path == workspaceRoot) {
            pick = entry.path;
            break;
        }
        if (!pick)
            pick = entry.path;
    }
    if (!pick) {
        notify();
        co_return;
    }
    QCoro::Task<void> select = selectProject(*pick);
    co_await std::move(select);
}

QCoro::Task<void> OperationalLogController::selectProject(QString path)
{
    if (disposed_)
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    projectPath_ = path;
    configuration_.reset();
    revision_.reset();
    const quint64 g = begin();
    std::exception_ptr failure;
    try {
        // Inside the try, so an unregistered path becomes a message and not an exception for the
        // caller.
        check(g, path);
        // Kept even when the file then fails to read: the dialog starts from it.
        revision_ = OperationalLogConfigurationStore(path).revision();
        QCoro::Task<LoadedFile> load = loadFile(g, path);
        LoadedFile file = co_await std::move(load);
        guard.check();
        revision_ = file.revision;
        configuration_ = std::move(file.configuration);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard.alive() || !settle(g, failure))
        co_return;
    // The connection just loaded is not queried directly: refresh reads the file again under a
    // generation and access check of its own.
    if (connection() && !message_) {
        QCoro::Task<void> query = refresh();
        co_await std::move(query);
    }
}

QCoro::Task<void> OperationalLogController::selectEnvironment(DeploymentEnvironment environment)
{
    if (disposed_ || environment == environment_)
        co_return;
    // Not begin, because without a connection no query follows and loading_ must not be raised. It
    // is lowered below, since the run cut off here can no longer settle.
    invalidate();
    environment_ = environment;
    setBatch(nullptr);
    message_.reset();
    loading_ = false;
    notify();
    if (connection()) {
        QCoro::Task<void> query = refresh();
        co_await std::move(query);
    }
}

QCoro::Task<void> OperationalLogController::setRange(Micros range)
{
    if (disposed_ || range == range_)
        co_return;
    // Thrown to the caller, whereas a failed query in the refresh below ends up in the message.
    if (!kRanges.contains(range))
        failLogController(OperationalLogFailureKind::invalid);
    range_ = range;
    QCoro::Task<void> query = refresh();
    co_await std::move(query);
}

void OperationalLogController::setLevels(QList<OperationalLogLevel> levels)
{
    if (disposed_)
        return;
    levels = distinctLevels(levels);
    if (levelSet(levels) == levelSet(levels_))
        return;
    // An empty list is accepted and hides every event.
    levels_ = std::move(levels);
    visible_.reset();
    // queryGeneration_ stays as it is, so a running query goes on while a prepared export lapses.
    ++viewGeneration_;
    notify();
}

void OperationalLogController::setSearch(QString text)
{
    if (disposed_ || text == search_)
        return;
    // Kept as typed: trimming and lower-casing happen while filtering, and the export records this
    // text.
    search_ = std::move(text);
    visible_.reset();
    ++viewGeneration_;
    notify();
}

QCoro::Task<void> OperationalLogController::refresh()
{
    if (disposed_ || !projectPath_)
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    const QString path = *projectPath_;
    const quint64 g = begin();
    std::exception_ptr failure;
    try {
        QCoro::Task<void> allowed = requireAccess(g, path);
        co_await std::move(allowed);
        guard.check();
        QCoro::Task<LoadedFile> load = loadFile(g, path);
        LoadedFile file = co_await std::move(load);
        guard.check();
        const std::optional<QString> r = file.revision;
        configuration_ = std::move(file.configuration);
        revision_ = r;
        if (const std::optional<OperationalLogConnection> chosen = connection()) {
            // The gate is pinned to the revision the connection was read with, so an edit of the
            // file during the query makes the next gate check fail as `changed`.
            CloudWatchLogReader::Gate gate = [this, guard, g, path, r]() -> QCoro::Task<void> {
                if (!guard.alive())
                    failLogController(OperationalLogFailureKind::cancelled);
                return requireAccess(g, path, r);
            };
            QCoro::Task<OperationalLogBatch> read = readWith(*chosen, std::move(gate), currentWindow());
            OperationalLogBatch batch = co_await std::move(read);
            guard.check();
            // The read can end some time after its last gate call, so access and revision are
            // asked once more before the events are shown.
            QCoro::Task<void> after = requireAccess(g, path, r);
            co_await std::move(after);
            guard.check();
            setBatch(std::make_shared<const OperationalLogBatch>(std::move(batch)));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (guard.alive())
        settle(g, failure);
}

QCoro::Task<void> OperationalLogController::connect(std::optional<QString> expectedRevision, QString path, DeploymentEnvironment environment,
                                                    OperationalLogConnection connection)
{
    // Refused before any member changes, so a load in progress keeps its selection.
    if (disposed_ || loading_)
        failLogController(OperationalLogFailureKind::cancelled);
    const LifetimeGuard guard = lifetime_.guard();
    projectPath_ = path;
    environment_ = environment;
    const quint64 g = begin();
    std::exception_ptr failure;
    try {
        check(g, path);
        if (!access_.remoteAllowed())
            failLogController(OperationalLogFailureKind::denied);
        QCoro::Task<void> trust = access_.ensureTrust(path);
        co_await std::move(trust);
        guard.check();
        QCoro::Task<void> allowed = requireAccess(g, path);
        co_await std::move(allowed);
        guard.check();
        const OperationalLogConfigurationStore store(path);
        // The dialog passes the revision its fields were loaded with; none means there was no
        // file, so one that has appeared since also fails as `changed`.
        if (store.revision() != expectedRevision)
            failLogController(OperationalLogFailureKind::changed);
        QCoro::Task<std::optional<OperationalLogConfiguration>> load = store.load();
        const std::optional<OperationalLogConfiguration> existing = co_await std::move(load);
        guard.check();
        QCoro::Task<void> stillAllowed = requireAccess(g, path);
        co_await std::move(stillAllowed);
        guard.check();
        std::map<DeploymentEnvironment, OperationalLogConnection> connections;
        if (existing)
            connections = existing->connections();
        // Replaces this environment's entry and keeps the others: a file holding one other
        // environment is saved with two.
        connections.insert_or_assign(environment, connection);
        const OperationalLogConfiguration next(std::move(connections));
        // Also the reader's gate: a connection is proven against the file the dialog read.
        const std::function<QCoro::Task<void>()> verify = [this, guard, g, path, expectedRevision]() -> QCoro::Task<void> {
            // A coroutine lambda finds its captures in the closure, so a copy of verify has to
            // live until its task ends; saveLogsNow holds one in its own frame.
            if (!guard.alive())
                failLogController(OperationalLogFailureKind::cancelled);
            QCoro::Task<void> allowedNow = requireAccess(g, path);
            co_await std::move(allowedNow);
            // Compared here and not through requireAccess, because an empty expectedRevision must
            // mean "still absent" and not "do not compare".
            if (OperationalLogConfigurationStore(path).revision() != expectedRevision)
                failLogController(OperationalLogFailureKind::changed);
        };
        QCoro::Task<OperationalLogBatch> read = readWith(connection, verify, currentWindow());
        OperationalLogBatch batch = co_await std::move(read);
        guard.check();
        // Comes after the batch has arrived, so a connection that cannot be read leaves the file
        // as it was. The queue awaits verify again in its turn, since other saves may have gone
        // first.
        QCoro::Task<void> save = store.save(next, verify, expectedRevision);
        co_await std::move(save);
        guard.check();
        // The file is written by now, but an overtaken run still must not replace the newer
        // selection's state.
        check(g, path);
        configuration_ = next;
        // The write gave the file new bytes, so expectedRevision no longer describes it and the
        // hash is taken afresh.
        revision_ = store.revision();
        setBatch(std::make_shared<const OperationalLogBatch>(std::move(batch)));
    } catch (...) {
        failure = std::current_exception();
    }
    if (guard.alive())
        settle(g, failure);
    // refresh leaves its failure in the message; here the caller gets it as well, so that the
    // dialog can stay open and show it.
    if (failure)
        std::rethrow_exception(failure);
}

std::optional<OperationalLogController::ExportProducer> OperationalLogController::prepareExport()
{
    const std::optional<ProjectEntry> project = selectedProject();
    if (disposed_ || loading_ || !batch_ || !project || !access_.remoteAllowed())
        return std::nullopt;
    QStringList levelNames;
    for (const OperationalLogLevel level : levels_)
        levelNames.append(enumName(level));
    // Batch, filters and visible events are captured now, so the document shows what was visible
    // at this call even when the producer runs later.
    const auto batch = batch_;
    const std::optional<QString> revision = revision_;
    const quint64 g = queryGeneration_;
    const quint64 view = viewGeneration_;
    const QList<OperationalLogEvent> visible = visibleEvents();
    const QString search = search_;
    const DeploymentEnvironment environment = environment_;
    const LifetimeGuard guard = lifetime_.guard();
    return [this, guard, batch, project = *project, revision, g, view, visible, levelNames, search,
            environment]() -> QCoro::Task<std::optional<QString>> {
        try {
            QCoro::Task<void> allowed = requireAccess(g, project.path, revision);
            co_await std::move(allowed);
        } catch (...) {
            co_return std::nullopt;
        }
        // requireAccess has covered the query generation, but a changed filter raises
        // viewGeneration_ alone, so that is compared here.
        if (!guard.alive() || viewGeneration_ != view || batch_ != batch || loading_)
            co_return std::nullopt;
        Json levels = Json::array();
        for (const QString& name : levelNames)
            levels.push_back(toStd(name));
        Json events = Json::array();
        for (const OperationalLogEvent& event : visible)
            events.push_back(event.toJson());
        Json document = Json::object();
        document["schema"] = 1;
        document["project"] = Json{{"name", toStd(project.name)}, {"path", toStd(project.path)}};
        document["environment"] = toStd(nameOf(environment));
        document["connection"] = batch->connection.toJson();
        document["awsCallerArn"] = toStd(batch->callerArn);
        document["query"] = batch->query.toJson();
        document["resultScope"] = "fetched CloudWatch events";
        document["hasMore"] = batch->hasMore;
        document["pagesFetched"] = batch->pagesFetched;
        document["levels"] = std::move(levels);
        document["search"] = toStd(search);
        document["events"] = std::move(events);
        co_return QString::fromStdString(document.dump(2));
    };
}

QCoro::Task<void> OperationalLogController::suspend()
{
    if (disposed_)
        co_return;
    // A connect or refresh under way ends as `cancelled` at its next check. It can no longer
    // settle, so loading_ is lowered here.
    invalidate();
    setBatch(nullptr);
    loading_ = false;
    notify();
}

void OperationalLogController::dispose()
{
    if (disposed_)
        return;
    // Set before invalidate, so that current refuses every number from here on, the newly raised
    // one included.
    disposed_ = true;
    invalidate();
}

} // namespace varnel::projects_app
