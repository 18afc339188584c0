#pragma once
// Everything a tab strip draws, from the caller's style over the variant and size rows: one
// resolution for all its tabs, with the per-tab colours and label styles as plain functions of a
// tab's selected, hovered and pressed flags.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/interaction/focus_outline.h"
#include "vexa_kit/surface/box_shadow_list.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/tabs/core_tab_variant.h"
#include "vexa_core/component/contracts/tabs/core_tab_variant_style.h"
#include "vexa_core/component/contracts/tabs/core_tabs_size.h"
#include "vexa_core/component/contracts/tabs/core_tabs_style.h"

#include <QColor>
#include <QEasingCurve>
#include <QMarginsF>
#include <QMetaType>
#include <chrono>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedTabs {
    Q_GADGET
    Q_PROPERTY(QColor indicatorColor MEMBER indicatorColor)
    Q_PROPERTY(QColor hiddenIndicatorColor MEMBER hiddenIndicatorColor)
    Q_PROPERTY(double indicatorThickness MEMBER indicatorThickness)
    Q_PROPERTY(bool indicatorLine MEMBER indicatorLine)
    Q_PROPERTY(QColor trackColor MEMBER trackColor)
    Q_PROPERTY(double trackRadius MEMBER trackRadius)
    Q_PROPERTY(double tabRadius MEMBER tabRadius)
    Q_PROPERTY(QColor trackBorderColor READ drawnTrackBorderColor)
    Q_PROPERTY(double trackBorderWidth MEMBER trackBorderWidth)
    Q_PROPERTY(double trackPaddingLeft READ trackPaddingLeft)
    Q_PROPERTY(double trackPaddingTop READ trackPaddingTop)
    Q_PROPERTY(double trackPaddingRight READ trackPaddingRight)
    Q_PROPERTY(double trackPaddingBottom READ trackPaddingBottom)
    Q_PROPERTY(double tabPaddingLeft READ tabPaddingLeft)
    Q_PROPERTY(double tabPaddingTop READ tabPaddingTop)
    Q_PROPERTY(double tabPaddingRight READ tabPaddingRight)
    Q_PROPERTY(double tabPaddingBottom READ tabPaddingBottom)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(double tabMinHeight MEMBER tabMinHeight)
    Q_PROPERTY(int durationMs READ durationMs)
    Q_PROPERTY(QEasingCurve curve MEMBER curve)
    Q_PROPERTY(varnel::vexa_kit::BoxShadowList stripShadows READ stripShadowList)
    Q_PROPERTY(varnel::vexa_kit::FocusOutlineLook focusOutline MEMBER focusOutline)

public:
    QColor indicatorColor;
    QColor hiddenIndicatorColor;
    double indicatorThickness = 0;
    // The underline marks the selected tab with a line; the pill raises it on the track instead.
    bool indicatorLine = true;
    QColor trackColor = Qt::transparent;
    double trackRadius = 0;
    double tabRadius = 0;
    // None: the variant draws no line under the strip.
    std::optional<QColor> trackBorderColor;
    double trackBorderWidth = 0;
    QMarginsF trackPadding;
    QMarginsF tabPadding;
    double gap = 0;
    double tabMinHeight = 0;
    QColor selectedLabelColor;
    QColor unselectedLabelColor;
    ToolkitTextStyle selectedLabelStyle;
    ToolkitTextStyle unselectedLabelStyle;
    QColor hoverLayer;
    QColor pressedLayer;
    std::chrono::milliseconds duration{0};
    QEasingCurve curve;
    QList<ToolkitBoxShadow> stripShadows;
    FocusOutlineLook focusOutline;

    // Pressed wins over hovered; neither is transparent.
    Q_INVOKABLE QColor background(bool hovered, bool pressed) const;
    // The colour the tab's indicator animates towards.
    Q_INVOKABLE QColor indicator(bool selected) const;
    // The label's font, colour and line height.
    Q_INVOKABLE varnel::vexa_kit::DisplayTextStyle label(bool selected) const;

    QColor drawnTrackBorderColor() const { return trackBorderColor.value_or(QColor(Qt::transparent)); }
    double trackPaddingLeft() const { return trackPadding.left(); }
    double trackPaddingTop() const { return trackPadding.top(); }
    double trackPaddingRight() const { return trackPadding.right(); }
    double trackPaddingBottom() const { return trackPadding.bottom(); }
    double tabPaddingLeft() const { return tabPadding.left(); }
    double tabPaddingTop() const { return tabPadding.top(); }
    double tabPaddingRight() const { return tabPadding.right(); }
    double tabPaddingBottom() const { return tabPadding.bottom(); }
    int durationMs() const { return int(duration.count()); }
    BoxShadowList stripShadowList() const { return {stripShadows}; }
    bool operator==(const ResolvedTabs&) const = default;
};

// The variant's row of looks.
const vexa_core::CoreTabVariantStyle& tabVariantRow(vexa_core::CoreTabVariant variant);

// `textScale` is the window's text scale and `reducedMotion` the rule where the strip sits.
ResolvedTabs resolveTabs(const ThemeData& theme, double textScale, bool reducedMotion,
                         const std::optional<vexa_core::CoreTabsStyle>& style, vexa_core::CoreTabVariant variant,
                         vexa_core::CoreTabsSize size);

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedTabs)
