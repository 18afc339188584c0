/*
 * Writes a diagnostic as text and hashes the same fields that operator== compares.
 */
#include "core/contract/diagnostic.h"

#include <QHash>
#include <ostream>

namespace varnel::core {

QString Diagnostic::toString() const
{
    return QStringLiteral("Diagnostic(%1 %2 %3 %4)").arg(core::toString(severity), range.toString(), code.value_or(QString()), message);
}

size_t qHash(const Diagnostic& diagnostic, size_t seed)
{
    // has_value goes in as well, since an absent code and an empty one are unequal but both yield
    // an empty string here.
    return qHashMulti(seed, diagnostic.range, int(diagnostic.severity), diagnostic.message, diagnostic.code.value_or(QString()),
                      diagnostic.code.has_value());
}

void PrintTo(const Diagnostic& diagnostic, std::ostream* out) { *out << diagnostic.toString().toStdString(); }

} // namespace varnel::core
