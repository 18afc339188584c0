#pragma once
// What a toggle group draws: its container, the selected option's raised fill and soft shadows, the
// hover wash, option and label measures, and the label and icon styles of selected and other options.
// A disabled group has no wash and no shadow, and its disabled colours win over the caller's.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/interaction/clickable_area.h"
#include "vexa_kit/surface/box_shadow_list.h"
#include "vexa_kit/surface/surface_corners.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/outlined_container/core_outlined_container_style.h"
#include "vexa_core/component/contracts/toggle_group/core_toggle_group_style.h"
#include "vexa_core/size/core_component_size.h"

#include <QColor>
#include <QEasingCurve>
#include <QMarginsF>
#include <QMetaType>
#include <QVariant>
#include <chrono>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedToggleGroup {
    Q_GADGET
    Q_PROPERTY(QColor selectedBackground MEMBER selectedBackground)
    Q_PROPERTY(QColor unselectedBackground MEMBER unselectedBackground)
    Q_PROPERTY(varnel::vexa_kit::BoxShadowList selectedShadows MEMBER selectedShadows)
    // Undefined when disabled: no wash is drawn.
    Q_PROPERTY(QVariant hoverOverlay READ hoverOverlayValue)
    Q_PROPERTY(QVariant hoverOverlayRest READ hoverOverlayRestValue)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners itemRadius MEMBER itemRadius)
    Q_PROPERTY(double itemPaddingLeft READ itemPaddingLeft)
    Q_PROPERTY(double itemPaddingTop READ itemPaddingTop)
    Q_PROPERTY(double itemPaddingRight READ itemPaddingRight)
    Q_PROPERTY(double itemPaddingBottom READ itemPaddingBottom)
    Q_PROPERTY(double labelPaddingLeft READ labelPaddingLeft)
    Q_PROPERTY(double labelPaddingTop READ labelPaddingTop)
    Q_PROPERTY(double labelPaddingRight READ labelPaddingRight)
    Q_PROPERTY(double labelPaddingBottom READ labelPaddingBottom)
    Q_PROPERTY(double itemHeight MEMBER itemHeight)
    Q_PROPERTY(double itemMinWidth MEMBER itemMinWidth)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(QVariant clickableStyle READ clickableStyleValue)
    Q_PROPERTY(int durationMs READ durationMs)
    Q_PROPERTY(QEasingCurve curve MEMBER curve)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle labelStyle MEMBER labelStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle selectedLabelStyle MEMBER selectedLabelStyle)
    Q_PROPERTY(double iconSize MEMBER iconSize)
    Q_PROPERTY(QColor iconColor MEMBER iconColor)
    Q_PROPERTY(QColor selectedIconColor MEMBER selectedIconColor)

public:
    // Its padding and radius are the design values: the outlined container scales them itself.
    vexa_core::CoreOutlinedContainerStyle containerStyle;
    QColor selectedBackground;
    QColor unselectedBackground;
    BoxShadowList selectedShadows;
    std::optional<QColor> hoverOverlay;
    std::optional<QColor> hoverOverlayRest;
    SurfaceCorners itemRadius;
    QMarginsF itemPadding;
    QMarginsF labelPadding;
    double itemHeight = 0;
    double itemMinWidth = 0;
    double gap = 0;
    ClickablePressStyle clickableStyle;
    std::chrono::milliseconds duration{0};
    QEasingCurve curve;
    DisplayTextStyle labelStyle;
    DisplayTextStyle selectedLabelStyle;
    double iconSize = 0;
    QColor iconColor;
    QColor selectedIconColor;

    QVariant hoverOverlayValue() const { return hoverOverlay ? QVariant(*hoverOverlay) : QVariant(); }
    QVariant hoverOverlayRestValue() const { return hoverOverlayRest ? QVariant(*hoverOverlayRest) : QVariant(); }
    int durationMs() const { return int(duration.count()); }
    QVariant clickableStyleValue() const { return QVariant::fromValue(clickableStyle); }
    double itemPaddingLeft() const { return itemPadding.left(); }
    double itemPaddingTop() const { return itemPadding.top(); }
    double itemPaddingRight() const { return itemPadding.right(); }
    double itemPaddingBottom() const { return itemPadding.bottom(); }
    double labelPaddingLeft() const { return labelPadding.left(); }
    double labelPaddingTop() const { return labelPadding.top(); }
    double labelPaddingRight() const { return labelPadding.right(); }
    double labelPaddingBottom() const { return labelPadding.bottom(); }
    bool operator==(const ResolvedToggleGroup&) const = default;
};

ResolvedToggleGroup resolveToggleGroup(const ThemeData& theme, bool reducedMotion, bool enabled,
                                       vexa_core::CoreComponentSize size,
                                       const std::optional<vexa_core::CoreToggleGroupStyle>& style);

// An option is selected when its value equals the group's; equal values select every such option.
bool toggleGroupSelects(const QVariant& optionValue, const QVariant& groupValue);

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedToggleGroup)
