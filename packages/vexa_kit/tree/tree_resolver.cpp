/*
 * Computes the colours, measures, text styles and motion of a tree's rows from the theme and an
 * optional caller style. resolveTree merges the caller's style first, then fills each unset field
 * with a default, resolves colours through the theme's scheme and converts core types to toolkit
 * ones. The result is a plain value whose comparison looks into the rename field's record as well.
 */
#include "vexa_kit/tree/tree_resolver.h"

#include "vexa_kit/convert/core_border_radius_to_toolkit.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_cubic_bezier_to_toolkit.h"
#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/motion/motion_rules.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/tree/tree_rename.h"

namespace varnel::vexa_kit {

using namespace vexa_core;
using namespace std::chrono_literals;

namespace {

QColor treeColour(const ThemeData& theme, const CoreColor& color)
{
    return CoreColorToToolkit::toValue(theme.colorScheme().resolve(color));
}

// Goes through treeColour so that tokens and caller colours resolve against the same scheme; the
// opacity travels with the token, as in the 0.1 used for the drop highlight.
QColor treeToken(const ThemeData& theme, const CoreColorToken& token, double opacity = 1)
{
    return treeColour(theme, CoreColor::fromToken(token, opacity));
}

} // namespace

// Written out because a defaulted comparison would compare the shared pointer by address, and
// resolveTree allocates a new field record each time, so equal styles would look different. A
// member added to ResolvedTree has to be added here too.
bool ResolvedTree::operator==(const ResolvedTree& other) const
{
    // Equal when both point to the same record or both are null; otherwise both must be set and
    // their contents must match.
    const bool sameField = renameFieldStyle == other.renameFieldStyle
                           || (renameFieldStyle && other.renameFieldStyle && *renameFieldStyle == *other.renameFieldStyle);
    return sameField && indent == other.indent && padding == other.padding && rowHeight == other.rowHeight
           && rowGap == other.rowGap && radius == other.radius && branchIconStyle == other.branchIconStyle
           && leafIconStyle == other.leafIconStyle && motionDuration == other.motionDuration && curve == other.curve
           && expandedTurns == other.expandedTurns && selectedColor == other.selectedColor
           && dropHighlightColor == other.dropHighlightColor && accentColor == other.accentColor
           && hoverColor == other.hoverColor && labelStyle == other.labelStyle
           && selectedLabelStyle == other.selectedLabelStyle && chevronIconStyle == other.chevronIconStyle
           && chevronSlot == other.chevronSlot && gap == other.gap && trailingGap == other.trailingGap
           && pressedScale == other.pressedScale && proxySurfaceColor == other.proxySurfaceColor
           && proxyShadow == other.proxyShadow;
}

ResolvedTree resolveTree(const ThemeData& theme, bool reducedMotion, const std::optional<CoreTreeStyle>& style)
{
    // Fields the merged style leaves unset stay empty, which is what lets the value_or calls below
    // supply the defaults.
    const CoreTreeStyle chain = resolveStyleChain(CoreTreeStyle{}, {std::nullopt, style});
    const CoreSurfaceGeometryConstraint& geometry = theme.geometry();
    const double s = theme.scaling();
    ResolvedTree r;

    // Caller values and defaults are scaled alike: at a scaling of 1.5 the default indent of 18
    // becomes 27 and the default row height of 28 becomes 42.
    r.indent = chain.indent.value_or(18) * s;
    // Directional padding reads start as left: the tree is laid out left to right.
    const QMarginsF padding =
            CoreEdgeInsetsToToolkit::toGeometry(chain.rowPadding.value_or(CoreEdgeInsets(6, 0, 6, 0)), geometry).margins;
    r.padding = padding * s;
    r.rowHeight = chain.rowHeight.value_or(28) * s;
    r.rowGap = chain.rowGap.value_or(0) * s;
    // The four corners go in equal, so the top left one stands for all of them. The geometry
    // constraint is applied before the scaling.
    r.radius = CoreBorderRadiusToToolkit::toValue(CoreBorderRadius{6, 6, 6, 6}, geometry).topLeft * s;

    r.branchIconStyle = {14, treeToken(theme, CoreColorTokens::onSurfaceVariant)};
    r.leafIconStyle = {14, treeToken(theme, CoreColorTokens::onSurfaceSubtle)};
    r.chevronIconStyle = {12, treeToken(theme, CoreColorTokens::onSurfaceSubtle)};
    r.motionDuration = MotionRules::resolveMotionDuration(reducedMotion, 150ms);
    // The fields are listed as both x values, then both y values: the control points are (0.42, 0)
    // and (0.58, 1), a symmetric ease in and out.
    r.curve = CoreCubicBezierToToolkit::toValue(CoreCubicBezier{.x1 = 0.42, .x2 = 0.58, .y1 = 0, .y2 = 1});
    r.expandedTurns = 0.25;

    r.selectedColor = treeColour(theme, chain.selectedRowColor.value_or(CoreColor::fromToken(CoreColorTokens::surfaceContainerHigh)));
    r.dropHighlightColor = treeToken(theme, CoreColorTokens::primary, 0.1);
    r.accentColor = treeToken(theme, CoreColorTokens::primary);
    // There is no default here: an unset hover colour has to stay empty, since treeLookOf derives
    // hasHover from it.
    if (chain.hoverRowColor)
        r.hoverColor = treeColour(theme, *chain.hoverRowColor);

    // A colour the caller's style gives wins over the default one.
    const CoreTextStyle label =
            CoreTextStyle{.role = CoreTextStyleToken::codeSm, .color = CoreColor::fromToken(CoreColorTokens::onSurfaceVariant)}
                    .merge(chain.labelStyle);
    // Merged from its own default and its own caller style, so a labelStyle given by the caller
    // does not carry over to selected rows.
    const CoreTextStyle selected =
            CoreTextStyle{.role = CoreTextStyleToken::codeSm, .color = CoreColor::fromToken(CoreColorTokens::onSurface)}
                    .merge(chain.selectedLabelStyle);
    r.labelStyle = CoreTextStyleToToolkit::toValue(label, theme);
    r.selectedLabelStyle = CoreTextStyleToToolkit::toValue(selected, theme);
    // Takes the core style with the caller's label changes already merged, not the converted one.
    // It is set whatever the caller gives, which styleRenameField depends on.
    r.renameFieldStyle = std::make_shared<const CoreTextFieldStyle>(CoreTreeRenameRules::fieldStyle(label));

    r.proxySurfaceColor = treeToken(theme, CoreColorTokens::surface);
    QColor shadow = treeToken(theme, CoreColorTokens::shadow);
    // Replaces the alpha the token resolved to rather than multiplying it, so the shadow has an
    // opacity of 0.2 in any scheme.
    shadow.setAlphaF(0.2f);
    r.proxyShadow = ToolkitBoxShadow{.color = shadow, .offset = {}, .spreadRadius = 0, .blurRadius = 8, .inset = false};

    r.chevronSlot = 12 * s;
    r.gap = 6;
    r.trailingGap = 6;
    return r;
}

} // namespace varnel::vexa_kit
