#include "vexa_core/component/contracts/toolbar_group/core_toolbar_group_contract.h"

namespace varnel::vexa_core {

CoreButtonTheme CoreToolbarGroupContract::glassButtonTheme(const std::optional<CoreButtonTheme>& theme)
{
    const CoreButtonStyle glassBase{.height = 44, .minWidth = 44, .pressedScale = 1.0};
    const CoreButtonStyle borderless{.borderWidth = 0};
    CoreButtonTheme glass{.base = glassBase};
    if (theme) {
        glass.base = glassBase.merge(theme->base);
        glass.variants = theme->variants;
    }
    // An absent plain entry reads as the empty style, which leaves the borderless one as it is.
    glass.variants.insert(CoreButtonVariant::plain, borderless.merge(glass.variants.value(CoreButtonVariant::plain)));
    return glass;
}

} // namespace varnel::vexa_core
