/*
 * Computes a text field's colours, corner radius and text styles from two flags and pushes the
 * result into a bound style object. Setters store their value and end in the same hand-over, so
 * the target receives a whole recomputed style. They may run in any order: values set before there
 * is a target are kept and applied when one arrives.
 */
#include "customer_app/views/customer_field_style.h"

#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/text_field/text_field_style.h"

namespace varnel::customer_app {

using vexa_core::CoreColor;
using vexa_core::CoreTextStyle;

vexa_core::CoreTextFieldStyle customerFieldStyle(bool enabled, bool error,
                                                 const std::optional<vexa_core::CoreTextFieldStyle>& override)
{
    const QString family = ui::VarnelFonts::interfaceFamily();
    vexa_core::CoreTextFieldStyle style{
        .backgroundColor = CoreColor(enabled ? 0xFF14171B : 0xFF272B31),
        .borderColor = CoreColor(error ? 0xFFFD9286 : 0xFF3C4249),
        .focusedBorderColor = CoreColor(0xFF3182F6),
        .borderRadius = vexa_core::CoreBorderRadius{10, 10, 10, 10},
        .textStyle = CoreTextStyle{.fontSize = 14, .fontWeight = 400, .letterSpacing = -0.01, .fontFamily = family,
                                   .color = CoreColor(0xFFF4F5F6)},
        .placeholderStyle = CoreTextStyle{.fontSize = 14, .fontFamily = family, .color = CoreColor(0xFF90959B)},
    };
    return override ? style.merge(*override) : style;
}

void CustomerFieldLook::setFieldEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    handOver();
    emit changed();
}

void CustomerFieldLook::setError(bool error)
{
    if (error == error_)
        return;
    error_ = error;
    handOver();
    emit changed();
}

QObject* CustomerFieldLook::target() const { return target_; }

void CustomerFieldLook::setTarget(QObject* target)
{
    // An object of another type casts to null, which detaches the look: later changes are still
    // stored but reach no field until a new target is set.
    target_ = qobject_cast<vexa_kit::TextFieldStyle*>(target);
    handOver();
    emit changed();
}

void CustomerFieldLook::setOverride(std::optional<vexa_core::CoreTextFieldStyle> override)
{
    override_ = std::move(override);
    handOver();
}

void CustomerFieldLook::handOver()
{
    // The target is held by a QPointer, so a field that has been destroyed reads as null here.
    if (target_)
        target_->setStyle(customerFieldStyle(enabled_, error_, override_));
}

} // namespace varnel::customer_app
