/*
 * Turns an alert tone into two results: the look that the application paints itself, and the style
 * record for the kit alert. VarnelAlertStyle keeps the current tone with its resolved look, and
 * pushes a fresh kit record whenever the tone or the target changes. Tone and target can therefore
 * be set in either order.
 */
#include "ui/surface/varnel_alert_style.h"

#include "ui/surface/varnel_alert_gradient_transform.h"
#include "ui/theme/varnel_fonts.h"

#include "vexa_kit/alert/alert_style.h"

namespace varnel::ui {

using vexa_core::CoreColor;
using vexa_core::CoreTextStyle;

namespace {

// The dark surface the tone is mixed into.
const QColor kAlertSurface = QColor::fromRgba(0xFF1D2025);

} // namespace

VarnelAlertLook resolveVarnelAlert(VarnelAlertTone tone)
{
    const VarnelAlertToneColors& colours = colorsOf(tone);
    VarnelAlertLook look;
    look.accent = colours.accent;
    look.frameColor = colours.accent;
    look.frameColor.setAlphaF(0.16f);
    // A tone fills either iconText or iconAsset and leaves the other empty, which is how a reader
    // of the look tells a letter from a picture.
    switch (tone) {
    case VarnelAlertTone::info: look.iconText = QStringLiteral("i"); break;
    case VarnelAlertTone::success: look.iconAsset = QStringLiteral("assets/alerts/check.svg"); break;
    case VarnelAlertTone::warning: look.iconText = QStringLiteral("!"); break;
    case VarnelAlertTone::danger: look.iconAsset = QStringLiteral("assets/alerts/x.svg"); break;
    }
    look.iconFont = QFont(VarnelFonts::interfaceFamily());
    look.iconFont.setPixelSize(16);
    look.iconFont.setWeight(QFont::Bold);
    look.iconTextColor = QColor::fromRgba(0xFF0D1013);
    look.kitVariant = int(colours.kitVariant);
    // The last stop is below 1, so the final colour carries on over the rest of the gradient line
    // under Qt's default pad spread.
    look.stops = {0.0, 0.16667, 0.36667, 0.56667};
    // Two blends per stop: the gradient colour fades into the surface from 20% down to nothing,
    // then 7% of the accent goes over the result. At t = 0 the first blend returns the surface
    // itself, so the last colour is the surface with the accent alone.
    for (double t : {0.2, 0.11, 0.036, 0.0}) {
        const QColor tinted = VarnelAlertGradientTransform::blend(colours.gradient, kAlertSurface, t);
        look.colors << VarnelAlertGradientTransform::blend(colours.accent, tinted, 0.07);
    }
    return look;
}

vexa_core::CoreAlertStyle varnelAlertKitStyle(VarnelAlertTone tone)
{
    const QColor title = colorsOf(tone).title;
    const QString family = VarnelFonts::interfaceFamily();
    return vexa_core::CoreAlertStyle{
            .backgroundColor = CoreColor(0),
            .foregroundColor = CoreColor(0xFFB1B5BA),
            .titleColor = CoreColor(title.rgba()),
            .borderWidth = 0,
            .borderRadius = vexa_core::CoreBorderRadius{14, 14, 14, 14},
            .padding = vexa_core::CoreEdgeInsets(20, 16, 16, 16),
            .minHeight = 0,
            .gapStyle = vexa_core::CoreGapStyle{.size = 16},
            .descriptionSpacing = 4,
            .titleStyle = CoreTextStyle{.fontSize = 15, .lineHeight = 1.45, .fontWeight = 600, .letterSpacing = -0.01,
                                        .fontFamily = family},
            .descriptionStyle = CoreTextStyle{.fontSize = 13, .lineHeight = 1.5, .fontWeight = 400,
                                              .letterSpacing = -0.01, .fontFamily = family},
    };
}

// Resolving info here matches the default of tone_, so value is complete before a setter runs.
VarnelAlertStyle::VarnelAlertStyle(QObject* parent) : QObject(parent), value_(resolveVarnelAlert(VarnelAlertTone::info))
{
}

void VarnelAlertStyle::setTone(Tone tone)
{
    if (tone_ == tone)
        return;
    tone_ = tone;
    // The cast goes by number, so Tone and VarnelAlertTone must keep the same order.
    value_ = resolveVarnelAlert(VarnelAlertTone(int(tone)));
    // The kit alert gets its record before listeners hear of the change.
    handOver();
    emit valueChanged();
}

void VarnelAlertStyle::setTarget(QQuickItem* target)
{
    if (target_ == target)
        return;
    target_ = target;
    handOver();
    emit targetChanged();
}

void VarnelAlertStyle::handOver()
{
    // Without a kit style for the target nothing is pushed; a later change of tone or target tries
    // again.
    if (auto* kit = vexa_kit::AlertStyle::of(target_))
        kit->setStyle(varnelAlertKitStyle(VarnelAlertTone(int(tone_))));
}

} // namespace varnel::ui
