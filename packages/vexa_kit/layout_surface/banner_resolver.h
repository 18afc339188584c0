#pragma once
// Everything a banner draws, from its style chain over the tone row of its variant and emphasis:
// the fill (through the content material at its depth), the glass and cast values, the icon, the
// title and description styles, the action's restyle, and the body's measures.

#include "vexa_kit/display/display_glass.h"
#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/surface/box_shadow_list.h"
#include "vexa_kit/surface/surface_corners.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/banner/core_banner_emphasis.h"
#include "vexa_core/component/contracts/banner/core_banner_style.h"
#include "vexa_core/component/contracts/banner/core_banner_variant.h"
#include "vexa_core/component/contracts/button/core_button_style.h"
#include "vexa_core/component/contracts/focus_outline/core_focus_outline_style.h"

#include <QColor>
#include <QMarginsF>
#include <QMetaType>
#include <QString>
#include <optional>

namespace varnel::vexa_kit {

// One row of the tone table, colours as scheme tokens (a second role is the first's fallback).
struct CoreBannerVariantStyle {
    vexa_core::CoreColor background;
    vexa_core::CoreColor iconColor;
    vexa_core::CoreColor titleColor;
    vexa_core::CoreColor descriptionColor;
    // Sets only the band between the focus ring and the action.
    std::optional<vexa_core::CoreFocusOutlineStyle> focusOutline;

    static const CoreBannerVariantStyle& of(vexa_core::CoreBannerVariant variant, vexa_core::CoreBannerEmphasis emphasis);
};

// The Lucide icon of a tone.
QString bannerIconName(vexa_core::CoreBannerVariant variant);

struct ResolvedBanner {
    Q_GADGET
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners corners READ corners)
    Q_PROPERTY(double radius READ radius)
    Q_PROPERTY(double minHeight MEMBER minHeight)
    Q_PROPERTY(double paddingLeft READ paddingLeft)
    Q_PROPERTY(double paddingTop READ paddingTop)
    Q_PROPERTY(double paddingRight READ paddingRight)
    Q_PROPERTY(double paddingBottom READ paddingBottom)
    Q_PROPERTY(QString iconName MEMBER iconName)
    Q_PROPERTY(double iconSize MEMBER iconSize)
    Q_PROPERTY(QColor iconColor MEMBER iconColor)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle titleStyle MEMBER titleStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle descriptionStyle MEMBER descriptionStyle)
    Q_PROPERTY(double titleGap MEMBER titleGap)
    Q_PROPERTY(double leadingGap MEMBER leadingGap)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(double contentMinWidth MEMBER contentMinWidth)
    Q_PROPERTY(double runSpacing MEMBER runSpacing)
    Q_PROPERTY(varnel::vexa_kit::BoxShadowList castShadows READ castShadowList)
    Q_PROPERTY(bool glass READ glassDrawn)
    Q_PROPERTY(QVariant blur READ blurValue)
    Q_PROPERTY(QVariant sheen READ sheenValue)

public:
    QColor background;
    ToolkitBorderRadius borderRadius;
    double minHeight = 0;
    QMarginsF padding;
    QString iconName;
    double iconSize = 0;
    QColor iconColor;
    DisplayTextStyle titleStyle;
    DisplayTextStyle descriptionStyle;
    double titleGap = 0;
    double leadingGap = 0;
    double gap = 0;
    double contentMinWidth = 0;
    double runSpacing = 0;
    QList<ToolkitBoxShadow> castShadows;
    DisplayGlass glass;
    // The action's restyle: for every variant but plain, and for plain.
    vexa_core::CoreButtonStyle actionStyle;
    vexa_core::CoreButtonStyle plainActionStyle;

    SurfaceCorners corners() const { return {borderRadius}; }
    double radius() const { return borderRadius.topLeft; }
    double paddingLeft() const { return padding.left(); }
    double paddingTop() const { return padding.top(); }
    double paddingRight() const { return padding.right(); }
    double paddingBottom() const { return padding.bottom(); }
    BoxShadowList castShadowList() const { return {castShadows}; }
    bool glassDrawn() const { return glass.drawn(); }
    QVariant blurValue() const { return glass.blurValue(); }
    QVariant sheenValue() const { return glass.sheenValue(); }
    bool operator==(const ResolvedBanner&) const = default;
};

// `depth` is the glass nesting where the banner sits, `rightToLeft` the direction its directional
// padding follows.
ResolvedBanner resolveBanner(const ThemeData& theme, int depth, bool rightToLeft,
                             const std::optional<vexa_core::CoreBannerStyle>& style, bool hasAction,
                             vexa_core::CoreBannerVariant variant, vexa_core::CoreBannerEmphasis emphasis);

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedBanner)
