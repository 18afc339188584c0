/*
 * Holds the outcome of one journal and answers questions by scanning its list of snapshot ids and
 * verdicts in record order. A report for a corrupt file reuses the operation id to hold the file
 * name and has no task, verdicts or paths. The flag therefore has to be tested wherever an empty
 * list could pass for a good result.
 */
#include "workspace/recovery/write_recovery_report.h"

#include <QStringList>
#include <algorithm>
#include <ostream>

namespace varnel::workspace {

WriteRecoveryReport WriteRecoveryReport::corruptFile(QString fileName)
{
    WriteRecoveryReport report;
    report.opId_ = std::move(fileName);
    report.corrupt_ = true;
    return report;
}

std::optional<WriteRecoveryVerdict> WriteRecoveryReport::verdictOf(const QString& snapshotId) const
{
    for (const auto& [id, verdict] : verdicts_) {
        if (id == snapshotId)
            return verdict;
    }
    return std::nullopt;
}

// An empty verdict list counts as resolved, because none_of holds on an empty range; the corrupt
// test keeps an unparsed file from passing that way.
bool WriteRecoveryReport::resolved() const
{
    return !corrupt_ && std::none_of(verdicts_.begin(), verdicts_.end(),
                                     [](const auto& entry) { return entry.second == WriteRecoveryVerdict::unresolved; });
}

bool WriteRecoveryReport::appendedAny() const
{
    return std::any_of(verdicts_.begin(), verdicts_.end(),
                       [](const auto& entry) { return entry.second == WriteRecoveryVerdict::completed; });
}

QString WriteRecoveryReport::toString() const
{
    if (corrupt_)
        return QStringLiteral("WriteRecoveryReport(") + opId_ + QStringLiteral(": corrupt)");
    QStringList entries;
    for (const auto& [id, verdict] : verdicts_)
        entries.append(id + QStringLiteral(": ") + varnel::workspace::toString(verdict));
    return QStringLiteral("WriteRecoveryReport(") + opId_ + QStringLiteral(": {") + entries.join(QStringLiteral(", "))
        + QStringLiteral("})");
}

void PrintTo(const WriteRecoveryReport& report, std::ostream* out) { *out << report.toString().toStdString(); }

} // namespace varnel::workspace
