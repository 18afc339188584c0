/*
 * Lists the dialog's settings once as an X-macro and generates the struct from that list. The
 * source file beside it passes the same list to the defining macro, so declaration and definition
 * stay in step when a row is added, removed or renamed.
 */
#pragma once
// The modal dialog: its panel, the scrim behind it, the gaps between title, content and actions, and
// the two text styles. The dialog view fills whatever the chain leaves unset with its own defaults.
// `panelOpacity` replaces the fill colour's alpha; `barrierOpacity` scales the scrim's.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/gap/core_gap_style.h"
#include "vexa_core/component/core_shadow_layer.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/spacing/core_edge_insets.h"
#include "vexa_core/typography/core_text_style.h"

namespace varnel::vexa_core {

// Each row gives a field's name, its type and a tag: `nested` marks the gap and text styles,
// `replace` the plain values. Every row but the last ends in a backslash, so a `//` comment inside
// the list would swallow the rows after it. A type with a bare comma, such as a two-argument
// template, would be split into two macro arguments and needs an alias first.
#define VARNEL_CORE_DIALOG_STYLE_FIELDS(X)                                                               \
    X(panelBackgroundColor, CoreColor, replace)                                                          \
    X(panelBorderColor, CoreColor, replace)                                                              \
    X(panelBorderWidth, double, replace)                                                                 \
    X(panelBorderRadius, CoreBorderRadius, replace)                                                      \
    X(panelPadding, CoreEdgeInsets, replace)                                                             \
    X(panelMaxWidth, double, replace)                                                                    \
    X(panelBlurRadius, double, replace)                                                                  \
    X(panelOpacity, double, replace)                                                                     \
    X(panelBoxShadow, CoreShadowLayers, replace)                                                         \
    X(panelShadowColor, CoreColor, replace)                                                              \
    X(barrierColor, CoreColor, replace)                                                                  \
    X(barrierOpacity, double, replace)                                                                   \
    X(sectionGapStyle, CoreGapStyle, nested)                                                             \
    X(actionsGapStyle, CoreGapStyle, nested)                                                             \
    X(actionsSpacing, double, replace)                                                                   \
    X(titleStyle, CoreTextStyle, nested)                                                                 \
    X(contentStyle, CoreTextStyle, nested)

// Has no hand-written members: a new setting is a new row in the list above.
struct CoreDialogStyle {
    VARNEL_STYLE_RECORD(CoreDialogStyle, VARNEL_CORE_DIALOG_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
