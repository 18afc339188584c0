/*
 * Files each snapshot record in its task's chain and in the chain of each path it concerns, and
 * reads those chains back. `chainPathsOf` decides which path chains a record belongs to, and the
 * appends, `appendMissing` and `isFullyRecorded` all depend on it, so they agree on where a record
 * must be. Appends share `tails_`, while reads go to the files each time. The chains of one record
 * are written one after another, so an interruption can leave it in some of them; `appendMissing`
 * fills in the rest.
 */
#include "workspace/history/snapshot_chain_store.h"

#include "base/failures.h"
#include "base/posix_file.h"
#include "workspace/history/chain_file.h"

#include <QSet>
#include <algorithm>

namespace varnel::workspace {

namespace posix = varnel::posix;
using varnel::FormatError;
using varnel::Json;

namespace {

bool holds(const QList<SnapshotRecord>& records, const QString& snapshotId)
{
    return std::any_of(records.begin(), records.end(), [&](const SnapshotRecord& r) { return r.snapshotId == snapshotId; });
}

// A per-path chain begins with its header, which is never a record. A first line that decodes to an
// object holding `snapshot_id` is a record whose header was lost, and is kept.
bool isHeaderLine(const QByteArray& text)
{
    // Parsing is told not to throw. A first line that is not valid JSON gives a discarded value,
    // which is no object, so it passes as a header and is skipped.
    const Json value = Json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    return !(value.is_object() && value.contains("snapshot_id"));
}

QList<SnapshotRecord> readChainFile(const QString& file, bool perPath)
{
    // A chain that was never written reads as empty, not as an error.
    if (!posix::statFollow(file).exists())
        return {};
    const QByteArray content = posix::readFile(file);
    QList<SnapshotRecord> records;
    for (const detail::ChainLine& line : detail::chainLinesOf(content)) {
        if (perPath && line.number == 1 && isHeaderLine(line.text))
            continue;
        if (line.text.trimmed().isEmpty())
            continue;
        // Gives errors a position such as `file:3`. A damaged line makes the whole read throw,
        // unlike a torn last line, which `chainLinesOf` has already left out.
        const QString where = file + QLatin1Char(':') + QString::number(line.number);
        const Json value = varnel::parseJson(line.text, where);
        if (!value.is_object())
            throw FormatError::at(where, QStringLiteral("레코드가 객체가 아니다"));
        records.append(SnapshotRecord::fromJson(value, where));
    }
    return records;
}

} // namespace

QList<QString> SnapshotChainStore::chainPathsOf(const SnapshotRecord& record) const
{
    QList<QString> paths{record.path};
    // A record with a previous path, such as a move from a.txt to b.txt, goes into both chains.
    // When both paths have the same key they share one file, and a second append would file the
    // record there twice.
    if (record.prev && normalizer_.keyOf(*record.prev) != normalizer_.keyOf(record.path))
        paths.append(*record.prev);
    return paths;
}

QByteArray SnapshotChainStore::headerLineOf(const QString& path) const
{
    Json header = Json::object();
    // The chain file is found through a key, so the header keeps the path as given, its normalized
    // form and whether case was folded. It is passed on each append but written only when the file
    // is empty.
    header["path"] = varnel::toStd(path);
    header["normalized"] = varnel::toStd(normalizer_.normalize(path));
    header["folded"] = normalizer_.foldsCase();
    return varnel::dumpJson(header) + '\n';
}

void SnapshotChainStore::appendToPathChain(const QString& path, const QByteArray& line) const
{
    detail::appendChainLine(layout_.pathChainFile(normalizer_.keyOf(path)), line, headerLineOf(path), tails_.get());
}

QList<SnapshotRecord> SnapshotChainStore::readTaskChain(const QString& taskId) const
{
    const QString file = layout_.taskChainFile(taskId);
    QList<SnapshotRecord> records = readChainFile(file, false);
    // The order of lines in the file is not relied on: records are put in `seq` order before they
    // are returned. A repeated `snapshot_id` or `seq` makes the chain invalid as a whole.
    std::stable_sort(records.begin(), records.end(), [](const SnapshotRecord& a, const SnapshotRecord& b) { return a.seq < b.seq; });
    QSet<QString> ids;
    QSet<qint64> seqs;
    for (const SnapshotRecord& record : records) {
        if (ids.contains(record.snapshotId))
            throw FormatError::at(file, QStringLiteral("snapshot_id 가 두 번 있다: ") + record.snapshotId);
        if (seqs.contains(record.seq))
            throw FormatError::at(file, QStringLiteral("seq 가 두 번 있다: %1").arg(record.seq));
        ids.insert(record.snapshotId);
        seqs.insert(record.seq);
    }
    return records;
}

QList<SnapshotRecord> SnapshotChainStore::readPathChain(const QString& path) const
{
    // Unlike a task chain, this stays in file order and is not checked for duplicates, since `seq`
    // is only checked for uniqueness within one task.
    return readChainFile(layout_.pathChainFile(normalizer_.keyOf(path)), true);
}

QList<QString> SnapshotChainStore::chainFilesOf(const SnapshotRecord& record) const
{
    // The task chain comes first and the path chains follow in the order of `chainPathsOf`.
    // `appendDeferred` relies on this when it pairs `files[i + 1]` with `paths[i]`.
    QList<QString> files{layout_.taskChainFile(record.taskId)};
    for (const QString& path : chainPathsOf(record))
        files.append(layout_.pathChainFile(normalizer_.keyOf(path)));
    return files;
}

QList<QString> SnapshotChainStore::appendDeferred(const SnapshotRecord& record, SyncBatch& batch, int barrier)
{
    const QByteArray line = record.toJsonLine();
    const QList<QString> files = chainFilesOf(record);
    detail::appendChainLineDeferred(files[0], line, {}, *tails_, batch, barrier);
    const QList<QString> paths = chainPathsOf(record);
    for (qsizetype i = 0; i < paths.size(); ++i)
        detail::appendChainLineDeferred(files[i + 1], line, headerLineOf(paths[i]), *tails_, batch, barrier);
    return files;
}

QCoro::Task<void> SnapshotChainStore::append(SnapshotRecord record)
{
    const QByteArray line = record.toJsonLine();
    // The task chain goes first, and an exception here leaves the path chains untouched. Each
    // append is flushed before the next begins.
    detail::appendChainLine(layout_.taskChainFile(record.taskId), line, {}, tails_.get());
    for (const QString& path : chainPathsOf(record))
        appendToPathChain(path, line);
    co_return;
}

QCoro::Task<void> SnapshotChainStore::appendMissing(SnapshotRecord record)
{
    const QByteArray line = record.toJsonLine();
    // Each chain is checked on its own, so a record that reached the task chain but not a path
    // chain is added only where it lacks. Running this again adds nothing.
    if (!holds(readTaskChain(record.taskId), record.snapshotId))
        detail::appendChainLine(layout_.taskChainFile(record.taskId), line, {}, tails_.get());
    for (const QString& path : chainPathsOf(record)) {
        if (!holds(readPathChain(path), record.snapshotId))
            appendToPathChain(path, line);
    }
    co_return;
}

QCoro::Task<bool> SnapshotChainStore::isFullyRecorded(SnapshotRecord record)
{
    if (!holds(readTaskChain(record.taskId), record.snapshotId))
        co_return false;
    // One chain without the record is enough for false, in which case `appendMissing` can complete
    // it.
    for (const QString& path : chainPathsOf(record)) {
        if (!holds(readPathChain(path), record.snapshotId))
            co_return false;
    }
    co_return true;
}

QCoro::Task<QList<SnapshotRecord>> SnapshotChainStore::snapshotsOfTask(QString taskId)
{
    co_return readTaskChain(taskId);
}

QCoro::Task<QList<SnapshotRecord>> SnapshotChainStore::versionsOf(QString path)
{
    co_return readPathChain(path);
}

QCoro::Task<std::optional<SnapshotRecord>> SnapshotChainStore::globalLastSnapshotOf(QString path)
{
    const QList<SnapshotRecord> versions = readPathChain(path);
    // The last record is the one appended last to this path's chain, whichever task it came from,
    // and not the one with the highest `seq`.
    co_return versions.isEmpty() ? std::nullopt : std::optional<SnapshotRecord>(versions.last());
}

} // namespace varnel::workspace
