#pragma once
// What start-up recovery found for one leftover write journal: a verdict per record, judged from
// what is on disk, or that the file was not a journal at all.

#include "base/enum_text.h"

#include <QList>
#include <QString>
#include <iosfwd>
#include <optional>
#include <utility>

namespace varnel::workspace {

// alreadyRecorded: filed everywhere; completed: on disk and now filed; discarded: never happened;
// unresolved: the disk shows neither state, so the journal stays.
VARNEL_ENUM(WriteRecoveryVerdict, alreadyRecorded, completed, discarded, unresolved)

class WriteRecoveryReport {
public:
    using Verdicts = QList<std::pair<QString, WriteRecoveryVerdict>>;

    WriteRecoveryReport(QString opId, QString taskId, Verdicts verdicts, QList<QString> paths)
        : opId_(std::move(opId)), taskId_(std::move(taskId)), verdicts_(std::move(verdicts)), paths_(std::move(paths)) {}
    // A file that failed to parse, named by its file name.
    static WriteRecoveryReport corruptFile(QString fileName);

    const QString& opId() const { return opId_; }
    const std::optional<QString>& taskId() const { return taskId_; }
    // Snapshot id to verdict, in record order.
    const Verdicts& verdicts() const { return verdicts_; }
    std::optional<WriteRecoveryVerdict> verdictOf(const QString& snapshotId) const;
    const QList<QString>& paths() const { return paths_; }
    bool corrupt() const { return corrupt_; }

    bool resolved() const;
    bool appendedAny() const;

    // "WriteRecoveryReport(<op id>: corrupt)" or "WriteRecoveryReport(<op id>: {<id>: WriteRecoveryVerdict.<v>, …})"
    QString toString() const;

private:
    WriteRecoveryReport() = default;
    QString opId_;
    std::optional<QString> taskId_;
    Verdicts verdicts_;
    QList<QString> paths_;
    bool corrupt_ = false;
};

void PrintTo(const WriteRecoveryReport& report, std::ostream* out);

} // namespace varnel::workspace
