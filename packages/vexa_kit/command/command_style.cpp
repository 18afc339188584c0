/*
 * Works out what the command palette draws from two tables: the presentation picks the surface and
 * its size limits, and the size picks the measures of header, rows and footer. resolveCommand
 * joins the two rows and applies the theme's geometry, scale and colours. Insets are settled into
 * left and right here, so their readers need no text direction. commandInsetsValue then serves the
 * property getters that hand those insets to QML.
 */
#include "vexa_kit/command/command_style.h"

#include "vexa_kit/convert/core_border_radius_to_toolkit.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_cubic_bezier_to_toolkit.h"
#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/motion/motion_rules.h"

#include "vexa_core/color/core_color_tokens.h"

#include <limits>

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

// Marks a limit that does not apply. Infinity compares equal to itself, which is what lets
// scaled() recognise it.
constexpr double commandUnbounded = std::numeric_limits<double>::infinity();

// Surface values for one presentation, before scaling. The rows below are positional, so a new
// field belongs at the end, or each row must be changed with it.
struct CommandPresentationRow {
    std::optional<CoreColorToken> borderColor; // none: fully transparent
    double radius = 12;
    double borderWidth = 1;
    bool shadow = false;
    double minWidth = 0;
    double maxWidth = commandUnbounded;
    double resultsMinHeight = 240;
    double resultsMaxHeight = 320;
};

// Of the three presentations, the dialog alone has a shadow and a width cap, and fullscreen drops
// border, radius and height limits. A value outside the enumerators gets the last row, which is
// the inline one with a subtler outline and no minimum width.
CommandPresentationRow commandPresentationRow(CoreCommandPresentation presentation)
{
    using T = CoreColorTokens;
    switch (presentation) {
    case CoreCommandPresentation::inline_:
        return {T::outlineVariant, 12, 1, false, 240, commandUnbounded, 240, 320};
    case CoreCommandPresentation::dialog:
        return {T::outlineSubtle, 20, 1, true, 0, 640, 240, 400};
    case CoreCommandPresentation::fullscreen:
        return {std::nullopt, 0, 0, false, 0, commandUnbounded, 0, commandUnbounded};
    }
    return {T::outlineSubtle, 12, 1, false, 0, commandUnbounded, 240, 320};
}

// The member defaults are the medium row: commandSizeRow returns an empty initialiser for it, so
// editing a default here changes the medium palette and the fallback for unknown sizes.
struct CommandSizeRow {
    double headerHeight = 40;
    double iconSize = 20;
    CoreEdgeInsets headingPadding = CoreEdgeInsets::directional(10, 6, 12, 6);
    CoreEdgeInsets itemPadding{10, 8, 10, 8};
    double itemHeight = 40;
    CoreEdgeInsets footerPadding{20, 8, 20, 8};
    CoreTextStyleToken labelRole = CoreTextStyleToken::bodyMedium;
    double itemGap = 10;
    double itemIconSize = 16;
    CoreEdgeInsets shortcutPadding{6, 2, 6, 2};
};

CommandSizeRow commandSizeRow(CoreCommandSize size)
{
    switch (size) {
    case CoreCommandSize::sm:
        return {32, 16, CoreEdgeInsets::directional(10, 6, 8, 6), {10, 4, 10, 4}, 32, {12, 6, 12, 6},
                CoreTextStyleToken::bodySmall, 8, 14, {4, 1, 4, 1}};
    case CoreCommandSize::md:
        return {};
    case CoreCommandSize::lg:
        return {48, 24, CoreEdgeInsets::directional(10, 6, 16, 6), {12, 10, 12, 10}, 48, {24, 12, 24, 12},
                CoreTextStyleToken::bodyMedium, 12, 18, {8, 2, 8, 2}};
    }
    return {};
}

} // namespace

QVariantMap commandInsetsValue(const QMarginsF& insets)
{
    // QML looks these keys up by name, and a misspelt or renamed key reads as undefined there
    // instead of failing to compile.
    return {{QStringLiteral("left"), insets.left()},
            {QStringLiteral("top"), insets.top()},
            {QStringLiteral("right"), insets.right()},
            {QStringLiteral("bottom"), insets.bottom()}};
}

