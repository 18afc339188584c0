/*
 * Turns a theme into the colours and measures of the annotation views. Each colour is a token
 * looked up in the theme's scheme, the two corner radii and the border width follow the theme's
 * scaling, and the other measures are copied unchanged. The code font is built apart from this,
 * from the font handed in.
 */
#include "run_app/inspect/preview_annotation_style.h"

#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/interaction/stroke_width.h"

#include "vexa_core/color/core_color_tokens.h"

namespace varnel::run_app {

namespace {

using vexa_core::CoreColor;
using vexa_core::CoreColorToken;
using vexa_core::CoreColorTokens;

// Base measures before scaling. Only the two radii are multiplied by a theme factor later; the
// rest reach the views as they stand here.
constexpr double kAnnotationRadius = 12;
constexpr double kAnnotationPadding = 12;
constexpr double kAnnotationGap = 8;
constexpr double kAnnotationChipRadius = 6;
constexpr double kAnnotationChipPaddingX = 6;
constexpr double kAnnotationChipPaddingY = 2;
constexpr double kAnnotationIconSize = 14;
constexpr double kAnnotationChevronSize = 12;
constexpr double kAnnotationPathGap = 2;
constexpr double kAnnotationDiscSize = 20;
constexpr double kAnnotationRowGap = 10;
constexpr double kAnnotationRowPadding = 8;
constexpr double kAnnotationRowColumnGap = 3;
constexpr double kAnnotationRowWrapGap = 6;

// The result belongs to the theme passed in, so a look has to be resolved again when the theme
// changes.
QColor annotationColour(const vexa_kit::ThemeData& theme, const CoreColorToken& token)
{
    return vexa_kit::CoreColorToToolkit::toValue(theme.colorScheme().resolve(CoreColor::fromToken(token)));
}

} // namespace

PreviewAnnotationLook resolvePreviewAnnotation(const vexa_kit::ThemeData& theme)
{
    PreviewAnnotationLook look;
    look.cardFill = annotationColour(theme, CoreColorTokens::surface);
    look.border = annotationColour(theme, CoreColorTokens::outlineVariant);
    // Starts from a nominal width of 1 and leaves the final stroke to the theme's geometry and
    // scaling.
    look.borderWidth = vexa_kit::resolveStrokeWidth(1, theme.geometry(), theme.scaling());
    look.radius = kAnnotationRadius * theme.radiusScaling();
    look.padding = kAnnotationPadding;
    look.gap = kAnnotationGap;
    look.chipFill = annotationColour(theme, CoreColorTokens::surfaceContainerHigh);
    // Uses the same factor as the card's radius, which keeps their proportion: at 1.5 the card
    // gets 18 and the chip 9.
    look.chipRadius = kAnnotationChipRadius * theme.radiusScaling();
    look.chipPaddingX = kAnnotationChipPaddingX;
    look.chipPaddingY = kAnnotationChipPaddingY;
    look.warningFill = annotationColour(theme, CoreColorTokens::warningContainer);
    look.warningIcon = annotationColour(theme, CoreColorTokens::warning);
    // Belongs with the warningContainer fill above; change the two tokens together, or the text
    // may lose its contrast.
    look.onWarningFill = annotationColour(theme, CoreColorTokens::onWarningContainer);
    look.mutedIcon = annotationColour(theme, CoreColorTokens::onSurfaceVariant);
    look.iconSize = kAnnotationIconSize;
    look.chevronSize = kAnnotationChevronSize;
    look.pathGap = kAnnotationPathGap;
    look.hoverFill = annotationColour(theme, CoreColorTokens::surfaceContainer);
    look.disc = annotationColour(theme, CoreColorTokens::info);
    look.onDisc = annotationColour(theme, CoreColorTokens::onInfo);
    look.discSize = kAnnotationDiscSize;
    // The intent label takes the container pair of the info colour, which sets it apart from the
    // disc drawn in the info colour itself.
    look.intentFill = annotationColour(theme, CoreColorTokens::infoContainer);
    look.onIntentFill = annotationColour(theme, CoreColorTokens::onInfoContainer);
    look.rowGap = kAnnotationRowGap;
    look.rowPadding = kAnnotationRowPadding;
    look.rowColumnGap = kAnnotationRowColumnGap;
    look.rowWrapGap = kAnnotationRowWrapGap;
    look.segmentFill = annotationColour(theme, CoreColorTokens::surfaceContainerLow);
    return look;
}

QFont previewMonoFont(const QFont& base)
{
    QFont font = base;
    // Replaces the whole family list of the copy, while the size, weight and other attributes of
    // `base` stay.
    font.setFamilies({ui::VarnelFonts::diffFamily(), QStringLiteral("Geist Mono"), QStringLiteral("Pretendard")});
    return font;
}

PreviewAnnotationStyle::PreviewAnnotationStyle(QObject* parent) : ResolvedStyleOf(parent) {}

} // namespace varnel::run_app
