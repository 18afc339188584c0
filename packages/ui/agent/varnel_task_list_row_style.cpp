/*
 * Resolves a task list row's look from the theme and two inputs, the selection and the text scale.
 * Each setter ignores an unchanged value, otherwise hands a changed copy of the inputs to the
 * base's `update` and then signals; `resolve` reads the stored inputs. The badge is styled apart
 * from this, by writing fixed measures into the kit's own style object.
 */
#include "ui/agent/varnel_task_list_row_style.h"

#include "ui/agent/varnel_agent_text.h"
#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/display/badge_look.h"
#include "vexa_kit/interaction/stroke_width.h"

#include "vexa_core/color/core_color_tokens.h"

namespace varnel::ui {

namespace {

using vexa_core::CoreColor;
using vexa_core::CoreColorTokens;

constexpr double kRowThreshold = 360;
constexpr quint32 kRowSelected = 0xFF272B31;
constexpr double kRowLogoGap = 6;
constexpr double kRowTitleGap = 2;
constexpr double kRowNarrowGap = 8;
constexpr double kRowWrapSpacing = 12;
constexpr double kRowWrapRunSpacing = 8;
constexpr double kRowOpenHeight = 32;
constexpr double kRowLineHeight = 1.4;
constexpr quint32 kRowTitle = 0xFFF4F5F6;
constexpr quint32 kRowSubtitle = 0xFF90959B;
constexpr double kBadgeHeight = 24;
constexpr double kBadgeRadius = 6;
constexpr double kBadgePaddingX = 8;
constexpr double kBadgeGap = 4;
constexpr double kBadgeTextSize = 12;
// The kit badge's medium mark, which the awaiting picture replaces.
constexpr double kBadgeMarkSize = 8;

} // namespace

// The two factors multiply: a scaling of 1.25 and a text scale of 1.2 give 360 × 1.25 × 1.2 = 540.
double varnelTaskListRowThreshold(double scaling, double textScale) { return kRowThreshold * scaling * textScale; }

VarnelTaskListRowLook resolveVarnelTaskListRow(const vexa_kit::ThemeData& theme, const VarnelTaskListRowInputs& inputs)
{
    VarnelTaskListRowLook look;
    // The text scale enters the look here and nowhere else; the font sizes below are given without
    // it.
    look.threshold = varnelTaskListRowThreshold(theme.scaling(), inputs.textScale);
    look.dividerColor = varnelAgentColour(theme, CoreColor::fromToken(CoreColorTokens::surfaceContainerHigh));
    look.dividerWidth = vexa_kit::resolveStrokeWidth(1, theme.geometry(), theme.scaling());
    // `fromRgba` reads the alpha byte as well, which the plain QColor constructor for an RGB value
    // would ignore.
    look.background = inputs.selected ? QColor::fromRgba(kRowSelected) : QColor(Qt::transparent);
    look.logoGap = kRowLogoGap;
    look.titleGap = kRowTitleGap;
    look.narrowGap = kRowNarrowGap;
    look.wrapSpacing = kRowWrapSpacing;
    look.wrapRunSpacing = kRowWrapRunSpacing;
    look.openHeight = kRowOpenHeight;
    look.markSize = kBadgeMarkSize;
    // −0.15 px at 15 px and −0.13 px at 13 px: −1 % of the size.
    look.titleStyle = varnelAgentText(theme, {.size = 15, .weight = 600, .letterSpacing = -0.01, .lineHeight = kRowLineHeight,
                                              .color = CoreColor(kRowTitle)});
    look.subtitleStyle = varnelAgentText(theme, {.size = 13, .weight = 400, .letterSpacing = -0.01, .lineHeight = kRowLineHeight,
                                                 .color = CoreColor(kRowSubtitle)});
    return look;
}

VarnelTaskListRowStyle::VarnelTaskListRowStyle(QObject* parent) : ResolvedStyleOf(parent) {}

void VarnelTaskListRowStyle::setSelected(bool on)
{
    if (inputs_.selected == on)
        return;
    // Starting from a copy carries the other input over unchanged, and leaves the old inputs
    // intact for `update` to receive beside the new ones.
    VarnelTaskListRowInputs next = inputs_;
    next.selected = on;
    update(inputs_, next);
    emit inputsChanged();
}

void VarnelTaskListRowStyle::setTextScale(double factor)
{
    // An exact comparison: even a tiny difference in the factor counts as a change and is
    // signalled.
    if (inputs_.textScale == factor)
        return;
    VarnelTaskListRowInputs next = inputs_;
    next.textScale = factor;
    update(inputs_, next);
    emit inputsChanged();
}

void VarnelTaskListRowStyle::styleBadge(QObject* badgeStyle) const
{
    // Null or an object of another type ends the call without effect.
    auto* badge = qobject_cast<vexa_kit::BadgeStyle*>(badgeStyle);
    if (!badge)
        return;
    const vexa_core::CoreTextStyle text{.fontSize = kBadgeTextSize, .fontWeight = 500, .fontFamily = VarnelFonts::interfaceFamily()};
    // The vertical padding is 0 because the fixed height of 24 sets the badge's size that way. No
    // colours are named here, neither for the badge nor for its text.
    badge->setStyle(vexa_core::CoreBadgeStyle{
            .borderRadius = vexa_core::CoreBorderRadius{kBadgeRadius, kBadgeRadius, kBadgeRadius, kBadgeRadius},
            .padding = vexa_core::CoreEdgeInsets(kBadgePaddingX, 0, kBadgePaddingX, 0),
            .height = kBadgeHeight,
            .gapStyle = vexa_core::CoreGapStyle{.size = kBadgeGap},
            .textStyle = text});
}

VarnelTaskListRowLook VarnelTaskListRowStyle::resolve(const vexa_kit::ThemeData& theme) const
{
    return resolveVarnelTaskListRow(theme, inputs_);
}

} // namespace varnel::ui
