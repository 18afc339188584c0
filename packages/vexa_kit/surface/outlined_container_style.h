#pragma once
// Rules every kit surface shares (the outlined container, the glass layer, the popup panel and the
// control resolvers): the border of a surface whose material draws its own edge, and the resolved
// edge sheen with its bevel.

#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"
#include "vexa_kit/convert/toolkit_box_shadow.h"
#include "vexa_kit/convert/toolkit_gradient.h"
#include "vexa_kit/surface/box_shadow_list.h"
#include "vexa_kit/surface/surface_corners.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/layout/core_clip_behavior.h"
#include "vexa_core/component/contracts/outlined_container/core_outlined_container_style.h"
#include "vexa_core/surface/core_surface_edge_bevel.h"
#include "vexa_core/surface/core_surface_role.h"

#include <QColor>
#include <QEasingCurve>
#include <QVariant>
#include <chrono>
#include <QList>
#include <QMetaType>
#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::vexa_kit {

// The sheen a surface draws, made from the theme alone: the sheen's own colours and width never
// enter it, so every surface of a style looks the same. Value equality and hash over all eight fields.
struct ResolvedSurfaceSheen {
    Q_GADGET
    Q_PROPERTY(double width MEMBER width)
    Q_PROPERTY(QColor lightColor MEMBER lightColor)
    Q_PROPERTY(QColor darkColor MEMBER darkColor)
    Q_PROPERTY(double fade MEMBER fade)
    Q_PROPERTY(double rimWidth MEMBER rimWidth)
    Q_PROPERTY(QColor rimColor MEMBER rimColor)

public:
    double width = 0;
    QColor lightColor;
    QColor darkColor;
    double fade = 0;
    QList<ToolkitBoxShadow> bevelLayers;
    double rimWidth = 0;
    QColor rimColor;
    // Present only when the bevel draws a rim.
    std::optional<vexa_core::CoreSurfaceEdgeBevel> bevel;

    QString toString() const;
    bool operator==(const ResolvedSurfaceSheen&) const = default;
};

size_t qHash(const ResolvedSurfaceSheen& sheen, size_t seed = 0);
void PrintTo(const ResolvedSurfaceSheen& sheen, std::ostream* out);

// Transparent when the role's material (or, without one, the theme) draws its own edge; else `color`.
QColor resolveSurfaceStroke(const ThemeData& theme, const QColor& color,
                            vexa_core::CoreSurfaceRole role = vexa_core::CoreSurfaceRole::content);

// None when neither the role's material nor the theme has an edge sheen.
std::optional<ResolvedSurfaceSheen> resolveSurfaceSheen(const ThemeData& theme,
                                                        vexa_core::CoreSurfaceRole role = vexa_core::CoreSurfaceRole::content);

// What an outlined container draws for the present theme, surface role and glass depth.
struct ResolvedOutlinedContainer {
    Q_GADGET
    Q_PROPERTY(QColor backgroundColor MEMBER backgroundColor)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners borderRadius READ corners)
    Q_PROPERTY(double borderWidth MEMBER borderWidth)
    Q_PROPERTY(double dashLength MEMBER dashLength)
    Q_PROPERTY(double dashGap MEMBER dashGap)
    // The box draws a solid border; dashed and dotted ones go through the border painter.
    Q_PROPERTY(bool solidBorder READ solidBorder)
    Q_PROPERTY(bool patternedBorder READ patternedBorder)
    Q_PROPERTY(bool dotted READ dotted)
    Q_PROPERTY(varnel::vexa_kit::BoxShadowList shadows READ shadowList)
    Q_PROPERTY(varnel::vexa_kit::BoxShadowList insetShadows READ insetShadowList)
    Q_PROPERTY(double paddingLeft READ paddingLeft)
    Q_PROPERTY(double paddingTop READ paddingTop)
    Q_PROPERTY(double paddingRight READ paddingRight)
    Q_PROPERTY(double paddingBottom READ paddingBottom)
    Q_PROPERTY(int durationMs READ durationMs)
    Q_PROPERTY(QEasingCurve curve MEMBER curve)
    Q_PROPERTY(bool clips READ clips)
    Q_PROPERTY(bool glass READ glass)
    Q_PROPERTY(bool castsOutside READ castsOutside)
    Q_PROPERTY(bool drawsBackdropPass READ drawsBackdropPass)
    // The glass layer's values; undefined when absent.
    Q_PROPERTY(QVariant surfaceBlurValue READ surfaceBlurValue)
    Q_PROPERTY(QVariant sheenValue READ sheenValue)
    Q_PROPERTY(QVariant surfaceSaturationValue READ surfaceSaturationValue)
    Q_PROPERTY(QVariant backdropBrightnessValue READ backdropBrightnessValue)
    Q_PROPERTY(QVariant refractionValue READ refractionValue)
    Q_PROPERTY(bool hasWidth READ hasWidth)
    Q_PROPERTY(bool hasHeight READ hasHeight)
    Q_PROPERTY(double fixedWidth READ fixedWidth)
    Q_PROPERTY(double fixedHeight READ fixedHeight)

