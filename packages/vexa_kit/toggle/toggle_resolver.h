#pragma once
// Everything a toggle draws, from its style chain (the caller's `CoreToggleStyle`) over the size row
// and the variant row: the eight track surfaces, the thumb, the motion and the lens that flashes over
// the thumb when the toggle's own tap flips it. Plain values, so the whole look is tested without a
// window.

#include "vexa_kit/convert/toolkit_box_shadow.h"
#include "vexa_kit/interaction/focus_outline_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/outlined_container/core_outlined_container_style.h"
#include "vexa_core/component/contracts/toggle/core_toggle_style.h"
#include "vexa_core/component/contracts/toggle/core_toggle_variant.h"
#include "vexa_core/size/core_component_size.h"

#include <QColor>
#include <QEasingCurve>
#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <chrono>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedToggle {
    double trackWidth = 0;
    double trackHeight = 0;
    double thumbSize = 0;
    // The thumb's left offset in the padded area when on; off it sits at 0.
    double thumbTravel = 0;
    QMarginsF padding;
    ResolvedFocusOutline focusOutline;
    // The toggle paints its own disabled colours: the clickable never dims it.
    double disabledOpacity = 1;
    double pressedScale = 0.97;
    std::chrono::milliseconds pressDuration{0};
    std::chrono::milliseconds duration{0};
    QEasingCurve curve;
    QList<ToolkitBoxShadow> thumbShadows;

    vexa_core::CoreOutlinedContainerStyle trackOn;
    vexa_core::CoreOutlinedContainerStyle trackOff;
    vexa_core::CoreOutlinedContainerStyle trackOnHovered;
    vexa_core::CoreOutlinedContainerStyle trackOffHovered;
    vexa_core::CoreOutlinedContainerStyle trackOnPressed;
    vexa_core::CoreOutlinedContainerStyle trackOffPressed;
    vexa_core::CoreOutlinedContainerStyle trackDisabledOn;
    vexa_core::CoreOutlinedContainerStyle trackDisabledOff;

    QColor thumbOnColor;
    QColor thumbOffColor;
    QColor thumbDisabledOnColor;
    QColor thumbDisabledOffColor;

    vexa_core::CoreOutlinedContainerStyle lensStyle;
    // Where the lens sits relative to the padded track's outer corner.
    QPointF lensOffset;
    // The fraction of the lens animation spent fading in, and again fading out.
    double lensFade = 0.25;

    // Enabled: pressed wins over hovered. Disabled: the flat track of the value.
    const vexa_core::CoreOutlinedContainerStyle& track(bool enabled, bool on, bool hovered, bool pressed) const;
    QColor thumbColor(bool enabled, bool on) const;
    // The lens opacity at `t` (0..1) of its animation: a linear rise, a hold at 1, a linear fall.
    double lensOpacity(double t) const;

    bool operator==(const ResolvedToggle&) const = default;
};

ResolvedToggle resolveToggle(const ThemeData& theme, bool reducedMotion, vexa_core::CoreComponentSize size,
                             const std::optional<vexa_core::CoreToggleStyle>& style,
                             vexa_core::CoreToggleVariant variant = vexa_core::CoreToggleVariant::defaultVariant);

} // namespace varnel::vexa_kit
