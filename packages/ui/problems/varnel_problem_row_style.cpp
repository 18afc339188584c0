/*
 * Resolves a row's look from the theme and the row's inputs. The class keeps the inputs, and its
 * resolve() passes them with the theme to the free function, which keeps no state and can be
 * called without the QML object.
 */
#include "ui/problems/varnel_problem_row_style.h"

#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/display/view_signal_handler.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/typography/core_text_style_token.h"

namespace varnel::ui {

namespace {

using vexa_core::CoreColor;
using vexa_core::CoreColorTokens;
using vexa_core::CoreTextStyleToken;

constexpr double kRowBaseWidth = 320;
constexpr double kRowQuickFixWidth = 120;
constexpr double kRowSourceWidth = 96;
constexpr double kRowSlack = 12;
constexpr double kRowPadding = 4;
constexpr double kRowGap = 4;

// Sets just the role and the colour on the core style, then converts it with the theme into the
// value QML displays.
vexa_kit::DisplayTextStyle rowTextStyle(const vexa_kit::ThemeData& theme, const CoreTextStyleToken& role, const vexa_core::CoreColorToken& color)
{
    const vexa_core::CoreTextStyle style{.role = role, .color = CoreColor::fromToken(color)};
    return {vexa_kit::CoreTextStyleToToolkit::toValue(style, theme)};
}

} // namespace

double varnelProblemRowThreshold(bool hasQuickFix, bool hasSource, double scaling, double textScale)
{
    const double base = kRowBaseWidth + (hasQuickFix ? kRowQuickFixWidth : 0) + (hasSource ? kRowSourceWidth : 0);
    // The slack is added after scaling, so it stays 12 at each scale. With both extras, scaling 1
    // and text scale 1.5, the base is 320 + 120 + 96 = 536 and the threshold 536 × 1.5 + 12 = 816.
    return base * scaling * textScale + kRowSlack;
}

VarnelProblemRowLook resolveVarnelProblemRow(const vexa_kit::ThemeData& theme, const VarnelProblemRowInputs& inputs)
{
    VarnelProblemRowLook look;
    look.threshold = varnelProblemRowThreshold(inputs.hasQuickFix, inputs.hasSource, theme.scaling(), inputs.textScale);
    // The scheme's colour value is read as a 32-bit ARGB number, alpha included.
    look.background = inputs.selected ? QColor::fromRgba(theme.colorScheme().surfaceContainerHigh().value()) : QColor(Qt::transparent);
    look.padding = kRowPadding;
    look.gap = kRowGap;
    look.labelStyle = rowTextStyle(theme, CoreTextStyleToken::labelMedium, CoreColorTokens::onSurface);
    look.locationStyle = rowTextStyle(theme, CoreTextStyleToken::labelMedium, CoreColorTokens::onSurfaceVariant);
    // Copied from the location style, so this line must stay after the one that sets it.
    look.sourceStyle = look.locationStyle;
    look.quickFixStyle = rowTextStyle(theme, CoreTextStyleToken::labelSmall, CoreColorTokens::onSurface);
    return look;
}

VarnelProblemRowStyle::VarnelProblemRowStyle(QObject* parent) : ResolvedStyleOf(parent) {}

bool VarnelProblemRowStyle::handles(QObject* view, const QString& name) const { return vexa_kit::viewHandlesSignal(view, name); }

VarnelProblemRowLook VarnelProblemRowStyle::resolve(const vexa_kit::ThemeData& theme) const { return resolveVarnelProblemRow(theme, inputs_); }

} // namespace varnel::ui
