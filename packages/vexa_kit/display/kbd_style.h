#pragma once
// What a keyboard-key cap draws. Its padding, radius and border width keep their logical size at
// every scaling; only the least size and the spacing between caps grow with it.

#include "vexa_kit/display/display_glass.h"
#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/surface/box_shadow_list.h"
#include "vexa_kit/surface/surface_corners.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/kbd/core_kbd_style.h"

#include <QColor>
#include <QMarginsF>
#include <QMetaType>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedKbd {
    Q_GADGET
    Q_PROPERTY(double minSize MEMBER minSize)
    Q_PROPERTY(double paddingLeft READ paddingLeft)
    Q_PROPERTY(double paddingTop READ paddingTop)
    Q_PROPERTY(double paddingRight READ paddingRight)
    Q_PROPERTY(double paddingBottom READ paddingBottom)
    Q_PROPERTY(double spacing MEMBER spacing)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners borderRadius READ corners)
    Q_PROPERTY(double radius READ radius)
    Q_PROPERTY(QColor backgroundColor MEMBER backgroundColor)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
    Q_PROPERTY(double borderWidth MEMBER borderWidth)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle textStyle MEMBER textStyle)
    Q_PROPERTY(varnel::vexa_kit::BoxShadowList castShadows READ castShadowList)
    Q_PROPERTY(varnel::vexa_kit::BoxShadowList rimShadows READ rimShadowList)
    Q_PROPERTY(bool glass READ glass)
    // The glass layer's values; undefined when absent.
    Q_PROPERTY(QVariant blur READ blurValue)
    Q_PROPERTY(QVariant sheen READ sheenValue)

public:
    double minSize = 0;
    QMarginsF padding;
    double spacing = 0;
    ToolkitBorderRadius borderRadius;
    QColor backgroundColor;
    QColor borderColor;
    double borderWidth = 0;
    DisplayTextStyle textStyle;
    QList<ToolkitBoxShadow> castShadows;
    QList<ToolkitBoxShadow> rimShadows;
    DisplayGlass glassLayer;

    double paddingLeft() const { return padding.left(); }
    double paddingTop() const { return padding.top(); }
    double paddingRight() const { return padding.right(); }
    double paddingBottom() const { return padding.bottom(); }
    SurfaceCorners corners() const { return {borderRadius}; }
    // Qt Quick's rectangle rounds every corner alike: the top-left one stands for them.
    double radius() const { return borderRadius.topLeft; }
    BoxShadowList castShadowList() const { return {castShadows}; }
    BoxShadowList rimShadowList() const { return {rimShadows}; }
    bool glass() const { return glassLayer.drawn(); }
    QVariant blurValue() const { return glassLayer.blurValue(); }
    QVariant sheenValue() const { return glassLayer.sheenValue(); }
    bool operator==(const ResolvedKbd&) const = default;
};

// `depth` is the glass nesting where the cap sits (SurfaceDepth::of). InvalidArgumentError for
// directional padding, which has no fixed left or right.
ResolvedKbd resolveKbd(const ThemeData& theme, int depth, const std::optional<vexa_core::CoreKbdStyle>& style);

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedKbd)
