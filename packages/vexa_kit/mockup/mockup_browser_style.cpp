/*
 * Computes the browser window's colours and measures from a theme. Colour tokens are resolved
 * through the theme's scheme, and lengths are multiplied by its scaling, with radii and toolbar
 * insets passing through the geometry constraint first. The body style is the exception: it stays
 * a record of tokens and unscaled numbers. Several fields are read back while the record is being
 * filled, so the order of the assignments matters.
 */
#include "vexa_kit/mockup/mockup_browser_style.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_shadow_layers_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/typography/core_text_style.h"

#include <algorithm>

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

CoreBorderRadius browserScaledRadius(const CoreSurfaceGeometryConstraint& geometry, double radius, double s)
{
    // The constraint sees the unscaled radius and scaling comes after it. If the geometry leaves
    // 14 unchanged, a scaling of 1.5 gives 21 on all four corners.
    const double r = geometry.radius(radius) * s;
    return CoreBorderRadius{r, r, r, r};
}

} // namespace

ResolvedMockupBrowser resolveMockupBrowser(const ThemeData& theme)
{
    using T = CoreColorTokens;
    // The browser takes no style (its record has no fields), so only the theme varies the look.
    const ResolvedColorScheme& scheme = theme.colorScheme();
    const auto token = [&](const CoreColorToken& t) {
        return CoreColorToToolkit::toValue(scheme.resolve(CoreColor::fromToken(t)));
    };
    const CoreSurfaceGeometryConstraint& geometry = theme.geometry();
    const double s = theme.scaling();

    ResolvedMockupBrowser r;
    // Nothing here is multiplied by `s` or resolved to a toolkit colour, unlike the fields below.
    r.bodyStyle = CoreOutlinedContainerStyle{
            .backgroundColor = CoreColor::fromToken(T::surfaceContainerLow),
            .clearBackgroundGradient = false,
            .borderColor = CoreColor(0x00000000),
            .borderRadius = CoreBorderRadius{14, 14, 14, 14},
            .borderWidth = 0,
            .boxShadow = CoreShadowLayers{CoreShadowLayer{.blurRadius = 64, .inset = false, .offsetX = 0,
                                                          .offsetY = 24, .opacity = 0.125, .spreadRadius = 0}},
            .padding = CoreEdgeInsets(0, 0, 0, 0)};
    r.contentColor = token(T::surface);
    r.contentRadius = browserScaledRadius(geometry, 14, s);
    r.toolbarHeight = 44 * s;
    // The page's top inset equals the bar's height, so its content starts below the bar; at a
    // scaling of 1.5 both are 66. The height must be set first.
    r.contentPadding = QMarginsF(0, r.toolbarHeight, 0, 0);
    r.contentTextStyle = CoreTextStyleToToolkit::toValue(
            CoreTextStyle{.role = CoreTextStyleToken::bodySmall, .color = CoreColor::fromToken(T::onSurfaceVariant)},
            theme);
    const CoreEdgeInsets toolbarPadding = geometry.insets(CoreEdgeInsets(12, 0, 12, 0));
    r.toolbarPadding = QMarginsF(toolbarPadding.left() * s, toolbarPadding.top() * s, toolbarPadding.right() * s,
                                 toolbarPadding.bottom() * s);
    r.toolbarColor = token(T::surfaceContainerLow);
    // Multiplies the token's own alpha instead of replacing it: an opaque colour ends at 0.88, one
    // at 0.5 ends at 0.44.
    r.toolbarColor.setAlphaF(float(r.toolbarColor.alphaF() * 0.88));
    r.toolbarBorderColor = token(T::surfaceContainer);
    // The theme's minimum stroke is not scaled, and the line never gets thinner than `s`. With a
    // scaling of 1.5, a minimum of 2 gives 2, while a minimum of 1, or none, gives 1.5.
    r.toolbarBorderWidth = std::max(s, geometry.minStrokeWidth.value_or(s));
    r.toolbarBlur = 20 * s;
    r.frameRadius = browserScaledRadius(geometry, 14, s);
    // Only the top corners follow the frame, so `frameRadius` has to be set before this; the
    // bottom edge stays square.
    r.toolbarRadius = CoreBorderRadius{r.frameRadius.topLeft, r.frameRadius.topRight, 0, 0};
    r.toolbarSpacing = 8 * s;
    r.dotSize = 8 * s;
    r.dotSpacing = 6 * s;
    r.dotRadius = browserScaledRadius(geometry, 9999, s);
    r.closeDotColor = token(T::error);
    r.minimizeDotColor = token(T::warning);
    r.zoomDotColor = token(T::success);
    r.frameBorderColor = token(T::outlineVariant);
    r.frameBorderWidth = r.toolbarBorderWidth;
    // An inset shadow with no blur, moved down by 1, leaves a hard line along the inner top edge.
    // The colour is in ARGB order: white with alpha 0x59, which is 89 of 255 or about 35%.
    r.frameShadows = CoreShadowLayersToToolkit::toValue(
            CoreShadowLayers{CoreShadowLayer{.blurRadius = 0, .inset = true, .offsetX = 0, .offsetY = 1, .opacity = 1,
                                             .spreadRadius = 0}},
            QColor::fromRgba(0x59FFFFFF), geometry, s);
    return r;
}

} // namespace varnel::vexa_kit
