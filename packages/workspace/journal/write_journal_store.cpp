/*
 * Keeps write journals on disk as JSON files named after their operation id. Callers have two ways
 * to save one: write() awaits an atomic replace, while stage() performs plain POSIX calls and
 * leaves the disk flush to the caller's SyncBatch. pending() walks the journal folder and passes
 * each file through read(), sorting the results into readable and corrupt ones. Copies of a store
 * share folderReady_, so once one of them has staged a journal the others skip creating the
 * folder.
 */
#include "workspace/journal/write_journal_store.h"

#include "base/failures.h"
#include "base/posix_file.h"
#include "workspace/gate/atomic_replace.h"
#include "workspace/gate/sync_batch.h"
#include "workspace/journal/journal_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace varnel::workspace {

QCoro::Task<void> WriteJournalStore::write(WriteJournal journal)
{
    const QString file = fileOf(journal.opId());
    co_await replaceFileAtomically(file, varnel::dumpJson(journal.toJson()));
}

QString WriteJournalStore::stage(const WriteJournal& journal, SyncBatch& batch, int barrier)
{
    namespace posix = varnel::posix;
    const QString file = fileOf(journal.opId());
    const QString folder = layout_.writeJournalDir();
    // The flag is set after createDirectories returns, so a failure leaves it false and the next
    // call tries again.
    if (!*folderReady_) {
        QList<QString> createdIn;
        posix::createDirectories(folder, &createdIn);
        for (const QString& parent : createdIn)
            batch.addFolder(parent, barrier);
        *folderReady_ = true;
    }
    // Staging in the target's own folder keeps the rename within one file system, where it
    // replaces the old journal in a single step.
    const QString staging = folder + QLatin1Char('/') + temporarySiblingName(QFileInfo(file).fileName());
    // O_EXCL makes an already existing staging name an error instead of overwriting that file.
    const int fd = ::open(QFile::encodeName(staging).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0)
        throw varnel::FileSystemError::fromErrno(QStringLiteral("Cannot open file"), staging, errno);
    // Tells the handler whether fd is still ours: closing it again after a failed rename could hit
    // a descriptor number that has since been reused.
    bool closed = false;
    try {
        posix::writeAll(fd, varnel::dumpJson(journal.toJson()), staging);
        ::close(fd);
        closed = true;
        posix::renamePath(staging, file);
    } catch (...) {
        if (!closed)
            ::close(fd);
        ::unlink(QFile::encodeName(staging).constData());
        throw;
    }
    // Registered under the final name, because the staging name is gone after the rename; the
    // folder is added because the rename changed its entries.
    batch.addData(file, barrier);
    batch.addFolder(folder, barrier);
    return file;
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
