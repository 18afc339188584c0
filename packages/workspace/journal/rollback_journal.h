#pragma once
// A pending rollback of workspace files, read from .varnel/history/journal/<op id>.json. This system
// only reads these journals: while one exists, agent writes keep away from its paths.

#include "base/json.h"
#include "workspace/history/iso_instant.h"
#include "workspace/journal/rollback_journal_item.h"

#include <QHash>
#include <QList>
#include <QString>
#include <iosfwd>

namespace varnel::workspace {

class RollbackJournal {
public:
    RollbackJournal(QString opId, QString taskId, QString query, IsoInstant createdAt, QList<RollbackJournalItem> items)
        : opId_(std::move(opId)), taskId_(std::move(taskId)), query_(std::move(query)), createdAt_(std::move(createdAt)),
          items_(std::move(items)) {}

    const QString& opId() const { return opId_; }
    const QString& taskId() const { return taskId_; }
    // Stored with the rollback; never interpreted.
    const QString& query() const { return query_; }
    // Kept as written, without conversion to UTC.
    const IsoInstant& createdAt() const { return createdAt_; }
    const QList<RollbackJournalItem>& items() const { return items_; }
    // Each item's path, then its staging path, duplicates dropped, first appearance kept.
    QList<QString> paths() const;

    varnel::Json toJson() const;
    // Reads a journal document (everything but the file-name rule); failures are FormatErrors.
    static RollbackJournal fromJson(const varnel::Json& object);

    // "RollbackJournal(<op id>, task=<task id>, <n>항목)"
    QString toString() const;
    bool operator==(const RollbackJournal& other) const { return opId_ == other.opId_; }

private:
    QString opId_;
    QString taskId_;
    QString query_;
    IsoInstant createdAt_;
    QList<RollbackJournalItem> items_;
};

inline size_t qHash(const RollbackJournal& journal, size_t seed = 0) { return qHash(journal.opId(), seed); }
void PrintTo(const RollbackJournal& journal, std::ostream* out);

} // namespace varnel::workspace
