/*
 * Turns a problem row into text and into a hash that agrees with its memberwise equality.
 */
#include "language_app/problems/varnel_problem_entry.h"

#include <QHash>
#include <ostream>

namespace varnel::language_app {

QString VarnelProblemEntry::toString() const
{
    return QStringLiteral("VarnelProblemEntry(path: %1, line: %2, column: %3, severity: %4, message: %5, source: %6)")
        .arg(path)
        .arg(line)
        .arg(column)
        .arg(language_app::toString(severity), message, source.value_or(QStringLiteral("null")));
}

size_t qHash(const VarnelProblemEntry& entry, size_t seed)
{
    // The extra flag takes part because a missing source and an empty one are unequal, yet
    // value_or gives both an empty string.
    return qHashMulti(seed, entry.path, entry.line, entry.column, int(entry.severity), entry.message, entry.source.value_or(QString()),
                      entry.source.has_value());
}

void PrintTo(const VarnelProblemEntry& entry, std::ostream* out) { *out << entry.toString().toStdString(); }

} // namespace varnel::language_app
