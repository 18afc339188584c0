#pragma once
// The records one gate operation is about to make true, written before the first file changes and
// deleted once every record is filed. A journal found later means the operation stopped in between.

#include "base/iso_time.h"
#include "base/json.h"
#include "workspace/history/snapshot_record.h"

#include <QHash>
#include <QList>
#include <QString>
#include <iosfwd>

namespace varnel::workspace {

class WriteJournal {
public:
    WriteJournal(QString opId, QString taskId, qint64 attempt, varnel::Timestamp createdAt, QList<SnapshotRecord> records)
        : opId_(std::move(opId)), taskId_(std::move(taskId)), attempt_(attempt), createdAt_(createdAt), records_(std::move(records)) {}

    const QString& opId() const { return opId_; }
    const QString& taskId() const { return taskId_; }
    qint64 attempt() const { return attempt_; }
    varnel::Timestamp createdAt() const { return createdAt_; }
    // In the order the changes are made.
    const QList<SnapshotRecord>& records() const { return records_; }
    // Each record's path, then its prev, duplicates dropped, first appearance kept.
    QList<QString> paths() const;

    varnel::Json toJson() const;
    // Reads a journal document (everything but the file-name rule); failures are FormatErrors.
    static WriteJournal fromJson(const varnel::Json& object);

    // "WriteJournal(<op id>, task=<task id>, attempt=<attempt>, <n>항목)"
    QString toString() const;
    bool operator==(const WriteJournal& other) const { return opId_ == other.opId_; }

private:
    QString opId_;
    QString taskId_;
    qint64 attempt_;
    varnel::Timestamp createdAt_;
    QList<SnapshotRecord> records_;
};

inline size_t qHash(const WriteJournal& journal, size_t seed = 0) { return qHash(journal.opId(), seed); }
void PrintTo(const WriteJournal& journal, std::ostream* out);

} // namespace varnel::workspace
