#pragma once
// The theme's entries for the kit's components, so an app or a subtree can restyle components without
// touching each call site. Resolvers place an entry ahead of the component's own style in the chain.
// Only the button entry is ever set; further components get entries when something sets them.

#include "vexa_core/component/contracts/button/core_button_theme.h"
#include "vexa_core/component/contracts/label/core_label_theme.h"
#include "vexa_core/component/core_style.h"

#include <optional>

namespace varnel::vexa_core {

#define VARNEL_CORE_COMPONENT_THEME_FIELDS(X)                                                            \
    X(button, CoreButtonTheme, optional)                                                                 \
    X(label, CoreLabelTheme, optional)

struct CoreComponentTheme {
    VARNEL_VALUE_RECORD(CoreComponentTheme, VARNEL_CORE_COMPONENT_THEME_FIELDS)

    // The button entry replaced when given; every other entry kept.
    CoreComponentTheme copyWith(const std::optional<CoreButtonTheme>& button) const;
};

} // namespace varnel::vexa_core
