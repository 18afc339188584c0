#pragma once
// The floating panel under menus, dropdowns, context menus, selects and popovers: `resolvePopup`
// turns the caller's style into what the panel draws for the theme, the glass depth and the text
// direction where it sits; the openers also read its show and dismiss durations and corner radius.

#include "vexa_kit/convert/core_border_radius_to_toolkit.h"
#include "vexa_kit/convert/toolkit_box_shadow.h"
#include "vexa_kit/surface/box_shadow_list.h"
#include "vexa_kit/surface/outlined_container_style.h"
#include "vexa_kit/surface/surface_corners.h"
#include "vexa_kit/theme/resolved_style.h"

#include "vexa_core/component/contracts/popup/core_popup_style.h"
#include "vexa_core/quality/core_surface_refraction.h"

#include <QColor>
#include <QMarginsF>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <limits>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedPopup {
    Q_GADGET
    Q_PROPERTY(double paddingLeft READ paddingLeft)
    Q_PROPERTY(double paddingTop READ paddingTop)
    Q_PROPERTY(double paddingRight READ paddingRight)
    Q_PROPERTY(double paddingBottom READ paddingBottom)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners corners READ corners)
    Q_PROPERTY(double borderWidth MEMBER borderWidth)
    Q_PROPERTY(QColor backgroundColor MEMBER backgroundColor)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
    Q_PROPERTY(QColor foregroundColor MEMBER foregroundColor)
    Q_PROPERTY(double minWidth MEMBER minWidth)
    Q_PROPERTY(double maxWidth MEMBER maxWidth)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(varnel::vexa_kit::BoxShadowList rimShadowList READ rimShadowList)
    // The box the panel paints: fill and border with the corner radii.
    Q_PROPERTY(varnel::vexa_kit::ResolvedOutlinedContainer decoration READ decoration)
    Q_PROPERTY(bool isGlass MEMBER isGlass)
    // The glass layer is drawn: a blur above 0 or a sheen.
    Q_PROPERTY(bool glassLayer READ glassLayer)
    Q_PROPERTY(bool drawsBackdropPass READ drawsBackdropPass)
    Q_PROPERTY(QVariant surfaceBlurValue READ surfaceBlurValue)
    Q_PROPERTY(QVariant sheenValue READ sheenValue)

public:
    QMarginsF padding;
    ToolkitBorderRadius borderRadius;
    double borderWidth = 0;
    QColor backgroundColor;
    QColor borderColor;
    QList<ToolkitBoxShadow> shadows;
    QList<ToolkitBoxShadow> rimShadows;
    double minWidth = 0;
    double maxWidth = std::numeric_limits<double>::infinity();
    double gap = 0;
    QColor foregroundColor;
    std::chrono::milliseconds showDuration{0};
    std::chrono::milliseconds dismissDuration{0};
    std::optional<double> surfaceBlur;
    std::optional<double> surfaceSaturation;
    std::optional<double> backdropBrightness;
    std::optional<ResolvedSurfaceSheen> sheen;
    std::optional<vexa_core::CoreSurfaceRefraction> refraction;
    bool isGlass = false;

    double paddingLeft() const { return padding.left(); }
    double paddingTop() const { return padding.top(); }
    double paddingRight() const { return padding.right(); }
    double paddingBottom() const { return padding.bottom(); }
    SurfaceCorners corners() const { return {borderRadius}; }
    BoxShadowList rimShadowList() const { return {rimShadows}; }
    ResolvedOutlinedContainer decoration() const;
    bool glassLayer() const { return surfaceBlur.value_or(0) > 0 || sheen.has_value(); }
    bool drawsBackdropPass() const;
    QVariant surfaceBlurValue() const { return surfaceBlur ? QVariant(*surfaceBlur) : QVariant(); }
    QVariant sheenValue() const { return sheen ? QVariant::fromValue(*sheen) : QVariant(); }

    bool operator==(const ResolvedPopup&) const = default;
};

// `depth` is the glass nesting where the panel sits (SurfaceDepth::of); a directional padding is
// taken against `rightToLeft` before scaling.
ResolvedPopup resolvePopup(const ThemeData& theme, int depth, bool reducedMotion, bool rightToLeft,
                           const std::optional<vexa_core::CorePopupStyle>& style);

class PopupStyle : public ResolvedStyleOf<ResolvedPopup> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedPopup value READ value NOTIFY valueChanged)
    // The fade progress the panel draws (1 without a fade).
    Q_PROPERTY(double fadeProgress READ fadeProgress WRITE setFadeProgress NOTIFY castShadowsChanged)
    // The panel's shadows as drawn: whole behind an opaque panel, outside a glass one at the fade.
    Q_PROPERTY(varnel::vexa_kit::BoxShadowList castShadows READ castShadows NOTIFY castShadowsChanged)

public:
    explicit PopupStyle(QObject* parent = nullptr);

    double fadeProgress() const { return fadeProgress_; }
    void setFadeProgress(double progress);
    BoxShadowList castShadows() const;
    // The caller's style; C++ owners (the menus and selects) set it.
    void setStyle(const std::optional<vexa_core::CorePopupStyle>& style) { update(style_, style); }

signals:
    void castShadowsChanged();

protected:
    ResolvedPopup resolve(const ThemeData& theme) const override;

private:
    double fadeProgress_ = 1;
    std::optional<vexa_core::CorePopupStyle> style_;
};

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedPopup)
