/*
 * Walks the journal folder and collects the documents that decode as rollback journals, passing
 * over those that fail with a FormatError.
 */
#include "workspace/journal/rollback_journal_store.h"

#include "base/failures.h"
#include "workspace/journal/journal_file.h"

namespace varnel::workspace {

QCoro::Task<RollbackJournal> RollbackJournalStore::read(QString file)
{
    co_return co_await detail::readJournalFile<RollbackJournal>(file);
}

QCoro::Task<RollbackJournalScan> RollbackJournalStore::pending() const
{
    RollbackJournalScan scan;
    for (const QString& file : detail::journalFilesIn(layout_.journalDir())) {
        try {
            // Awaited one at a time, which keeps the sorted order of journalFilesIn.
            scan.journals.append(co_await read(file));
        } catch (const varnel::FormatError&) {
        }
    }
    co_return scan;
}

} // namespace varnel::workspace
