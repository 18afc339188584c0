#include "workspace/recovery/write_journal_recovery.h"

#include "workspace/gate/sync_batch.h"
#include "workspace/history/path_state.h"

#include <QDir>
#include <QFileInfo>

namespace varnel::workspace {

using Verdict = WriteRecoveryVerdict;

WriteJournalRecovery::WriteJournalRecovery(VarnelLayout layout, SnapshotChainStore chains)
    : chains_(std::move(chains)), journals_(layout), root_(QDir::cleanPath(QDir(layout.root()).absolutePath()))
{
}

QString WriteJournalRecovery::absoluteOf(const QString& relativePath) const
{
    return QDir::cleanPath(root_ + QLatin1Char('/') + relativePath);
}

QCoro::Task<QList<WriteRecoveryReport>> WriteJournalRecovery::replay()
{
    const WriteJournalScan scan = co_await journals_.pending();
    QList<WriteRecoveryReport> reports;
    for (const WriteJournal& journal : scan.journals) {
        WriteRecoveryReport::Verdicts verdicts;
        bool discardedBefore = false;
        for (const SnapshotRecord& record : journal.records()) {
            // The gate changes files in record order: nothing after a change that never happened
            // can have happened.
            const Verdict verdict = discardedBefore ? Verdict::discarded : co_await judge(record);
            discardedBefore = verdict == Verdict::discarded;
            verdicts.append({record.snapshotId, verdict});
        }
        WriteRecoveryReport report(journal.opId(), journal.taskId(), std::move(verdicts), journal.paths());
        if (report.resolved()) {
            // The journal is all that can file the records again: what they claim, and the records
            // themselves, must be on stable storage before it goes (the process that wrote them may
            // have died before flushing).
            SyncBatch batch;
            for (const SnapshotRecord& record : journal.records()) {
                for (const QString& file : chains_.chainFilesOf(record)) {
                    batch.addData(file, 3);
                    batch.addFolder(QFileInfo(file).path(), 3);
                }
                batch.addFolder(QFileInfo(absoluteOf(record.path)).path(), 2);
                if (record.prev)
                    batch.addFolder(QFileInfo(absoluteOf(*record.prev)).path(), 2);
            }
            batch.flush();
            co_await journals_.remove(journal.opId());
        }
        reports.append(std::move(report));
    }
    for (const QString& name : scan.corrupt)
        reports.append(WriteRecoveryReport::corruptFile(name));
    co_return reports;
}

QCoro::Task<WriteRecoveryVerdict> WriteJournalRecovery::judge(SnapshotRecord record)
{
    if (co_await chains_.isFullyRecorded(record))
        co_return Verdict::alreadyRecorded;

    const PathKeyNormalizer& normalizer = chains_.normalizer();
    const bool sameKey = record.prev && normalizer.keyOf(*record.prev) == normalizer.keyOf(record.path);
    // A rename that only changes letter case reaches one file under both names on a volume that
    // folds case; only the exact spelling tells which side of the rename the disk is on.
    const bool exact = sameKey && normalizer.foldsCase();
    const PathState target = co_await probePathState(absoluteOf(record.path), exact, root_);
    std::optional<PathState> source;
    if (record.prev)
        source = co_await probePathState(absoluteOf(*record.prev), exact, root_);

    if (target.isNotRegular() || (source && source->isNotRegular()))
        co_return Verdict::unresolved;

    const bool targetAfter = target.hash() == record.result;
    if (!source) {
        if (targetAfter) {
            co_await chains_.appendMissing(record);
            co_return Verdict::completed;
        }
        co_return target.hash() == record.base ? Verdict::discarded : Verdict::unresolved;
    }
    if (targetAfter && source->isAbsent()) {
        co_await chains_.appendMissing(record);
        co_return Verdict::completed;
    }
    if (target.isAbsent() && source->hash() == record.base)
        co_return Verdict::discarded;
    co_return Verdict::unresolved;
}

} // namespace varnel::workspace
