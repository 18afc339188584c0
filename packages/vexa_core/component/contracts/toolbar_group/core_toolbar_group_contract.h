#pragma once
// What a glass toolbar group asks of the buttons inside it.

#include "vexa_core/component/contracts/button/core_button_theme.h"

#include <optional>

namespace varnel::vexa_core {

class CoreToolbarGroupContract {
public:
    // Glass buttons are 44 high and at least 44 wide and do not shrink when pressed; plain buttons get
    // no border unless they ask for one. The given theme's own base and plain styles win field by field.
    static CoreButtonTheme glassButtonTheme(const std::optional<CoreButtonTheme>& theme);
};

} // namespace varnel::vexa_core
