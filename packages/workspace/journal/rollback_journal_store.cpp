#include "workspace/journal/rollback_journal_store.h"

#include "core/base/failures.h"
#include "workspace/journal/journal_file.h"

namespace varnel::workspace {

QCoro::Task<RollbackJournal> RollbackJournalStore::read(QString file)
{
    const core::Json object = co_await detail::readJournalObject(file);
    RollbackJournal journal = RollbackJournal::fromJson(object);
    detail::requireNameMatches(file, journal.opId());
    co_return journal;
}

QCoro::Task<RollbackJournalScan> RollbackJournalStore::pending() const
{
    RollbackJournalScan scan;
    for (const QString& file : detail::journalFilesIn(layout_.journalDir())) {
        try {
            scan.journals.append(co_await read(file));
        } catch (const core::FormatError&) {
        }
    }
    co_return scan;
}

} // namespace varnel::workspace
