#pragma once
// What a chip draws: its container style at rest, hovered, focused and pressed (the washed fills of
// its state colours), its text and icon styles, and the cast shadow that answers the pointer.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/interaction/clickable_area.h"
#include "vexa_kit/interaction/focus_outline.h"
#include "vexa_kit/surface/box_shadow_list.h"
#include "vexa_kit/surface/surface_corners.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/chip/core_chip_color.h"
#include "vexa_core/component/contracts/chip/core_chip_emphasis.h"
#include "vexa_core/component/contracts/chip/core_chip_shape.h"
#include "vexa_core/component/contracts/chip/core_chip_size.h"
#include "vexa_core/component/contracts/chip/core_chip_style.h"
#include "vexa_core/component/contracts/chip/core_chip_variant.h"
#include "vexa_core/component/contracts/outlined_container/core_outlined_container_style.h"

#include <QColor>
#include <QMetaType>
#include <QPointF>
#include <chrono>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedChip {
    Q_GADGET
    Q_PROPERTY(double minHeight MEMBER minHeight)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle labelStyle MEMBER labelStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle secondaryStyle MEMBER secondaryStyle)
    Q_PROPERTY(double leadingIconSize MEMBER leadingIconSize)
    Q_PROPERTY(double trailingIconSize MEMBER trailingIconSize)
    Q_PROPERTY(QColor leadingIconColor MEMBER leadingIconColor)
    Q_PROPERTY(QColor trailingIconColor MEMBER trailingIconColor)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners borderRadius READ corners)
    Q_PROPERTY(varnel::vexa_kit::BoxShadowList castShadows READ castShadowList)
    Q_PROPERTY(int castFadeMs READ castFadeMs)
    Q_PROPERTY(bool reverseCast MEMBER reverseCast)
    Q_PROPERTY(QPointF pressOffset MEMBER pressOffset)
    // Undefined: the clickable's own pressed scale.
    Q_PROPERTY(QVariant pressedScale READ pressedScaleValue)
    // The clickable style resolved for the clickable: its press feedback and its focus ring.
    Q_PROPERTY(varnel::vexa_kit::ClickablePressStyle pressStyle MEMBER pressStyle)
    Q_PROPERTY(varnel::vexa_kit::FocusOutlineLook focusOutline MEMBER focusOutline)

public:
    vexa_core::CoreOutlinedContainerStyle resting;
    vexa_core::CoreOutlinedContainerStyle hovered;
    vexa_core::CoreOutlinedContainerStyle focused;
    vexa_core::CoreOutlinedContainerStyle pressed;
    // The radius through the geometry constraint, as the container draws it (× scaling).
    ToolkitBorderRadius borderRadius;
    double minHeight = 0;
    double gap = 0;
    DisplayTextStyle labelStyle;
    DisplayTextStyle secondaryStyle;
    double leadingIconSize = 0;
    double trailingIconSize = 0;
    QColor leadingIconColor;
    QColor trailingIconColor;
    QList<ToolkitBoxShadow> castShadows;
    std::chrono::milliseconds castFade{0};
    bool reverseCast = false;
    QPointF pressOffset;
    std::optional<double> pressedScale;
    // A disabled chip is not faded by its clickable: its colours say it.
    double disabledOpacity = 1.0;
    ClickablePressStyle pressStyle;
    FocusOutlineLook focusOutline;

    SurfaceCorners corners() const { return {borderRadius}; }
    BoxShadowList castShadowList() const { return {castShadows}; }
    int castFadeMs() const { return int(castFade.count()); }
    QVariant pressedScaleValue() const { return pressedScale ? QVariant(*pressedScale) : QVariant(); }
    // The container style for the state: pressed over focused over hovered; a disabled chip rests.
    const vexa_core::CoreOutlinedContainerStyle& containerFor(bool enabled, bool isPressed, bool isFocused,
                                                              bool isHovered) const;
    bool operator==(const ResolvedChip&) const = default;
};

ResolvedChip resolveChip(const ThemeData& theme, bool reducedMotion, vexa_core::CoreChipColor color,
                         const std::optional<vexa_core::CoreChipStyle>& style, vexa_core::CoreChipEmphasis emphasis,
                         bool enabled, bool selected, vexa_core::CoreChipShape shape, vexa_core::CoreChipSize size,
                         vexa_core::CoreChipVariant variant);

// The pressable chip's cast shows at rest and fades out while the pointer presses or hovers an
// enabled chip; a reversed cast does the opposite.
bool chipCastActive(bool reverse, bool enabled, bool pressed, bool hovered);

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedChip)
