/*
 * Loads and saves a project's log connection file, guarding both with a hash of the file's bytes.
 * checkedLogsFile vets the path, logsRevisionAt turns the file into that hash, and load takes the
 * hash before and after its read so that text and revision belong together. save puts saveLogsNow
 * on the project's SerialQueue; when its turn comes it verifies, compares the hash and hands the
 * write to HumanEditWriter. Callers pass the revision they last saw, and a mismatch ends in
 * `changed` instead of an overwrite.
 */
#include "projects_app/operational_logs/operational_log_configuration_store.h"

#include "base/async.h"
#include "base/posix_file.h"
#include "core/domain/content_hash.h"
#include "projects_app/operational_logs/operational_log_failure.h"
#include "workspace/gate/workspace_mutation_lane.h"
#include "workspace/human_edit/human_edit_writer.h"

#include <QDir>
#include <QHash>
#include <memory>

namespace varnel::projects_app {
namespace {


[[noreturn]] void failLogStore(OperationalLogFailureKind kind) { throw OperationalLogFailure(kind); }

QString logsFilePath() { return QString::fromLatin1(kOperationalLogsPath); }

// Walks `.varnel`, `editor` and the file without following links and answers the file's status.
posix::FileStatus checkedLogsFile(const QString& root)
{
    // The root itself may be reached through a link, so it is followed here; the entries below it
    // are not.
    if (posix::statFollow(root).type != posix::EntryType::directory)
        failLogStore(OperationalLogFailureKind::invalid);
    QString path = root;
    const QStringList entries = logsFilePath().split(u'/');
    for (qsizetype i = 0; i < entries.size(); ++i) {
        path += u'/' + entries[i];
        const posix::FileStatus status = posix::statNoFollow(path);
        // The first absent entry ends the walk: without `.varnel` there is no file either, and
        // logsRevisionAt reads this status as no revision.
        if (!status.exists())
            return status;
        if (status.type == posix::EntryType::link || status.type == posix::EntryType::other)
            failLogStore(OperationalLogFailureKind::invalid);
        if (i == entries.size() - 1)
            return status;
        if (status.type != posix::EntryType::directory)
            failLogStore(OperationalLogFailureKind::invalid);
    }
    return {};
}

// The tail of each project's save chain, by canonical folder; an entry lives while saves wait.
QHash<QString, std::shared_ptr<SerialQueue>>& logSaveChains()
{
    static QHash<QString, std::shared_ptr<SerialQueue>> chains;
    return chains;
}

std::optional<QString> logsRevisionAt(const QString& root)
{
    const posix::FileStatus status = checkedLogsFile(root);
    if (status.type != posix::EntryType::file)
        return std::nullopt;
    // Checked on the status first, so that an oversize file is not read into memory; exactly 32768
    // bytes still pass.
    if (status.size > kMaxOperationalLogsBytes)
        failLogStore(OperationalLogFailureKind::invalid);
    const QByteArray bytes = posix::readRegularFile(root + u'/' + logsFilePath());
    // The file can grow between the status and the read, so the bytes in hand are measured again.
    if (bytes.size() > kMaxOperationalLogsBytes)
        failLogStore(OperationalLogFailureKind::invalid);
    return core::contentHashOf(bytes);
}

QCoro::Task<void> saveLogsNow(QString root, OperationalLogConfiguration configuration, std::function<QCoro::Task<void>()> verify,
                          std::optional<QString> expectedRevision)
{
    // Awaited before the comparison, because verify can suspend and a revision taken earlier could
    // be stale by then.
    co_await verify();
    const std::optional<QString> present = logsRevisionAt(root);
    // Two empty optionals are equal, so a first save passes with no file and no expected revision,
    // while a file that has appeared meanwhile fails.
    if (present != expectedRevision)
        failLogStore(OperationalLogFailureKind::changed);
    // The revision compared travels with the write, so that the writer compares again inside the
    // root's mutation lane: an edit landing between this comparison and the rename is kept.
    workspace::HumanEditWriter writer(root);
    const core::HumanWriteResult result = co_await writer.write(logsFilePath(), dumpJson(configuration.toJson()), present);
    if (std::holds_alternative<core::HumanWriteApplied>(result))
        co_return;
    if (std::get<core::HumanWriteFailed>(result).refusal == core::HumanWriteRefusal::changedOnDisk)
        failLogStore(OperationalLogFailureKind::changed);
    failLogStore(OperationalLogFailureKind::storage);
}

} // namespace

OperationalLogConfigurationStore::OperationalLogConfigurationStore(QString projectRoot)
    : root_(QDir::cleanPath(QDir(projectRoot).absolutePath()))
{
}

std::optional<QString> OperationalLogConfigurationStore::revision() const { return logsRevisionAt(root_); }

QCoro::Task<std::optional<OperationalLogConfiguration>> OperationalLogConfigurationStore::load() const
{
    // The store may be a temporary: nothing after the first suspension reads `this`.
    const QString root = root_;
    const std::optional<QString> before = logsRevisionAt(root);
    if (!before)
        co_return std::nullopt;
    workspace::HumanEditWriter writer(root);
    const core::DocumentReadResult read = co_await writer.read(logsFilePath());
    const auto* document = std::get_if<core::DocumentRead>(&read);
    // The writer reads the text separately from the hashing, so the hash must be the same on both
    // sides of that read; a file deleted in between also ends here.
    if (!document || logsRevisionAt(root) != before)
        failLogStore(OperationalLogFailureKind::changed);
    try {
        co_return OperationalLogConfiguration::fromJson(parseJson(document->text.toUtf8(), logsFilePath()));
    } catch (const OperationalLogFailure&) {
        // Passed on as it is, so that the failure keeps its own kind; the handler below turns
        // parser errors into `invalid`.
        throw;
    } catch (const std::exception&) {
        failLogStore(OperationalLogFailureKind::invalid);
    }
}

QCoro::Task<void> OperationalLogConfigurationStore::save(OperationalLogConfiguration configuration, std::function<QCoro::Task<void>()> verify,
                                                         std::optional<QString> expectedRevision) const
{
    const QString root = root_;
    const QString key = workspace::WorkspaceMutationLane::canonical(root);
    std::shared_ptr<SerialQueue>& slot = logSaveChains()[key];
    if (!slot)
        slot = std::make_shared<SerialQueue>(QStringLiteral("the log connection saves"));
    // The slot is a reference into the hash, which an insertion or removal by another save can
    // invalidate while this one waits, so the queue is held by a share of its own.
    const std::shared_ptr<SerialQueue> chain = slot;
    std::exception_ptr failure;
    // Named first: GCC 12 mishandles temporaries inside a co_await expression.
    std::function<QCoro::Task<void>()> step = [root, configuration, verify, expectedRevision]() {
        return saveLogsNow(root, configuration, verify, expectedRevision);
    };
    QCoro::Task<void> queued = chain->run<void>(std::move(step));
    try {
        co_await std::move(queued);
    } catch (...) {
        // Held back so that a failed save also clears its chain entry before the caller hears of
        // it.
        failure = std::current_exception();
    }
    // The last save of a chain takes its entry away.
    if (chain->isIdle() && logSaveChains().value(key) == chain)
        logSaveChains().remove(key);
    if (failure)
        std::rethrow_exception(failure);
}

bool OperationalLogConfigurationStore::savesPending(const QString& projectRoot)
{
    return logSaveChains().contains(workspace::WorkspaceMutationLane::canonical(projectRoot));
}

} // namespace varnel::projects_app
