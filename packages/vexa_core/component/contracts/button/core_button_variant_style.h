/*
 * Declares the record that carries one variant's colours, together with a few numbers and flags,
 * and the lookup that returns it. A single field list drives both the struct here and its
 * definitions in the source file, so a field added to the list reaches both. Callers pass a
 * variant and get a shared constant record, then read each optional field as either a value or a
 * gap to fill from elsewhere.
 */
#pragma once
// The colours of one button variant, looked up per variant to fill what the button's style leaves
// absent. `foregroundColor` is the last fallback of every foreground and icon colour.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/button/core_button_variant.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/effect/core_state_layer.h"

namespace varnel::vexa_core {

// The optional entries can be absent, and the rows rely on that: menubar clears its selected text
// colour this way. The three required ones at the end have a value in every row, even where a row
// does not name them. Keep the order in step with the row table, since C++ wants designated
// initialisers in declaration order.
#define VARNEL_CORE_BUTTON_VARIANT_STYLE_FIELDS(X)                                                       \
    X(backgroundColor, CoreColor, optional)                                                              \
    X(foregroundColor, CoreColor, optional)                                                              \
    X(borderColor, CoreColor, optional)                                                                  \
    X(iconColor, CoreColor, optional)                                                                    \
    X(hoverBackgroundColor, CoreColor, optional)                                                         \
    X(hoverForegroundColor, CoreColor, optional)                                                         \
    X(hoverBorderColor, CoreColor, optional)                                                             \
    X(hoverIconColor, CoreColor, optional)                                                               \
    X(pressedBackgroundColor, CoreColor, optional)                                                       \
    X(pressedForegroundColor, CoreColor, optional)                                                       \
    X(stateLayer, CoreStateLayer, optional)                                                              \
    X(disabledBackgroundColor, CoreColor, optional)                                                      \
    X(disabledForegroundColor, CoreColor, optional)                                                      \
    X(disabledBorderColor, CoreColor, optional)                                                          \
    X(selectedBackgroundColor, CoreColor, optional)                                                      \
    X(selectedForegroundColor, CoreColor, optional)                                                      \
    X(focusedBackgroundColor, CoreColor, optional)                                                       \
    X(horizontalPadding, double, optional)                                                               \
    X(borderWidth, double, required)                                                                     \
    X(usesSelectedState, bool, required)                                                                 \
    X(usesFocusedState, bool, required)

// Must remain an aggregate, because the rows are written with designated initialisers; a
// user-declared constructor would stop them compiling.
struct CoreButtonVariantStyle {
    VARNEL_VALUE_RECORD(CoreButtonVariantStyle, VARNEL_CORE_BUTTON_VARIANT_STYLE_FIELDS)

    static const CoreButtonVariantStyle& of(CoreButtonVariant variant);
};

} // namespace varnel::vexa_core
