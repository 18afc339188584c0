#include "vexa_core/component/contracts/dialog/core_dialog_stretch_action.h"

#include "vexa_core/base/number_text.h"

#include <ostream>

namespace varnel::vexa_core {

QString CoreDialogStretchAction::toString() const
{
    return QStringLiteral("CoreDialogStretchAction(%1, %2)").arg(varnel::vexa_core::realText(minWidth), varnel::vexa_core::realText(maxWidth));
}

void PrintTo(const CoreDialogStretchAction& action, std::ostream* out)
{
    *out << action.toString().toStdString();
}

} // namespace varnel::vexa_core
