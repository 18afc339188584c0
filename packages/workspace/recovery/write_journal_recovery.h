#pragma once
// Settles the write journals an interrupted gate operation left behind. Each record is judged from
// what is on disk: a change that happened is filed wherever it is missing, one that never happened is
// dropped, and a journal whose files show neither state stays (its paths remain blocked) until a later
// replay can tell. Files that are not journals are reported on every replay and left in place.

#include "workspace/history/snapshot_chain_store.h"
#include "workspace/journal/write_journal_store.h"
#include "workspace/layout/varnel_layout.h"
#include "workspace/recovery/write_recovery_report.h"

#include <QCoroTask>
#include <QList>

namespace varnel::workspace {

class WriteJournalRecovery {
public:
    WriteJournalRecovery(VarnelLayout layout, SnapshotChainStore chains);

    // Journals first, in scan order, then the corrupt files. File-system failures while listing,
    // reading, probing or filing fail the whole replay.
    QCoro::Task<QList<WriteRecoveryReport>> replay();

private:
    QCoro::Task<WriteRecoveryVerdict> judge(SnapshotRecord record);
    QString absoluteOf(const QString& relativePath) const;

    SnapshotChainStore chains_;
    WriteJournalStore journals_;
    // Absolute and lexically normalised, not resolved through links: the root the layout names.
    QString root_;
};

} // namespace varnel::workspace
