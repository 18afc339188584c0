/*
 * Works out the colours, radii, border and shadows that the board paints, and the durations it
 * animates with. resolveFlexiBoard() merges the board's own theme with the colour scheme of the
 * app theme into one value, and the style object calls it through its resolve() override with the
 * board theme it holds. Durations take a separate path through the motion rule.
 */
#include "flexi_board/views/flexi_board_style.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/motion/motion_rules.h"

#include <QQuickItem>

namespace varnel::flexi_board {

using vexa_kit::CoreColorToToolkit;

namespace {

// How long a tab takes to change its shape.
constexpr std::chrono::milliseconds tabShapeDuration{200};
// The hover border of a column.
constexpr double hoverBorderWidth = 1.5;
// The drop-target tab's primary colour is this see-through.
constexpr double dropTargetAlpha = 0.2;

} // namespace

// Colours and radii of the board theme are copied as they stand; those of the app's scheme are
// converted to toolkit colours first. The result depends on the two arguments alone.
FlexiBoardLook resolveFlexiBoard(const vexa_kit::ThemeData& theme, const FlexiBoardTheme& board)
{
    const auto& scheme = theme.colorScheme();
    FlexiBoardLook look;
    look.canvasColor = board.canvasColor;
    look.columnColor = board.columnColor;
    look.headerColor = board.headerColor;
    look.acceptColor = board.acceptColor;
    look.rejectColor = board.rejectColor;
    look.columnRadius = board.columnRadius;
    look.cardRadius = board.cardRadius;
    look.hoverBorder = CoreColorToToolkit::toValue(scheme.primary());
    look.refusedBorder = CoreColorToToolkit::toValue(scheme.error());
    look.borderWidth = hoverBorderWidth;
    look.divider = CoreColorToToolkit::toValue(scheme.outlineVariant());
    look.tabActive = CoreColorToToolkit::toValue(scheme.primaryContainer());
    look.tabIdle = CoreColorToToolkit::toValue(scheme.surfaceContainerHigh());
    // Starts as a copy of the opaque-or-not primary colour and then has its alpha replaced by 0.2,
    // leaving hoverBorder itself untouched.
    look.tabDropTarget = look.hoverBorder;
    look.tabDropTarget.setAlphaF(dropTargetAlpha);
    look.text = CoreColorToToolkit::toValue(scheme.onSurface());
    look.shadow = Qt::black;
    look.clear = Qt::transparent;
    // Elevation 8 as its three layers: umbra, penumbra and ambient light.
    const auto black = [](double alpha) { return QColor::fromRgbF(0, 0, 0, float(alpha)); };
    look.feedbackShadows.shadows = {
        {.color = black(0.2), .offset = {0, 5}, .spreadRadius = -3, .blurRadius = 5},
        {.color = black(0.14), .offset = {0, 8}, .spreadRadius = 1, .blurRadius = 10},
        {.color = black(0.12), .offset = {0, 3}, .spreadRadius = 2, .blurRadius = 14},
    };
    // The shadow's corners take the card's radius on all four sides, so a card radius of 12 gives
    // 12 at each corner.
    const double r = board.cardRadius;
    look.feedbackCorners.radius = {.topLeft = r, .topRight = r, .bottomLeft = r, .bottomRight = r};
    return look;
}

void FlexiBoardStyle::setTheme(const QVariant& theme)
{
    // A QVariant that holds no board theme, such as an undefined value from QML, resets to the
    // default-constructed theme.
    update(theme_, theme.canConvert<FlexiBoardTheme>() ? theme.value<FlexiBoardTheme>() : FlexiBoardTheme{});
}

int FlexiBoardStyle::tabDuration() const
{
    // The fixed 200 ms go through the same rule as page durations, so tabs and pages react alike
    // to reduced motion.
    return pageDuration(int(tabShapeDuration.count()));
}

int FlexiBoardStyle::pageDuration(int milliseconds) const
{
    // The motion rule is looked up from an item, so the parent has to be a QQuickItem for it to
    // apply; with another parent or none, the duration comes back unchanged.
    auto* item = qobject_cast<QQuickItem*>(parent());
    const auto duration = std::chrono::milliseconds(milliseconds);
    return int((item ? vexa_kit::MotionRules::resolveMotionDuration(item, duration) : duration).count());
}

FlexiBoardLook FlexiBoardStyle::resolve(const vexa_kit::ThemeData& theme) const
{
    return resolveFlexiBoard(theme, theme_);
}

} // namespace varnel::flexi_board
