#include "workspace/journal/write_journal_store.h"

#include "base/failures.h"
#include "base/posix_file.h"
#include "workspace/gate/atomic_replace.h"
#include "workspace/journal/journal_file.h"

#include <QFileInfo>

namespace varnel::workspace {

QCoro::Task<void> WriteJournalStore::write(WriteJournal journal)
{
    const QString file = fileOf(journal.opId());
    co_await replaceFileAtomically(file, varnel::dumpJson(journal.toJson()));
}

QCoro::Task<void> WriteJournalStore::remove(QString opId)
{
    varnel::posix::removeFile(fileOf(opId));
    co_return;
}

QCoro::Task<WriteJournal> WriteJournalStore::read(QString file)
{
    co_return co_await detail::readJournalFile<WriteJournal>(file);
}

QCoro::Task<WriteJournalScan> WriteJournalStore::pending() const
{
    WriteJournalScan scan;
    for (const QString& file : detail::journalFilesIn(layout_.writeJournalDir())) {
        try {
            scan.journals.append(co_await read(file));
        } catch (const varnel::FormatError&) {
            scan.corrupt.append(QFileInfo(file).fileName());
        }
    }
    co_return scan;
}

} // namespace varnel::workspace
