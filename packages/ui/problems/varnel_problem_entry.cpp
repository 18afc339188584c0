/*
 * Formats and hashes a problem entry, and counts the entries that matter for the tab.
 */
#include "ui/problems/varnel_problem_entry.h"

#include <QHash>
#include <algorithm>
#include <ostream>

namespace varnel::ui {

QString VarnelProblemEntry::location() const
{
    return QStringLiteral("%1:%2:%3").arg(path).arg(line).arg(column);
}

QString VarnelProblemEntry::toString() const
{
    // Both places are filled in one pass, so a "%2" inside the location text is not replaced by
    // the message.
    return QStringLiteral("VarnelProblemEntry(%1 %2)").arg(location(), message);
}

size_t qHash(const VarnelProblemEntry& entry, size_t seed)
{
    // Hashing presence apart from the text tells a missing source from an empty one, as equality
    // does.
    return qHashMulti(seed, entry.path, entry.line, entry.column, entry.severity, entry.message, entry.source.has_value(),
                      entry.source.value_or(QString()));
}

void PrintTo(const VarnelProblemEntry& entry, std::ostream* out) { *out << entry.toString().toStdString(); }

qsizetype varnelProblemBadgeCount(const QList<VarnelProblemEntry>& entries)
{
    return std::count_if(entries.begin(), entries.end(), [](const VarnelProblemEntry& entry) {
        return entry.severity == VarnelProblemSeverity::error || entry.severity == VarnelProblemSeverity::warning;
    });
}

} // namespace varnel::ui
