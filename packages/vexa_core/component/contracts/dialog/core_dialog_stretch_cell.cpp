/*
 * Gives a cell its text form and its hash. PrintTo, GoogleTest's printing hook, writes what
 * toString returns.
 */
#include "vexa_core/component/contracts/dialog/core_dialog_stretch_cell.h"

#include "base/number_text.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::vexa_core {

QString CoreDialogStretchCell::toString() const
{
    return QStringLiteral("CoreDialogStretchCell(line %1, %2, %3)")
            .arg(QString::number(line), varnel::realText(left), varnel::realText(width));
}

size_t qHash(const CoreDialogStretchCell& cell, size_t seed)
{
    // Covers the same three fields as the defaulted operator==, so equal cells hash alike.
    return qHashMulti(seed, cell.line, cell.left, cell.width);
}

void PrintTo(const CoreDialogStretchCell& cell, std::ostream* out)
{
    *out << cell.toString().toStdString();
}

} // namespace varnel::vexa_core
