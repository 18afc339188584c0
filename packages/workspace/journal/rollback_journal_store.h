#pragma once
// Reads the pending rollback journals of one workspace, directly in .varnel/history/journal (beside
// the write journals' folder). Files that are not journals are skipped and left in place.

#include "workspace/journal/rollback_journal.h"
#include "workspace/layout/varnel_layout.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace varnel::workspace {

struct RollbackJournalScan {
    // The journals that could be read, in file-name order.
    QList<RollbackJournal> journals;
};

class RollbackJournalStore {
public:
    explicit RollbackJournalStore(VarnelLayout layout) : layout_(std::move(layout)) {}

    // A format error skips the file; any other failure ends the scan with that failure.
    QCoro::Task<RollbackJournalScan> pending() const;
    // One journal file; every way it fails to be a journal is a FormatError.
    static QCoro::Task<RollbackJournal> read(QString file);

private:
    VarnelLayout layout_;
};

} // namespace varnel::workspace
