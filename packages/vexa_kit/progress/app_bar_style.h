#pragma once
// What an app bar draws: its height, background, paddings and spacings, the title's text style, the
// functional surface it blurs as, and, on a glass theme, the capsule style of its action clusters;
// and the route title's rules for how much of the title shows, and how blurred, during a page
// transition.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/surface/outlined_container_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/app_bar/core_app_bar_style.h"
#include "vexa_core/component/contracts/app_bar/core_app_bar_variant.h"
#include "vexa_core/component/contracts/popup/core_popup_style.h"

#include <QColor>
#include <QMarginsF>
#include <QMetaType>
#include <QVariant>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedAppBar {
    Q_GADGET
    Q_PROPERTY(double height MEMBER height)
    Q_PROPERTY(bool glass MEMBER glass)
    Q_PROPERTY(QColor backgroundColor MEMBER backgroundColor)
    Q_PROPERTY(double paddingLeft READ paddingLeft)
    Q_PROPERTY(double paddingTop READ paddingTop)
    Q_PROPERTY(double paddingRight READ paddingRight)
    Q_PROPERTY(double paddingBottom READ paddingBottom)
    Q_PROPERTY(double spacing MEMBER spacing)
    Q_PROPERTY(double actionSpacing MEMBER actionSpacing)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle titleTextStyle MEMBER titleTextStyle)
    Q_PROPERTY(double titlePaddingLeft READ titlePaddingLeft)
    Q_PROPERTY(double titlePaddingTop READ titlePaddingTop)
    Q_PROPERTY(double titlePaddingRight READ titlePaddingRight)
    Q_PROPERTY(double titlePaddingBottom READ titlePaddingBottom)
    // Whether the background is drawn through the glass layer, and with what.
    Q_PROPERTY(bool blurs READ blurs)
    Q_PROPERTY(QVariant blur READ blurValue)
    Q_PROPERTY(QVariant sheen READ sheenValue)

public:
    double height = 0;
    bool glass = false;
    std::optional<vexa_core::CoreSurfaceToken> surfaceToken;
    std::optional<ResolvedSurfaceSheen> sheen;
    std::optional<vexa_core::CoreSurfaceRefraction> refraction;
    // Glass themes only: the capsule around each cluster of actions.
    std::optional<vexa_core::CorePopupStyle> groupStyle;
    QColor backgroundColor;
    QMarginsF padding;
    double spacing = 0;
    double actionSpacing = 0;
    DisplayTextStyle titleTextStyle;
    QMarginsF titlePadding;

    double paddingLeft() const { return padding.left(); }
    double paddingTop() const { return padding.top(); }
    double paddingRight() const { return padding.right(); }
    double paddingBottom() const { return padding.bottom(); }
    double titlePaddingLeft() const { return titlePadding.left(); }
    double titlePaddingTop() const { return titlePadding.top(); }
    double titlePaddingRight() const { return titlePadding.right(); }
    double titlePaddingBottom() const { return titlePadding.bottom(); }
    bool blurs() const { return !glass && surfaceToken && backgroundColor.alpha() > 0; }
    QVariant blurValue() const;
    QVariant sheenValue() const { return sheen ? QVariant::fromValue(*sheen) : QVariant(); }
    bool operator==(const ResolvedAppBar&) const = default;
};

ResolvedAppBar resolveAppBar(const ThemeData& theme, int depth, const std::optional<vexa_core::CoreAppBarStyle>& style,
                             vexa_core::CoreAppBarVariant variant);

// How much of a route's title shows while its page moves: v = min(primary, 1 − secondary) of the
// route's transition, clamped to 0..1. Outside a route, or with reduced motion, the title shows whole.
double appBarTitleVisibility(std::optional<double> primary, std::optional<double> secondary, bool reducedMotion);

// The strongest blur of a route title, at v = 0, in logical pixels.
inline constexpr double appBarTitleMaxBlurSigma = 4;

// The Gaussian blur on a route's title: sigma (1 − v) × 4 while v < 1, none once the title shows
// whole (and so none outside a route or with reduced motion).
double appBarTitleBlurSigma(std::optional<double> primary, std::optional<double> secondary, bool reducedMotion);

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedAppBar)
