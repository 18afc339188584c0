/*
 * Writes a range as text and hashes the four fields that the defaulted equality compares.
 */
#include "core/contract/diagnostic_range.h"

#include <QHash>
#include <ostream>

namespace varnel::core {

QString DiagnosticRange::toString() const
{
    // Chained arg calls are fine here: numbers cannot bring in a new % marker.
    return QStringLiteral("DiagnosticRange(%1:%2-%3:%4)").arg(startLine).arg(startCharacter).arg(endLine).arg(endCharacter);
}

size_t qHash(const DiagnosticRange& range, size_t seed)
{
    return qHashMulti(seed, range.startLine, range.startCharacter, range.endLine, range.endCharacter);
}

void PrintTo(const DiagnosticRange& range, std::ostream* out) { *out << range.toString().toStdString(); }

} // namespace varnel::core
