/*
 * Flattens a resolved island, whose parts are optional, into a plain value that QML can read, and
 * resolves that value from the style object's current inputs.
 */
#include "vexa_kit/mockup/mockup_fold_island.h"

#include "vexa_kit/theme/default_text_style.h"

namespace varnel::vexa_kit {

MockupFoldIslandLook mockupFoldIslandLookOf(const std::optional<ResolvedMockupFoldableIsland>& island)
{
    MockupFoldIslandLook look;
    // The default look already means no island, with zero flags and empty rects.
    if (!island)
        return look;
    look.present = true;
    look.insets = MediaPadding{island->insets.left(), island->insets.top(), island->insets.right(),
                               island->insets.bottom()};
    look.hasCamera = island->camera.has_value();
    look.camera = island->camera.value_or(QRectF());
    look.cameraColor = island->cameraColor;
    look.clock = island->clock;
    look.clockText = island->clockText;
    look.clockFont = DefaultTextStyle::fontOf(island->clockStyle);
    look.clockColor = island->clockStyle.color.value_or(QColor());
    // The indicator counts as present only with its rect and both paths; if one is missing the
    // flag stays false, though the parts that exist are still copied.
    look.hasIndicator = island->indicator && island->indicatorPath && island->indicatorDotsPath;
    look.indicator = island->indicator.value_or(QRectF());
    look.indicatorPath = island->indicatorPath.value_or(QPainterPath());
    look.indicatorColor = island->indicatorColor;
    look.indicatorDotsPath = island->indicatorDotsPath.value_or(QPainterPath());
    look.indicatorDotsColor = island->indicatorDotsColor;
    return look;
}

// Reads only the theme and the three stored inputs, so equal inputs give an equal look.
MockupFoldIslandLook MockupFoldIslandStyle::resolve(const ThemeData& theme) const
{
    return mockupFoldIslandLookOf(resolveMockupFoldableIsland(
            theme, style_, cover_ ? vexa_core::CoreMockupFoldScreen::cover : vexa_core::CoreMockupFoldScreen::inner,
            width_));
}

} // namespace varnel::vexa_kit
