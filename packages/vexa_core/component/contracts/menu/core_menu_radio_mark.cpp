/*
 * Turns a radio mark into a Lucide icon name. Any value other than `dot` ends at the check icon
 * after the switch.
 */
#include "vexa_core/component/contracts/menu/core_menu_radio_mark.h"

namespace varnel::vexa_core {

IconName radioMarkIcon(CoreMenuRadioMark mark)
{
    const QString lucide = QStringLiteral("lucide");
    switch (mark) {
    case CoreMenuRadioMark::dot:
        return IconName{lucide, QStringLiteral("dot")};
    case CoreMenuRadioMark::check:
        break;
    }
    return IconName{lucide, QStringLiteral("check")};
}

} // namespace varnel::vexa_core
