/*
 * Works out a chat bubble's look, its width limit and its tail's outline. The side is settled
 * first because the default variant follows from it, and the variant's row then supplies colours,
 * padding and width factor that the caller's style leaves open. Fill and glass depend on each
 * other, so their lines run in a fixed order. The two helpers are pure functions of their
 * arguments.
 */
#include "vexa_kit/display/chat_bubble_style.h"

#include "vexa_kit/convert/core_border_radius_to_toolkit.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"

#include "vexa_core/component/contracts/chat_bubble/core_chat_bubble_variant_style.h"
#include "vexa_core/component/core_style.h"

#include <cmath>
#include <limits>

namespace varnel::vexa_kit {

ResolvedChatBubble resolveChatBubble(const ThemeData& theme, int depth, std::optional<vexa_core::CoreChatAlignment> alignment,
                                     std::optional<vexa_core::CoreChatAlignment> scoped,
                                     const std::optional<vexa_core::CoreChatBubbleStyle>& callerStyle,
                                     std::optional<vexa_core::CoreChatBubbleVariant> variant, bool showTail)
{
    using namespace vexa_core;
    const CoreSurfaceGeometryConstraint& geometry = theme.geometry();
    ResolvedChatBubble r;
    // Own side, then the scope's, then start: a bubble with no side in a scope of end resolves to
    // end.
    r.alignment = alignment.value_or(scoped.value_or(CoreChatAlignment::start));
    r.variant = variant.value_or(CoreChatBubbleVariantStyle::defaultVariantFor(r.alignment));
    const CoreChatBubbleVariantStyle& row = CoreChatBubbleVariantStyle::of(r.variant);
    const CoreChatBubbleStyle chain = resolveStyleChain(CoreChatBubbleStyle{}, {std::nullopt, std::nullopt, callerStyle});

    r.padding = CoreEdgeInsetsToToolkit::toValue(chain.padding.value_or(row.padding.value_or(CoreEdgeInsets(14, 10, 14, 10))),
                                                 geometry);
    const QColor background = CoreColorToToolkit::toValue(theme.colorScheme().resolve(chain.backgroundColor.value_or(row.backgroundColor)));
    r.glassLayer = resolveDisplayGlass(theme, depth, background);
    r.backgroundColor = r.glassLayer.scaled(background);
    // A fill that ends fully transparent drops its glass; the test needs the scaled colour, so it
    // comes after the line above.
    if (r.backgroundColor.alpha() == 0)
        r.glassLayer = {};
    r.foregroundColor = CoreColorToToolkit::toValue(theme.colorScheme().resolve(chain.foregroundColor.value_or(row.foregroundColor)));
    const CoreBorderRadius corners = chain.tailRadius ? withTailCorner(CoreChatBubbleTailEdge::bottom, r.alignment)
                                                      : chain.borderRadius.value_or(CoreBorderRadius{14, 14, 14, 14});
    r.borderRadius = CoreBorderRadiusToToolkit::toValue(corners, geometry);
    r.maxWidthFactor = chain.maxWidthFactor.value_or(row.maxWidthFactor.value_or(0.75));

    CoreTextStyle text;
    text.role = CoreTextStyleToken::bodyLarge;
    const CoreTextStyle merged = text.merge(chain.textStyle);
    // The bubble's foreground is passed only when the merged text has no colour, so a caller's
    // text colour is kept.
    r.textStyle.style = CoreTextStyleToToolkit::toValue(merged, theme, merged.color ? std::nullopt
                                                                                    : std::optional(r.foregroundColor));
    r.showTail = showTail;
    return r;
}

double chatBubbleMaxWidth(double offered, double factor)
{
    // NaN counts as unbounded too. Returning here also avoids infinity times a factor of 0, which
    // is NaN.
    if (std::isnan(offered) || std::isinf(offered))
        return std::numeric_limits<double>::infinity();
    return offered * factor;
}

QPainterPath chatTailPath(QSizeF size, double tipLength, bool isEnd, bool isTop)
{
    const double w = size.width();
    const double h = size.height();
    const double d = std::hypot(w, h);
    // Steps back tipLength along the slanted edge. A box of 8 by 8 with a tip of 4 has d = 11.31,
    // so ux and uy are 2.83; an empty box gives 0 instead of dividing by zero.
    const double ux = d > 0 ? tipLength * w / d : 0;
    const double uy = d > 0 ? tipLength * h / d : 0;
    const auto f = [&](double y) { return isTop ? h - y : y; };
    // Mirrored for a start bubble: x measured from the right.
    const auto x = [&](double along) { return isEnd ? along : w - along; };
    QPainterPath path;
    path.moveTo(x(0), f(0));
    path.lineTo(x(w - ux), f(h - uy));
    // With those numbers a bottom end tail curves from (5.17, 5.17) to (4, 8), its control point
    // on the corner (8, 8).
    path.quadTo(x(w), f(h), x(w - tipLength), f(h));
    path.lineTo(x(0), f(h));
    path.closeSubpath();
    return path;
}

} // namespace varnel::vexa_kit
