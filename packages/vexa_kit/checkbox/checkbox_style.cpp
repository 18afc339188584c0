/*
 * Holds the check box's inputs and turns them into the look QML draws. The look is resolved from
 * the size, the caller style and the enabled, hover and press flags, while the check value stays
 * out of it and decides which box record goes to the container. That value is also passed to an
 * enclosing form, starting when the component completes.
 */
#include "vexa_kit/checkbox/checkbox_style.h"

#include "vexa_kit/convert/core_cubic_bezier_to_toolkit.h"
#include "vexa_kit/display/view_signal_handler.h"
#include "vexa_kit/interaction/clickable_style.h"
#include "vexa_kit/interaction/focus_outline_style.h"
#include "vexa_kit/motion/motion_rules.h"

#include <QQuickItem>

namespace varnel::vexa_kit {

CheckboxStyle::CheckboxStyle(QObject* parent) : DisplayStyleOf(parent)
{
    connect(this, &ResolvedStyle::valueChanged, this, &CheckboxStyle::handOver);
    // resolve() does not read value_, so checking the box can leave the look equal and
    // valueChanged silent; this second connection still gives the container its new box.
    connect(this, &CheckboxStyle::inputsChanged, this, &CheckboxStyle::handOver);
}

void CheckboxStyle::setCheckValue(const QVariant& value)
{
    // QML's null and undefined both stand for mixed.
    const std::optional<bool> next = value.isValid() && !value.isNull() ? std::optional(value.toBool()) : std::nullopt;
    setInput(value_, next);
    reportFormValue();
}

void CheckboxStyle::setContainer(OutlinedContainerStyle* container)
{
    if (container_ == container)
        return;
    container_ = container;
    // Runs handOver() through the constructor's connection, so a new container is styled at once.
    emit inputsChanged();
}

void CheckboxStyle::handOver()
{
    // An empty optional differs from false, so mixed picks the filled box just as true does.
    if (container_)
        container_->setStyle(value().resolved.boxFor(enabled_, value_ != false));
}

void CheckboxStyle::reportFormValue()
{
    // Reports start once the view is complete, so the first one is the value it starts with.
    if (formLink_)
        form_.setFormValue(checkValue());
}

bool CheckboxStyle::handles(QObject* view) const
{
    return viewHandlesSignal(view, QStringLiteral("changed(QVariant)"));
}

void CheckboxStyle::componentComplete()
{
    DisplayStyleOf::componentComplete();
    // With no item as parent there is no link, and reportFormValue() then does nothing.
    if (auto* item = qobject_cast<QQuickItem*>(parent()))
        formLink_ = new FormFieldLink(item);
    reportFormValue();
}

CheckboxLook CheckboxStyle::resolve(const ThemeData& theme) const
{
    const bool reducedMotion = MotionRules::resolveReducedMotion(qobject_cast<QQuickItem*>(parent()));
    CheckboxLook look;
    look.resolved = resolveCheckbox(theme, reducedMotion, style_, vexa_core::CoreComponentSize(int(size_)));
    const ResolvedCheckbox& r = look.resolved;
    // The three boxes share one width, already scaled, so the checked one stands for them.
    look.boxSize = r.checkedBox.width.value_or(0);
    look.iconSize = r.iconStyle.size.value_or(0);
    // Serves the mixed mark too, since the resolver gives both marks the same colours.
    look.markColor = enabled_ ? r.iconColor : r.disabledIconColor;
    look.mixedMarkWidth = r.mixedMarkWidth;
    look.mixedMarkHeight = r.mixedMarkHeight;
    look.mixedMarkRadius = r.mixedMarkRadius.topLeft;
    look.layerColor = r.layerColorFor(enabled_, hovered_, pressed_);
    look.layerOutset = r.stateLayerOutset;
    look.layerRadius = r.stateLayerRadius.topLeft;
    look.gap = r.gap;
    look.lineGap = 2;
    look.labelStyle.style = enabled_ ? r.labelStyle : r.disabledLabelStyle;
    look.descriptionStyle.style = enabled_ ? r.descriptionStyle : r.disabledDescriptionStyle;
    look.minHeight = r.minHeight;
    look.durationMs = int(r.duration.count());
    // Control points (0.42, 0) and (0.58, 1): a slow start and end, fastest in the middle.
    look.curve = CoreCubicBezierToToolkit::toValue(vexa_core::CoreCubicBezier{.x1 = 0.42, .x2 = 0.58, .y1 = 0, .y2 = 1});
    const ResolvedClickable clickable = resolveClickable(theme, reducedMotion, r.clickableStyle);
    look.pressStyle = ClickablePressStyle{.pressedScale = clickable.pressedScale,
                                          .pressedOffset = clickable.pressedOffset,
                                          .disabledOpacity = clickable.disabledOpacity,
                                          .pressDurationMs = int(clickable.pressDuration.count())};
    look.focusOutline = FocusOutlineStyle::lookOf(resolveFocusOutline(theme, reducedMotion, r.focusOutline),
                                                  FocusOutlineStyle::Shape::Rectangle);
    return look;
}

} // namespace varnel::vexa_kit