public:
    QColor backgroundColor;
    std::optional<ToolkitGradient> backgroundGradient;
    QColor borderColor;
    ToolkitBorderRadius borderRadius;
    double borderWidth = 0;
    double dashLength = 0;
    double dashGap = 0;
    vexa_core::CoreOutlinedContainerBorderStyle borderStyle = vexa_core::CoreOutlinedContainerBorderStyle::none;
    QList<ToolkitBoxShadow> shadows;
    QList<ToolkitBoxShadow> insetShadows;
    ToolkitInsetsGeometry padding;
    std::optional<double> surfaceBlur;
    std::optional<double> surfaceSaturation;
    std::optional<double> backdropBrightness;
    std::optional<ResolvedSurfaceSheen> sheen;
    std::optional<vexa_core::CoreSurfaceRefraction> refraction;
    std::optional<double> width;
    std::optional<double> height;
    std::chrono::milliseconds duration{0};
    QEasingCurve curve;
    vexa_core::CoreClipBehavior clipBehavior = vexa_core::CoreClipBehavior::antiAlias;

    SurfaceCorners corners() const { return {borderRadius}; }
    bool solidBorder() const { return borderStyle == vexa_core::CoreOutlinedContainerBorderStyle::solid; }
    bool patternedBorder() const;
    bool dotted() const { return borderStyle == vexa_core::CoreOutlinedContainerBorderStyle::dotted; }
    BoxShadowList shadowList() const { return {shadows}; }
    BoxShadowList insetShadowList() const { return {insetShadows}; }
    double paddingLeft() const { return padding.margins.left(); }
    double paddingTop() const { return padding.margins.top(); }
    double paddingRight() const { return padding.margins.right(); }
    double paddingBottom() const { return padding.margins.bottom(); }
    int durationMs() const { return int(duration.count()); }
    bool clips() const { return clipBehavior != vexa_core::CoreClipBehavior::none; }
    // The surface is glass: it has a blur of its own or a sheen.
    bool glass() const;
    // Shadows are cast outside the outline: there are some and the fill lets them show through.
    bool castsOutside() const;
    bool drawsBackdropPass() const;
    QVariant surfaceBlurValue() const { return surfaceBlur ? QVariant(*surfaceBlur) : QVariant(); }
    QVariant surfaceSaturationValue() const { return surfaceSaturation ? QVariant(*surfaceSaturation) : QVariant(); }
    QVariant backdropBrightnessValue() const { return backdropBrightness ? QVariant(*backdropBrightness) : QVariant(); }
    QVariant refractionValue() const { return refraction ? QVariant::fromValue(*refraction) : QVariant(); }
    QVariant sheenValue() const { return sheen ? QVariant::fromValue(*sheen) : QVariant(); }
    bool hasWidth() const { return width.has_value(); }
    bool hasHeight() const { return height.has_value(); }
    double fixedWidth() const { return width.value_or(0); }
    double fixedHeight() const { return height.value_or(0); }

    bool operator==(const ResolvedOutlinedContainer&) const = default;
};

// `depth` is the glass nesting where the surface sits (SurfaceDepth::of), `reducedMotion` the
// reduced-motion flag there.
ResolvedOutlinedContainer resolveOutlinedContainer(const ThemeData& theme, int depth, bool reducedMotion,
                                                   const std::optional<vexa_core::CoreOutlinedContainerStyle>& style,
                                                   vexa_core::CoreSurfaceRole role = vexa_core::CoreSurfaceRole::content);

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_core::CoreSurfaceRefraction)

Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedSurfaceSheen)
Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedOutlinedContainer)
