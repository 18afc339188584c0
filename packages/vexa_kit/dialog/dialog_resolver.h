/*
 * Carries a dialog's finished look as one plain value that C++ compares and QML reads.
 * resolveDialog fills the fields, and the properties expose them directly or through small getters
 * that reshape what QML cannot read as it is: optionals become a value or undefined, margins
 * become four numbers, and milliseconds become an int. Nothing here follows the theme by itself,
 * so after a change of theme or style the whole value has to be resolved again.
 */
#pragma once
// Everything a dialog's panel, page and route take from the theme where the dialog is opened and the
// caller's `CoreDialogStyle`: the panel's box, glass and shadows, the barrier, the gaps and spacings,
// the two text styles, the outer margin and the open and close duration.

#include "vexa_kit/convert/core_border_radius_to_toolkit.h"
#include "vexa_kit/convert/toolkit_box_shadow.h"
#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/surface/box_shadow_list.h"
#include "vexa_kit/surface/outlined_container_style.h"
#include "vexa_kit/surface/surface_corners.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/dialog/core_dialog_actions_layout.h"
#include "vexa_core/component/contracts/dialog/core_dialog_style.h"
#include "vexa_core/quality/core_surface_refraction.h"

#include <QColor>
#include <QMarginsF>
#include <QMetaType>
#include <QQuickItem>
#include <QVariant>
#include <chrono>
#include <optional>

namespace varnel::vexa_kit {

// A gadget is copied by value, so QML holds a snapshot without change signals for single fields.
// Whoever owns the value announces a new one as a whole, as DialogStyle does with valueChanged.
struct ResolvedDialog {
    // The macro leaves private access in force, so the public label before the fields is needed
    // even in a struct.
    Q_GADGET
    Q_PROPERTY(QColor surfaceColor MEMBER surfaceColor)
    Q_PROPERTY(QColor foregroundColor MEMBER foregroundColor)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
    Q_PROPERTY(double borderWidth MEMBER borderWidth)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners corners READ corners)
    Q_PROPERTY(double paddingLeft READ paddingLeft)
    Q_PROPERTY(double paddingTop READ paddingTop)
    Q_PROPERTY(double paddingRight READ paddingRight)
    Q_PROPERTY(double paddingBottom READ paddingBottom)
    Q_PROPERTY(double minWidth MEMBER minWidth)
    Q_PROPERTY(double maxWidth MEMBER maxWidth)
    Q_PROPERTY(bool translucent MEMBER translucent)
    Q_PROPERTY(varnel::vexa_kit::BoxShadowList rimShadowList READ rimShadowList)
    Q_PROPERTY(varnel::vexa_kit::ResolvedOutlinedContainer decoration READ decoration)
    Q_PROPERTY(bool glassLayer READ glassLayer)
    Q_PROPERTY(bool drawsBackdropPass READ drawsBackdropPass)
    Q_PROPERTY(QVariant surfaceBlurValue READ surfaceBlurValue)
    Q_PROPERTY(QVariant sheenValue READ sheenValue)
    Q_PROPERTY(QColor barrierColor MEMBER barrierColor)
    Q_PROPERTY(double sectionGap MEMBER sectionGap)
    Q_PROPERTY(double actionsGap MEMBER actionsGap)
    Q_PROPERTY(double actionSpacing MEMBER actionSpacing)
    Q_PROPERTY(double actionLineSpacing MEMBER actionLineSpacing)
    Q_PROPERTY(bool stretchActions READ stretchActions)
    Q_PROPERTY(double contentClipOutset MEMBER contentClipOutset)
    Q_PROPERTY(double viewportMargin MEMBER viewportMargin)
    Q_PROPERTY(int durationMs READ durationMs)
    Q_PROPERTY(double scaleFrom MEMBER scaleFrom)
    Q_PROPERTY(double scaleTo MEMBER scaleTo)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle titleStyle MEMBER titleStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle contentStyle MEMBER contentStyle)