ResolvedCommand resolveCommand(const ThemeData& theme, bool reducedMotion, bool rightToLeft,
                               CoreCommandPresentation presentation, CoreCommandSize size)
{
    using T = CoreColorTokens;
    const ResolvedColorScheme& scheme = theme.colorScheme();
    const CoreSurfaceGeometryConstraint& geometry = theme.geometry();
    const double s = theme.scaling();
    const auto colour = [&](const CoreColorToken& t) { return CoreColorToToolkit::toValue(scheme.resolve(CoreColor::fromToken(t))); };
    const auto withAlpha = [](QColor c, double alpha) {
        c.setAlphaF(float(alpha));
        return c;
    };
    // Geometry comes first, then the side swap, then the scale. Only directional insets swap:
    // margins of 10 left and 12 right become 12 and 10 in right-to-left text, then 24 and 20 at
    // scaling 2. Plain insets keep their sides in both directions.
    const auto insets = [&](const CoreEdgeInsets& e) {
        const ToolkitInsetsGeometry g = CoreEdgeInsetsToToolkit::toGeometry(e, geometry);
        const QMarginsF m = g.directional && rightToLeft ? QMarginsF(g.margins.right(), g.margins.top(), g.margins.left(),
                                                                     g.margins.bottom())
                                                         : g.margins;
        return QMarginsF(m.left() * s, m.top() * s, m.right() * s, m.bottom() * s);
    };
    // The colour goes in twice, as a token in the core style and resolved as the argument, both
    // from the same token so that they cannot disagree.
    const auto text = [&](const CoreTextStyleToken& role, const CoreColorToken& on) {
        const CoreTextStyle core{.role = role, .color = CoreColor::fromToken(on)};
        return DisplayTextStyle{CoreTextStyleToToolkit::toValue(core, theme, colour(on))};
    };
    // An unbounded limit skips the multiplication, since infinity times a scale of 0 would be NaN.
    // A dialog's 640 at scaling 1.5 becomes 960.
    const auto scaled = [s](double v) { return v == commandUnbounded ? v : v * s; };
    const CommandPresentationRow p = commandPresentationRow(presentation);
    const CommandSizeRow z = commandSizeRow(size);

    ResolvedCommand r;
    // The container style takes core values: its colours stay unresolved, and its radius and
    // border width are set without geometry or scale, unlike the plain numbers further down.
    r.container.backgroundColor = CoreColor::fromToken(T::surfaceBright);
    r.container.borderColor = p.borderColor ? CoreColor::fromToken(*p.borderColor) : CoreColor::fromChannels(0, 0, 0, 0);
    r.container.borderRadius = CoreBorderRadius{p.radius, p.radius, p.radius, p.radius};
    r.container.borderWidth = p.borderWidth;
    r.container.boxShadow = p.shadow ? CoreShadowLayers{CoreShadowLayer{.blurRadius = 40, .inset = false, .offsetX = 0,
                                                                        .offsetY = 16, .opacity = 0.125,
                                                                        .spreadRadius = 0}}
                                     : CoreShadowLayers{};
    r.minWidth = scaled(p.minWidth);
    r.maxWidth = scaled(p.maxWidth);
    r.headerPadding = insets(CoreEdgeInsets(12, 0, 12, 0));
    r.headerHeight = z.headerHeight * s;
    r.searchIconGap = 10;
    r.searchIconSize = z.iconSize;
    r.searchIconColor = colour(T::onSurfaceVariant);
    // Zero alpha hides the search field's own focus border, so focusing it draws no outline inside
    // the palette.
    r.searchFieldStyle.focusedBorderColor = CoreColor::fromChannels(0, 0, 0, 0);
    r.resultsPadding = insets(CoreEdgeInsets(8, 8, 8, 8));
    r.itemSpacing = 2 * s;
    r.resultsMinHeight = scaled(p.resultsMinHeight);
    r.resultsMaxHeight = scaled(p.resultsMaxHeight);
    r.headingPadding = insets(z.headingPadding);
    r.headingStyle = text(CoreTextStyleToken::labelXs, T::onSurfaceSubtle);
    r.itemPadding = insets(z.itemPadding);
    r.itemHeight = z.itemHeight * s;
    // The corners go in equal and one radius serves the whole row, so a single corner is read
    // back. The geometry may alter the 8 before it is scaled.
    r.itemRadius = CoreBorderRadiusToToolkit::toValue(CoreBorderRadius{8, 8, 8, 8}, geometry).topLeft * s;
    r.highlightColor = colour(T::surfaceContainer);
    // The alpha is replaced, not multiplied, so a hovered row gets 0.03 whatever alpha the
    // scheme's colour has.
    r.hoverLayerColor = withAlpha(colour(T::onSurface), 0.03);
    r.pressedLayerColor = withAlpha(colour(T::onSurface), 0.12);
    r.labelStyle = text(z.labelRole, T::onSurface);
    r.itemGap = z.itemGap * s;
    r.itemIconSize = z.itemIconSize;
    r.itemIconColor = colour(T::onSurfaceVariant);
    r.descriptionStyle = text(CoreTextStyleToken::bodyXs, T::onSurfaceVariant);
    r.shortcutPadding = insets(z.shortcutPadding);
    // Copies the finished radius, already scaled, so it must follow the assignment of itemRadius.
    r.shortcutRadius = r.itemRadius;
    r.shortcutColor = colour(T::surfaceContainerHigh);
    r.shortcutStyle = text(CoreTextStyleToken::labelXs, T::onSurfaceVariant);
    r.mirrored = rightToLeft;
    r.duration = MotionRules::resolveMotionDuration(reducedMotion, std::chrono::milliseconds(150));
    // The initialisers list both x values before the y values: the control points are (0.42, 0)
    // and (0.58, 1), a symmetric ease in and out.
    r.curve = CoreCubicBezierToToolkit::toValue(CoreCubicBezier{.x1 = 0.42, .x2 = 0.58, .y1 = 0, .y2 = 1});
    r.footerPadding = insets(z.footerPadding);
    r.footerSpacing = 8 * s;
    r.footerColor = colour(T::surfaceBright);
    r.footerTextStyle = text(CoreTextStyleToken::bodyXs, T::onSurfaceSubtle);
    r.emptyPadding = QMarginsF();
    return r;
}

} // namespace varnel::vexa_kit
