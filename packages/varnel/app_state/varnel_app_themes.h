#pragma once
// The two themes of the development environment's window.
#include "vexa_kit/theme/theme_data.h"

namespace varnel::app {

// The design system's light preset through the kit; made once.
const vexa_kit::ThemeData& varnelLightTheme();

// The renewed window's dark theme: the application's own dark theme until the renewed window's
// tokens have one of their own.
struct RenewalTokens {
    static const vexa_kit::ThemeData& theme();
};

} // namespace varnel::app
