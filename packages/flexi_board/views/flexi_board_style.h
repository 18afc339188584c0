#pragma once
// What the board's views paint: the board theme's colours and radii beside the app theme's primary,
// error, outline and surface colours, and the page and tab durations after the reduced-motion rule.

#include "flexi_board/views/flexi_board_metatypes.h"
#include "vexa_kit/surface/box_shadow_list.h"
#include "vexa_kit/surface/surface_corners.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnel::flexi_board {

struct FlexiBoardLook {
    Q_GADGET
    Q_PROPERTY(QColor canvasColor MEMBER canvasColor)
    Q_PROPERTY(QColor columnColor MEMBER columnColor)
    Q_PROPERTY(QColor headerColor MEMBER headerColor)
    Q_PROPERTY(QColor acceptColor MEMBER acceptColor)
    Q_PROPERTY(QColor rejectColor MEMBER rejectColor)
    Q_PROPERTY(double columnRadius MEMBER columnRadius)
    Q_PROPERTY(double cardRadius MEMBER cardRadius)
    Q_PROPERTY(QColor hoverBorder MEMBER hoverBorder)
    Q_PROPERTY(QColor refusedBorder MEMBER refusedBorder)
    Q_PROPERTY(double borderWidth MEMBER borderWidth)
    Q_PROPERTY(QColor divider MEMBER divider)
    Q_PROPERTY(QColor tabActive MEMBER tabActive)
    Q_PROPERTY(QColor tabIdle MEMBER tabIdle)
    Q_PROPERTY(QColor tabDropTarget MEMBER tabDropTarget)
    Q_PROPERTY(QColor text MEMBER text)
    Q_PROPERTY(QColor shadow MEMBER shadow)
    Q_PROPERTY(QColor clear MEMBER clear)
    // The dragged card's copy: a black shadow of elevation 8 round the card's corners.
    Q_PROPERTY(varnel::vexa_kit::BoxShadowList feedbackShadows MEMBER feedbackShadows)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners feedbackCorners MEMBER feedbackCorners)

public:
    QColor canvasColor, columnColor, headerColor, acceptColor, rejectColor;
    double columnRadius = 0, cardRadius = 0;
    QColor hoverBorder, refusedBorder;
    double borderWidth = 0;
    QColor divider, tabActive, tabIdle, tabDropTarget, text, shadow, clear;
    vexa_kit::BoxShadowList feedbackShadows;
    vexa_kit::SurfaceCorners feedbackCorners;
    bool operator==(const FlexiBoardLook&) const = default;
};

FlexiBoardLook resolveFlexiBoard(const vexa_kit::ThemeData& theme, const FlexiBoardTheme& board);

class FlexiBoardStyle : public vexa_kit::ResolvedStyleOf<FlexiBoardLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::flexi_board::FlexiBoardLook value READ value NOTIFY valueChanged)
    // A FlexiBoardTheme; none gives the board's constant theme.
    Q_PROPERTY(QVariant theme READ theme WRITE setTheme)
    // The board's durations after the reduced-motion rule of the place the style is declared.
    Q_PROPERTY(int tabDuration READ tabDuration NOTIFY valueChanged)

public:
    using ResolvedStyleOf::ResolvedStyleOf;
    QVariant theme() const { return QVariant::fromValue(theme_); }
    void setTheme(const QVariant& theme);
    int tabDuration() const;
    Q_INVOKABLE int pageDuration(int milliseconds) const;

protected:
    FlexiBoardLook resolve(const vexa_kit::ThemeData& theme) const override;

private:
    FlexiBoardTheme theme_;
};

} // namespace varnel::flexi_board
