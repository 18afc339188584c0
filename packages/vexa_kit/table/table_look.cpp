/*
 * Resolves a table's style record against a theme into the values the table is drawn with. Most
 * fields take the caller's value or a fallback given here, and then pass through the theme's
 * colour scheme, geometry or scaling. TableStyle supplies the inputs: the style it holds and the
 * glass depth found from its parent item.
 */
#include "vexa_kit/table/table_look.h"

#include "vexa_kit/convert/core_border_radius_to_toolkit.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/interaction/stroke_width.h"
#include "vexa_kit/surface/injected_cast.h"
#include "vexa_kit/theme/surface_depth.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style.h"

#include <QQuickItem>

namespace varnel::vexa_kit {

ResolvedTable resolveTable(const ThemeData& theme, int depth, const std::optional<vexa_core::CoreTableStyle>& callerStyle)
{
    using namespace vexa_core;
    const ResolvedColorScheme& scheme = theme.colorScheme();
    const CoreSurfaceGeometryConstraint& geometry = theme.geometry();
    const double s = theme.scaling();
    const auto colour = [&](const CoreColor& color) { return CoreColorToToolkit::toValue(scheme.resolve(color)); };
    const CoreTableStyle style = resolveStyleChain(CoreTableStyle{}, {std::nullopt, callerStyle});
    ResolvedTable r;

    // No colour leaves the background empty, which is kept distinct from a colour that is set but
    // transparent.
    if (style.backgroundColor) {
        const QColor fill = colour(*style.backgroundColor);
        // Only a visible fill takes the content material's glass; a transparent one has none.
        if (fill.alpha() > 0) {
            // The layer has to come first, because the stored background is the fill as scaled by
            // it.
            r.glassLayer = resolveDisplayGlass(theme, depth, fill);
            r.background = r.glassLayer.scaled(fill);
        } else {
            r.background = fill;
        }
    }
    r.dividerColor = resolveSurfaceStroke(theme, colour(style.dividerColor.value_or(CoreColor::fromToken(CoreColorTokens::outlineVariant))));
    r.dividerWidth = resolveStrokeWidth(style.dividerWidth.value_or(1), geometry, s);
    r.borderWidth = resolveStrokeWidth(style.borderWidth.value_or(0), geometry, s);
    // The corners are the table's own, not the style's.
    r.radius = CoreBorderRadiusToToolkit::toValue(CoreBorderRadius{8, 8, 8, 8}, geometry).topLeft * s;
    // The style record has no row colour: body cells are transparent, and the box carries the background.
    r.rowColor = QColor(Qt::transparent);
    r.hoverColor = colour(CoreColor::fromToken(CoreColorTokens::onSurface, 0.03));
    r.selectedRowColor = colour(style.selectedRowColor.value_or(CoreColor::fromToken(CoreColorTokens::surfaceContainerHigh)));
    // Converts first and scales each side afterwards: at a scaling of 1.5, a converted left margin
    // of 4 becomes 6.
    const auto padding = [&](const std::optional<CoreEdgeInsets>& given, const CoreEdgeInsets& fallback) {
        const QMarginsF m = CoreEdgeInsetsToToolkit::toValue(given.value_or(fallback), geometry);
        return QMarginsF(m.left() * s, m.top() * s, m.right() * s, m.bottom() * s);
    };
    r.headerPadding = padding(style.headerPadding, CoreEdgeInsets(4, 10, 4, 10));
    r.cellPadding = padding(style.cellPadding, CoreEdgeInsets(4, 12, 4, 12));

    // The role and colour set here are the base into which the caller's header text style is
    // merged; the body text below works the same way.
    CoreTextStyle header;
    header.role = CoreTextStyleToken::labelMedium;
    header.color = CoreColor::fromToken(CoreColorTokens::onSurfaceSubtle);
    r.headerText.style = CoreTextStyleToToolkit::toValue(header.merge(style.headerTextStyle), theme);
    CoreTextStyle body;
    body.role = CoreTextStyleToken::labelLarge;
    body.color = CoreColor::fromToken(CoreColorTokens::onSurface);
    r.bodyText.style = CoreTextStyleToToolkit::toValue(body.merge(style.cellTextStyle), theme);
    r.castShadows = resolveInjectedCast(theme);
    return r;
}

ResolvedTable TableStyle::resolve(const ThemeData& theme) const
{
    // The cast gives null when the parent is missing or is not a QQuickItem, so the depth lookup
    // can be handed a null item.
    return resolveTable(theme, SurfaceDepth::of(qobject_cast<QQuickItem*>(parent())), style_);
}

} // namespace varnel::vexa_kit
