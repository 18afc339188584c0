#pragma once
// What a tooltip bubble draws: a small inverted box ("on-surface", label-small text in "surface")
// with its padding, corner radius and outer gap, the glass values of the functional surface where
// it sits, and a tail that the resolved 0 × 0 keeps hidden.
//
// `TooltipStyle` can be held, and once settled it keeps its value when it loses its theme: a bubble
// whose tooltip went away keeps the look it had while it fades, although its panel no longer reads
// that tooltip's theme.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/surface/outlined_container_style.h"
#include "vexa_kit/surface/surface_corners.h"
#include "vexa_kit/theme/resolved_style.h"

#include "vexa_core/quality/core_surface_refraction.h"

#include <QColor>
#include <QMarginsF>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedTooltip {
    Q_GADGET
    // The bubble's fill: the background with the surface's opacity as its alpha, when it has one.
    Q_PROPERTY(QColor color READ color)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners corners READ corners)
    Q_PROPERTY(double radius READ radius)
    Q_PROPERTY(double paddingLeft READ paddingLeft)
    Q_PROPERTY(double paddingTop READ paddingTop)
    Q_PROPERTY(double paddingRight READ paddingRight)
    Q_PROPERTY(double paddingBottom READ paddingBottom)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(double tailWidth MEMBER tailWidth)
    Q_PROPERTY(double tailHeight MEMBER tailHeight)
    Q_PROPERTY(bool glass READ glass)
    Q_PROPERTY(bool drawsBackdropPass READ drawsBackdropPass)
    Q_PROPERTY(QVariant surfaceBlurValue READ surfaceBlurValue)
    Q_PROPERTY(QVariant sheenValue READ sheenValue)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle textStyle MEMBER textStyle)

public:
    QColor background;
    ToolkitBorderRadius borderRadius;
    QMarginsF padding;
    double gap = 0;
    double tailWidth = 0;
    double tailHeight = 0;
    std::optional<double> blurRadius;
    std::optional<double> saturation;
    std::optional<double> backdropBrightness;
    std::optional<ResolvedSurfaceSheen> sheen;
    std::optional<double> opacity;
    std::optional<vexa_core::CoreSurfaceRefraction> refraction;
    DisplayTextStyle textStyle;

    QColor color() const;
    SurfaceCorners corners() const { return {borderRadius}; }
    double radius() const { return borderRadius.topLeft; }
    double paddingLeft() const { return padding.left(); }
    double paddingTop() const { return padding.top(); }
    double paddingRight() const { return padding.right(); }
    double paddingBottom() const { return padding.bottom(); }
    // A blur above 0 or a sheen.
    bool glass() const;
    bool drawsBackdropPass() const;
    QVariant surfaceBlurValue() const { return blurRadius ? QVariant(*blurRadius) : QVariant(); }
    QVariant sheenValue() const { return sheen ? QVariant::fromValue(*sheen) : QVariant(); }

    bool operator==(const ResolvedTooltip&) const = default;
};

// `depth` is the glass nesting where the bubble sits (SurfaceDepth::of).
ResolvedTooltip resolveTooltip(const ThemeData& theme, int depth);

class TooltipStyle : public ResolvedStyle {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedTooltip value READ value NOTIFY valueChanged)
    // While held, neither a theme change nor the loss of the theme changes the value.
    Q_PROPERTY(bool held READ held WRITE setHeld NOTIFY heldChanged)

public:
    explicit TooltipStyle(QObject* parent = nullptr);

    const ResolvedTooltip& value() const { return value_; }
    bool held() const { return held_; }
    void setHeld(bool held);

signals:
    void heldChanged();

protected:
    bool resolveWith(const ThemeData* theme) override;

private:
    ResolvedTooltip value_;
    bool held_ = false;
};

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedTooltip)
