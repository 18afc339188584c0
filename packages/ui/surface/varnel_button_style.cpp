/*
 * Derives a text button's colours and measures from its height and flags, then translates them
 * into the kit button's style record. VarnelButtonStyle stores the inputs and the look resolved
 * from them; a changed input resolves the look again and pushes a new record to the target, and a
 * new target receives the current record at once.
 */
#include "ui/surface/varnel_button_style.h"

#include "ui/theme/varnel_fonts.h"

#include "vexa_kit/button/button_style.h"
#include "vexa_kit/display/view_signal_handler.h"

namespace varnel::ui {

using vexa_core::CoreColor;

VarnelButtonLook resolveVarnelButton(const VarnelButtonInputs& in)
{
    const double h = in.height;
    VarnelButtonLook look;
    // The order sets the precedence: quiet beats disabled, which beats destructive, which beats
    // primary. A quiet button therefore stays transparent even when disabled.
    if (in.quiet)
        look.background = QColor(Qt::transparent);
    else if (!in.enabled)
        look.background = QColor::fromRgba(0xFF272B31);
    else if (in.destructive)
        look.background = QColor::fromRgba(0xFF3A1D22);
    else if (in.primary)
        look.background = QColor::fromRgba(0xFFF4F5F6);
    else
        look.background = QColor::fromRgba(0xFF3C4249);

    // Quiet plays no part here, so a quiet button still shows its disabled, destructive or primary
    // state through its text colour.
    if (!in.enabled)
        look.foreground = QColor::fromRgba(0xFF6F757C);
    else if (in.destructive)
        look.foreground = QColor::fromRgba(0xFFFD9286);
    else if (in.primary)
        look.foreground = QColor::fromRgba(0xFF14171B);
    else
        look.foreground = QColor::fromRgba(0xFFF4F5F6);

    // Worked heights, outside a menu row: 36 gives radius 8, padding 12 and font 14; 40 gives 10,
    // 16 and 14; 48 gives 12, 16 and 16.
    look.radius = h >= 48 ? 12 : h >= 40 ? 10 : 8;
    look.horizontalPadding = in.menuRow ? 10 : h >= 40 ? 16 : 12;
    // The 13 px size applies at exactly 32; a height of 33 or 30 gets 14.
    look.fontSize = h >= 48 ? 16 : h == 32 ? 13 : 14;
    look.gap = in.menuRow ? 10 : 6;
    // Proportional to the type: a 14 px font gives 0.07 a side, and an empty label takes no inset.
    look.seatInset = in.emptyLabel ? 0 : 0.005 * look.fontSize;
    return look;
}

// Hover repeats the resting colours, so pointing at the button does not recolour it.
vexa_core::CoreButtonStyle varnelButtonKitStyle(const VarnelButtonInputs& inputs, const VarnelButtonLook& look)
{
    const auto core = [](const QColor& c) { return CoreColor(c.rgba()); };
    const double r = look.radius;
    // The gap lives in the view's own row (leading, gap, label seat), which the kit button holds as
    // one part; a gap of the kit's own would only add room after it.
    return vexa_core::CoreButtonStyle{
            .backgroundColor = core(look.background),
            .foregroundColor = core(look.foreground),
            .hoverBackgroundColor = core(look.background),
            .hoverForegroundColor = core(look.foreground),
            .borderWidth = 0,
            .borderRadius = vexa_core::CoreBorderRadius{r, r, r, r},
            .height = inputs.height,
            .padding = vexa_core::CoreEdgeInsets(look.horizontalPadding, 0, look.horizontalPadding, 0),
            .gapStyle = vexa_core::CoreGapStyle{.size = 0},
            .labelStyle = vexa_core::CoreTextStyle{.fontSize = look.fontSize,
                                                   .lineHeight = 1.4,
                                                   .fontWeight = 500,
                                                   .letterSpacing = -0.01,
                                                   .fontFamily = VarnelFonts::interfaceFamily(),
                                                   .color = core(look.foreground)},
            .leadingIconStyle = vexa_core::CoreIconStyle{.color = core(look.foreground)},
    };
}

// Relies on inputs_ being declared before value_, since the look is resolved from the default
// inputs during construction.
VarnelButtonStyle::VarnelButtonStyle(QObject* parent) : QObject(parent), value_(resolveVarnelButton(inputs_)) {}

void VarnelButtonStyle::setTarget(QQuickItem* target)
{
    if (target_ == target)
        return;
    target_ = target;
    handOver();
    emit targetChanged();
}

bool VarnelButtonStyle::handles(QObject* view, const QString& name) const
{
    return vexa_kit::viewHandlesSignal(view, name);
}

void VarnelButtonStyle::handOver()
{
    // A target with no kit button style is skipped.
    if (auto* kit = vexa_kit::ButtonStyle::of(target_))
        kit->setStyle(varnelButtonKitStyle(inputs_, value_));
}

} // namespace varnel::ui
