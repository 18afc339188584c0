#pragma once
// What a chat bubble draws: its padding, corners and colours for its variant and side, how much of
// the offered width it may take, its text style, its glass when it has a visible fill, and the
// tail's measures. No length of the bubble follows the theme's scaling.

#include "vexa_kit/display/display_glass.h"
#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/surface/surface_corners.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/chat_bubble/core_chat_alignment.h"
#include "vexa_core/component/contracts/chat_bubble/core_chat_bubble_style.h"
#include "vexa_core/component/contracts/chat_bubble/core_chat_bubble_tail_edge.h"
#include "vexa_core/component/contracts/chat_bubble/core_chat_bubble_variant.h"

#include <QColor>
#include <QMarginsF>
#include <QMetaType>
#include <QPainterPath>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedChatBubble {
    Q_GADGET
    Q_PROPERTY(double paddingLeft READ paddingLeft)
    Q_PROPERTY(double paddingTop READ paddingTop)
    Q_PROPERTY(double paddingRight READ paddingRight)
    Q_PROPERTY(double paddingBottom READ paddingBottom)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners borderRadius READ corners)
    Q_PROPERTY(double radius READ radius)
    Q_PROPERTY(QColor backgroundColor MEMBER backgroundColor)
    Q_PROPERTY(QColor foregroundColor MEMBER foregroundColor)
    Q_PROPERTY(double maxWidthFactor MEMBER maxWidthFactor)
    Q_PROPERTY(bool isEnd READ isEnd)
    Q_PROPERTY(bool showTail MEMBER showTail)
    Q_PROPERTY(double tailWidth MEMBER tailWidth)
    Q_PROPERTY(double tailHeight MEMBER tailHeight)
    Q_PROPERTY(double tailTipLength MEMBER tailTipLength)
    Q_PROPERTY(double tailOutset MEMBER tailOutset)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle textStyle MEMBER textStyle)
    Q_PROPERTY(bool glass READ glass)
    Q_PROPERTY(QVariant blur READ blurValue)
    Q_PROPERTY(QVariant sheen READ sheenValue)

public:
    QMarginsF padding;
    ToolkitBorderRadius borderRadius;
    QColor backgroundColor;
    QColor foregroundColor;
    double maxWidthFactor = 0.75;
    vexa_core::CoreChatAlignment alignment = vexa_core::CoreChatAlignment::start;
    vexa_core::CoreChatBubbleVariant variant = vexa_core::CoreChatBubbleVariant::neutral;
    bool showTail = false;
    vexa_core::CoreChatBubbleTailEdge tailEdge = vexa_core::CoreChatBubbleTailEdge::bottom;
    double tailWidth = 8;
    double tailHeight = 8;
    double tailTipLength = 4;
    // How far the tail's tip stands beyond the bubble's side (it overlaps the bubble by 1).
    double tailOutset = 7;
    DisplayTextStyle textStyle;
    DisplayGlass glassLayer;

    double paddingLeft() const { return padding.left(); }
    double paddingTop() const { return padding.top(); }
    double paddingRight() const { return padding.right(); }
    double paddingBottom() const { return padding.bottom(); }
    SurfaceCorners corners() const { return {borderRadius}; }
    double radius() const { return borderRadius.topLeft; }
    bool isEnd() const { return alignment == vexa_core::CoreChatAlignment::end; }
    bool glass() const { return glassLayer.drawn(); }
    QVariant blurValue() const { return glassLayer.blurValue(); }
    QVariant sheenValue() const { return glassLayer.sheenValue(); }
    bool operator==(const ResolvedChatBubble&) const = default;
};

// `alignment` is the bubble's own side, `scoped` the one of the nearest alignment scope; `depth` the
// glass nesting where the bubble sits.
ResolvedChatBubble resolveChatBubble(const ThemeData& theme, int depth, std::optional<vexa_core::CoreChatAlignment> alignment,
                                     std::optional<vexa_core::CoreChatAlignment> scoped,
                                     const std::optional<vexa_core::CoreChatBubbleStyle>& style,
                                     std::optional<vexa_core::CoreChatBubbleVariant> variant, bool showTail);

// The widest a bubble may be when `offered` is the width its parent offers: unbounded stays unbounded.
double chatBubbleMaxWidth(double offered, double factor);

// The tail in a `size` box: a right triangle on the attached side whose outer corner, rounded over
// `tipLength`, lies on the bottom line (top line when `isTop`), pointing right for an end bubble.
QPainterPath chatTailPath(QSizeF size, double tipLength, bool isEnd, bool isTop);

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedChatBubble)