public:
    // The fill with its opacity already applied; its alpha is what sets translucent.
    QColor surfaceColor;
    QColor foregroundColor;
    QColor borderColor;
    double borderWidth = 0;
    // Already scaled, as are the padding and the widths below.
    ToolkitBorderRadius borderRadius;
    QMarginsF padding;
    double minWidth = 0;
    double maxWidth = 0;
    // Empty and 0 both count as no blur in glassLayer(), but surfaceBlurValue() keeps them apart:
    // undefined for empty, 0 for zero.
    std::optional<double> blurRadius;
    // Comes from the theme's surface token alone, as does backdropBrightness; both are empty when
    // the theme gives no token for the depth.
    std::optional<double> saturation;
    std::optional<double> backdropBrightness;
    std::optional<ResolvedSurfaceSheen> sheen;
    std::optional<vexa_core::CoreSurfaceRefraction> refraction;
    // Stays filled for a translucent panel too, where decoration() omits it and
    // DialogStyle::castShadows() hands it out instead.
    QList<ToolkitBoxShadow> shadows;
    bool translucent = false;
    QList<ToolkitBoxShadow> rim;
    // Barrier opacity is already in the alpha, so it must not be applied a second time.
    QColor barrierColor;
    double sectionGap = 0;
    double actionsGap = 0;
    double actionSpacing = 0;
    double actionLineSpacing = 0;
    vexa_core::CoreDialogActionsLayout actionsLayout = vexa_core::CoreDialogActionsLayout::end;
    double contentClipOutset = 0;
    double viewportMargin = 0;
    // Zero until resolved; resolveDialog starts from 200 ms and applies the reduced-motion rule.
    std::chrono::milliseconds duration{0};
    // resolveDialog sets neither scale, so these defaults hold for the dialogs it resolves: at 0.9
    // a panel 560 wide measures 504.
    double scaleFrom = 0.9;
    double scaleTo = 1.0;
    DisplayTextStyle titleStyle;
    DisplayTextStyle contentStyle;

    SurfaceCorners corners() const { return {borderRadius}; }
    double paddingLeft() const { return padding.left(); }
    double paddingTop() const { return padding.top(); }
    double paddingRight() const { return padding.right(); }
    double paddingBottom() const { return padding.bottom(); }
    BoxShadowList rimShadowList() const { return {rim}; }
    // The box: fill, border and radii, and the shadows only while the panel is opaque.
    ResolvedOutlinedContainer decoration() const;
    // A sheen is enough without blur. Refraction alone does not count here, though it does enter
    // drawsBackdropPass().
    bool glassLayer() const { return blurRadius.value_or(0) > 0 || sheen.has_value(); }
    bool drawsBackdropPass() const;
    // An invalid QVariant reaches QML as undefined, which lets a binding tell "not set" from a
    // number.
    QVariant surfaceBlurValue() const { return blurRadius ? QVariant(*blurRadius) : QVariant(); }
    QVariant sheenValue() const { return sheen ? QVariant::fromValue(*sheen) : QVariant(); }
    // Every layout other than end counts as stretched, so a value added to the enum would stretch
    // too unless this test changes.
    bool stretchActions() const { return actionsLayout != vexa_core::CoreDialogActionsLayout::end; }
    int durationMs() const { return int(duration.count()); }

    // Compares all fields, so a new one joins by itself. Its type needs an operator== of its own,
    // or this one is deleted.
    bool operator==(const ResolvedDialog&) const = default;
};

// `depth` is the glass nesting where the dialog is opened (SurfaceDepth::of).
ResolvedDialog resolveDialog(const ThemeData& theme, int depth, bool reducedMotion,
                             const std::optional<vexa_core::CoreDialogStyle>& dialogStyle);

// Resolved where `item` sits: its theme (the light preset outside any), glass depth and reduced motion.
ResolvedDialog resolveDialogAt(QQuickItem* item, const std::optional<vexa_core::CoreDialogStyle>& dialogStyle);

} // namespace varnel::vexa_kit

// Lets a QVariant hold the struct. The macro has to stand outside the namespace and use the fully
// qualified name.
Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedDialog)
