/*
 * Builds the look of the task-file marks from the theme: two texts sharing one type role and
 * differing in colour, and two fixed gaps. No state is kept here, so the look follows from the
 * theme alone.
 */
#include "ui/agent/varnel_task_file_mark_style.h"

#include "vexa_kit/convert/core_text_style_to_toolkit.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/typography/core_text_style_token.h"

namespace varnel::ui {

namespace {

using vexa_core::CoreColor;
using vexa_core::CoreColorTokens;

constexpr double kMarkSpacing = 8;
constexpr double kMarkRunSpacing = 4;

// Names a type role instead of a font size, so the conversion takes the type's measures from the
// theme; callers choose just the colour token.
vexa_kit::DisplayTextStyle labelMedium(const vexa_kit::ThemeData& theme, const vexa_core::CoreColorToken& color)
{
    const vexa_core::CoreTextStyle style{.role = vexa_core::CoreTextStyleToken::labelMedium, .color = CoreColor::fromToken(color)};
    return {vexa_kit::CoreTextStyleToToolkit::toValue(style, theme)};
}

} // namespace

VarnelTaskFileMarkLook resolveVarnelTaskFileMark(const vexa_kit::ThemeData& theme)
{
    VarnelTaskFileMarkLook look;
    look.badgeStyle = labelMedium(theme, CoreColorTokens::onSurfaceVariant);
    look.titleStyle = labelMedium(theme, CoreColorTokens::onSurface);
    look.spacing = kMarkSpacing;
    look.runSpacing = kMarkRunSpacing;
    return look;
}

VarnelTaskFileMarkStyle::VarnelTaskFileMarkStyle(QObject* parent) : ResolvedStyleOf(parent) {}

VarnelTaskFileMarkLook VarnelTaskFileMarkStyle::resolve(const vexa_kit::ThemeData& theme) const
{
    return resolveVarnelTaskFileMark(theme);
}

} // namespace varnel::ui
