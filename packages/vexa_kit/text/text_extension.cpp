/*
 * Turns a chain of text steps into one ambient text style. textStepsFromList reads steps from a
 * QML list, textLevelsOf groups them into wrapper levels, and resolveWrappedText folds those
 * levels from the outermost in, each result being the ambient style of the next. Inside a level
 * the role's typography comes first and the other steps are laid over it in order, so a later step
 * wins for the fields it sets. The functions share no state beyond what is passed in.
 */
#include "vexa_kit/text/text_extension.h"

#include "vexa_core/typography/core_text_style_token.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/theme/default_text_style.h"

namespace varnel::vexa_kit {

using vexa_core::CoreColorSlot;
using vexa_core::CoreTextStyle;
using vexa_core::CoreTextStyleToken;

namespace {

// Compares enum positions, so it holds only while the typography roles come first in TextExtension
// and headlineSmall is the last of them. A role declared after it would join a level as a plain
// step, where textStepStyle returns an empty style for it.
bool isTextRoleGetter(TextExtension getter)
{
    return int(getter) <= int(TextExtension::headlineSmall);
}

const CoreTextStyleToken& textRoleToken(TextExtension role)
{
    switch (role) {
    case TextExtension::labelSmall: return CoreTextStyleToken::labelSmall;
    case TextExtension::labelMedium: return CoreTextStyleToken::labelMedium;
    case TextExtension::labelLarge: return CoreTextStyleToken::labelLarge;
    case TextExtension::bodySmall: return CoreTextStyleToken::bodySmall;
    case TextExtension::titleSmall: return CoreTextStyleToken::titleSmall;
    case TextExtension::titleMedium: return CoreTextStyleToken::titleMedium;
    case TextExtension::headlineSmall: return CoreTextStyleToken::headlineSmall;
    default: return CoreTextStyleToken::bodyMedium;
    }
}

QColor textSchemeColour(const ThemeData& theme, CoreColorSlot slot)
{
    return CoreColorToToolkit::toValue(theme.colorScheme().slot(slot));
}

// `over` laid on `base`: set fields replace.
ToolkitTextStyle mergeTextStepStyles(const ToolkitTextStyle& base, const ToolkitTextStyle& over)
{
    ToolkitTextStyle merged = base;
    if (over.color)
        merged.color = over.color;
    if (over.fontSize)
        merged.fontSize = over.fontSize;
    if (over.letterSpacing)
        merged.letterSpacing = over.letterSpacing;
    if (over.height)
        merged.height = over.height;
    if (over.fontWeight)
        merged.fontWeight = over.fontWeight;
    // The fallbacks belong to their family and move with it: a style that names fallbacks but no
    // family changes neither.
    if (!over.fontFamily.isEmpty()) {
        merged.fontFamily = over.fontFamily;
        merged.fontFamilyFallback = over.fontFamilyFallback;
    }
    return merged;
}

// Colours are looked up in the scheme at each resolve, so the same steps follow a theme change. A
// role getter falls to the default and sets nothing; textLevelsOf takes roles out of the steps
// beforehand.
ToolkitTextStyle textStepStyle(const ThemeData& theme, const TextStep& step)
{
    if (const auto* call = std::get_if<ToolkitTextStyle>(&step))
        return *call;
    if (const auto* colour = std::get_if<vexa_core::CoreColor>(&step))
        return {.color = CoreColorToToolkit::toValue(theme.colorScheme().resolve(*colour))};
    switch (std::get<TextExtension>(step)) {
    case TextExtension::bold: return {.fontWeight = CoreFontWeightExt::weight(700)};
    case TextExtension::semiBold: return {.fontWeight = CoreFontWeightExt::weight(600)};
    case TextExtension::mono:
        return {.fontFamily = QStringLiteral("Geist Mono"),
                .fontFamilyFallback = {QStringLiteral("packages/vexa_kit/GeistMono"), QStringLiteral("Pretendard")}};
    case TextExtension::onSurface: return {.color = textSchemeColour(theme, CoreColorSlot::onSurface)};
    case TextExtension::onSurfaceVariant: return {.color = textSchemeColour(theme, CoreColorSlot::onSurfaceVariant)};
    case TextExtension::onPrimary: return {.color = textSchemeColour(theme, CoreColorSlot::onPrimary)};
    case TextExtension::onPrimaryContainer: return {.color = textSchemeColour(theme, CoreColorSlot::onPrimaryContainer)};
    case TextExtension::onErrorContainer: return {.color = textSchemeColour(theme, CoreColorSlot::onErrorContainer)};
    case TextExtension::onWarningContainer: return {.color = textSchemeColour(theme, CoreColorSlot::onWarningContainer)};
    default: return {};
    }
}

// One wrapper's build over the ambient style.
AmbientStyle resolveTextLevel(const ThemeData& theme, const AmbientStyle& ambient, const TextLevel& level)
{
    ToolkitTextStyle s;
    std::optional<double> lineHeightPx;
    if (level.role) {
        const CoreTextStyle role = theme.typography().styleOf(textRoleToken(*level.role));
        s = CoreTextStyleToToolkit::toValue(CoreTextStyle{.role = textRoleToken(*level.role)}, theme);
        if (level.keepsLineHeightPx)
            lineHeightPx = role.lineHeightPx;
        // bodyMedium in onSurface lies under the role, so a field the role style leaves unset
        // comes from there and not from the ambient style.
        const CoreTextStyle body{.role = CoreTextStyleToken::bodyMedium};
        const ToolkitTextStyle base = CoreTextStyleToToolkit::toValue(body, theme, textSchemeColour(theme, CoreColorSlot::onSurface));
        s = mergeTextStepStyles(base, s);
    }
    for (const TextStep& step : level.steps)
        s = mergeTextStepStyles(s, textStepStyle(theme, step));

    // A font sized in points reports a pixel size of -1 and counts as having none, so the division
    // below falls back to 14.
    std::optional<double> ambientSize;
    if (ambient.textFont && ambient.textFont->pixelSize() > 0)
        ambientSize = ambient.textFont->pixelSize();
    const double fontSize = s.fontSize ? *s.fontSize : ambientSize.value_or(14);
    // Turns the role's pixel line height into the multiple that textLineHeight holds: 24 px at
    // size 16 gives 1.5. A call clears keepsLineHeightPx, so a height it sets is not overwritten
    // here.
    if (lineHeightPx && fontSize > 0)
        s.height = *lineHeightPx / fontSize;

    AmbientStyle own;
    // Starts from the ambient font and copies over just the parts this level sets, as handing on
    // the whole styled font would reset the others.
    QFont font = ambient.textFont.value_or(QFont());
    const QFont styled = DefaultTextStyle::fontOf(s);
    if (!s.fontFamily.isEmpty())
        font.setFamilies(styled.families());
    if (s.fontSize && *s.fontSize > 0)
        font.setPixelSize(styled.pixelSize());
    if (s.fontWeight)
        font.setWeight(styled.weight());
    if (s.letterSpacing)
        font.setLetterSpacing(QFont::AbsoluteSpacing, *s.letterSpacing);
    own.textFont = font;
    own.textColor = s.color;
    own.textLineHeight = s.height;
    return own.over(ambient);
}

} // namespace

QList<TextLevel> textLevelsOf(const QList<TextStep>& steps)
{
    // Starts with one empty level so that last() is valid for steps taken before a role. The steps
    // bold, labelSmall, onSurface, bodySmall give three levels: no role with bold, labelSmall with
    // onSurface, and bodySmall alone.
    QList<TextLevel> levels{TextLevel{}};
    for (const TextStep& step : steps) {
        const auto* getter = std::get_if<TextExtension>(&step);
        if (getter && isTextRoleGetter(*getter)) {
            if (!levels.last().role && levels.last().steps.isEmpty())
                levels.last().role = *getter;
            else
                levels.append(TextLevel{.role = *getter});
            continue;
        }
        levels.last().steps.append(step);
        if (std::holds_alternative<ToolkitTextStyle>(step))
            levels.last().keepsLineHeightPx = false;
    }
    return levels;
}

AmbientStyle resolveWrappedText(const ThemeData& theme, const AmbientStyle& ambient, const QList<TextStep>& steps)
{
    const QList<TextLevel> levels = textLevelsOf(steps);
    AmbientStyle style = ambient;
    // Walks from the outermost level to the innermost. With the steps bold, labelSmall, onSurface,
    // bodySmall, the bodySmall level resolves first, labelSmall over it, and bold last, which
    // gives a bold labelSmall in the onSurface colour.
    for (auto level = levels.crbegin(); level != levels.crend(); ++level)
        style = resolveTextLevel(theme, style, *level);
    return style;
}

QList<TextStep> textStepsFromList(const QVariantList& list, QStringList* unknown)
{
    QList<TextStep> steps;
    for (const QVariant& entry : list) {
        if (entry.metaType().id() == QMetaType::QString) {
            if (const auto getter = varnel::parseEnum<TextExtension>(entry.toString()))
                steps.append(*getter);
            else if (unknown)
                *unknown << entry.toString();
            continue;
        }
        const QVariantMap values = entry.toMap();
        ToolkitTextStyle call;
        if (values.contains(QStringLiteral("color")))
            call.color = values.value(QStringLiteral("color")).value<QColor>();
        if (values.contains(QStringLiteral("fontSize")))
            call.fontSize = values.value(QStringLiteral("fontSize")).toDouble();
        if (values.contains(QStringLiteral("fontWeight")))
            call.fontWeight = CoreFontWeightExt::weight(values.value(QStringLiteral("fontWeight")).toInt());
        if (values.contains(QStringLiteral("letterSpacing")))
            call.letterSpacing = values.value(QStringLiteral("letterSpacing")).toDouble();
        if (values.contains(QStringLiteral("height")))
            call.height = values.value(QStringLiteral("height")).toDouble();
        // Needs no contains check: a missing key gives an empty family, which mergeTextStepStyles
        // reads as unset.
        call.fontFamily = values.value(QStringLiteral("fontFamily")).toString();
        call.fontFamilyFallback = values.value(QStringLiteral("fontFamilyFallback")).toStringList();
        steps.append(call);
    }
    return steps;
}

} // namespace varnel::vexa_kit
