#pragma once
// The write journals of one workspace, one file per unfinished gate operation under
// .varnel/history/journal/writes/<op id>.json.

#include "workspace/journal/write_journal.h"
#include "workspace/layout/varnel_layout.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace varnel::workspace {

struct WriteJournalScan {
    // The journals that could be read, in file-name order.
    QList<WriteJournal> journals;
    // The names (with extension) of the files that are not journals, in the same order.
    QList<QString> corrupt;
    bool isEmpty() const { return journals.isEmpty() && corrupt.isEmpty(); }
};

class WriteJournalStore {
public:
    explicit WriteJournalStore(VarnelLayout layout) : layout_(std::move(layout)) {}

    // Raises InvalidArgumentError named "opId" for an unsafe id.
    QString fileOf(const QString& opId) const { return layout_.writeJournalFile(opId); }
    // Atomic replace, no retry loop; creates the folders.
    QCoro::Task<void> write(WriteJournal journal);
    // Deletes the journal file when it exists; no retry.
    QCoro::Task<void> remove(QString opId);
    // Format errors make a file corrupt; any other failure ends the scan with that failure.
    QCoro::Task<WriteJournalScan> pending() const;
    // One journal file; every way it fails to be a journal is a FormatError.
    static QCoro::Task<WriteJournal> read(QString file);

private:
    VarnelLayout layout_;
};

} // namespace varnel::workspace
