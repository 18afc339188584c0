/*
 * Resolves the row's look and passes the toggle's part of it on to a separate style object. Inputs
 * of the look go through `update`, while the toggle is only a receiver and never enters `resolve`.
 * The hand-over runs when the value changes and when another toggle is set.
 */
#include "vexa_kit/toggle/switch_field_style.h"

#include "vexa_kit/display/view_signal_handler.h"
#include "vexa_kit/interaction/clickable_style.h"
#include "vexa_kit/motion/motion_rules.h"

#include <QQuickItem>

namespace varnel::vexa_kit {

SwitchFieldStyle::SwitchFieldStyle(QObject* parent) : ResolvedStyleOf(parent)
{
    connect(this, &ResolvedStyle::valueChanged, this, &SwitchFieldStyle::handOver);
}

void SwitchFieldStyle::setFieldEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    update(enabled_, enabled);
    emit inputsChanged();
}

void SwitchFieldStyle::setToggle(ToggleStyle* toggle)
{
    if (toggle_ == toggle)
        return;
    toggle_ = toggle;
    // A toggle that arrives after the last value change would otherwise wait for the next one with
    // its old track colours.
    handOver();
    emit inputsChanged();
}

void SwitchFieldStyle::handOver()
{
    if (toggle_)
        toggle_->setStyle(value().resolved.toggleStyle);
}

bool SwitchFieldStyle::handles(QObject* view, const QString& signature) const
{
    return viewHandlesSignal(view, signature);
}

SwitchFieldLook SwitchFieldStyle::resolve(const ThemeData& theme) const
{
    // The cast gives null when the parent is no QQuickItem, and the rule is then asked without an
    // item.
    const bool reducedMotion = MotionRules::resolveReducedMotion(qobject_cast<QQuickItem*>(parent()));
    SwitchFieldLook look{resolveSwitchField(theme, enabled_, style_), {}};
    vexa_core::CoreClickableStyle clickableStyle;
    clickableStyle.disabledOpacity = look.resolved.disabledOpacity;
    const ResolvedClickable clickable = resolveClickable(theme, reducedMotion, clickableStyle);
    look.pressStyle = ClickablePressStyle{.pressedScale = clickable.pressedScale,
                                          .pressedOffset = clickable.pressedOffset,
                                          .disabledOpacity = clickable.disabledOpacity,
                                          .pressDurationMs = int(clickable.pressDuration.count())};
    return look;
}

} // namespace varnel::vexa_kit
