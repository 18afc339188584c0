/*
 * Turns an action's two widths into readable text. PrintTo, the hook GoogleTest finds by argument
 * type, writes the same text as toString.
 */
#include "vexa_core/component/contracts/dialog/core_dialog_stretch_action.h"

#include "base/number_text.h"

#include <ostream>

namespace varnel::vexa_core {

QString CoreDialogStretchAction::toString() const
{
    return QStringLiteral("CoreDialogStretchAction(%1, %2)").arg(varnel::realText(minWidth), varnel::realText(maxWidth));
}

void PrintTo(const CoreDialogStretchAction& action, std::ostream* out)
{
    *out << action.toString().toStdString();
}

} // namespace varnel::vexa_core
