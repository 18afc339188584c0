/*
 * Writes an applied edit as one line of text, with its kind worked out from which optional fields
 * are set.
 */
#include "core/contract/applied_edit.h"

#include <ostream>

namespace varnel::core {

QString AppliedEdit::toString() const
{
    return QStringLiteral("AppliedEdit(%1, %2, %3, seq=%4, attempt=%5)")
        .arg(snapshotId, path, enumName(kind()), QString::number(seq), QString::number(attempt));
}

void PrintTo(const AppliedEdit& edit, std::ostream* out) { *out << edit.toString().toStdString(); }

} // namespace varnel::core
