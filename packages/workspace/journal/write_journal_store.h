#pragma once
// The write journals of one workspace, one file per unfinished gate operation under
// .varnel/history/journal/writes/<op id>.json.

#include "workspace/journal/write_journal.h"
#include "workspace/layout/varnel_layout.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <memory>

namespace varnel::workspace {

class SyncBatch;

struct WriteJournalScan {
    // The journals that could be read, in file-name order.
    QList<WriteJournal> journals;
    // The names (with extension) of the files that are not journals, in the same order.
    QList<QString> corrupt;
    bool isEmpty() const { return journals.isEmpty() && corrupt.isEmpty(); }
};

class WriteJournalStore {
public:
    explicit WriteJournalStore(VarnelLayout layout) : layout_(std::move(layout)), folderReady_(std::make_shared<bool>(false)) {}

    // Raises InvalidArgumentError named "opId" for an unsafe id.
    QString fileOf(const QString& opId) const { return layout_.writeJournalFile(opId); }
    // Atomic replace, no retry loop; creates the folders.
    QCoro::Task<void> write(WriteJournal journal);
    // The same without waiting for the disk: written through a staging file and renamed into place,
    // its file and folder added to `batch`, which the caller flushes before relying on the journal.
    // Answers the journal's file.
    QString stage(const WriteJournal& journal, SyncBatch& batch, int barrier);
    // Deletes the journal file when it exists; no retry.
    QCoro::Task<void> remove(QString opId);
    // Format errors make a file corrupt; any other failure ends the scan with that failure.
    QCoro::Task<WriteJournalScan> pending() const;
    // One journal file; every way it fails to be a journal is a FormatError.
    static QCoro::Task<WriteJournal> read(QString file);

private:
    VarnelLayout layout_;
    // Whether the journal folder is known to exist; shared by copies.
    std::shared_ptr<bool> folderReady_;
};

} // namespace varnel::workspace
