/*
 * Keeps an alert's resolved style current and passes parts of it on to two other objects. A new
 * variant or caller style goes through update(), and each valueChanged then runs handOver, which
 * pushes the container and button records out. Setting either receiver also runs handOver, so the
 * order in which QML assigns them does not matter.
 */
#include "vexa_kit/alert/alert_style.h"

#include "vexa_kit/button/button_style.h"
#include "vexa_kit/display/view_signal_handler.h"

namespace varnel::vexa_kit {

AlertStyle::AlertStyle(QObject* parent) : ResolvedStyleOf<ResolvedAlert>(parent)
{
    connect(this, &ResolvedStyle::valueChanged, this, &AlertStyle::handOver);
}

void AlertStyle::setVariant(Variant variant)
{
    if (variant_ == variant)
        return;
    update(variant_, variant);
    emit inputsChanged();
}

void AlertStyle::setContainer(OutlinedContainerStyle* container)
{
    if (container_ == container)
        return;
    container_ = container;
    handOver();
    emit inputsChanged();
}

void AlertStyle::setDismissButton(QQuickItem* button)
{
    if (dismissButton_ == button)
        return;
    dismissButton_ = button;
    handOver();
    emit inputsChanged();
}

AlertStyle* AlertStyle::of(QQuickItem* alert)
{
    // Looks at direct children alone, so the style of an alert nested deeper is not picked up by
    // mistake.
    return alert ? alert->findChild<AlertStyle*>(QStringLiteral("varnel.vexa_kit.alert.style"),
                                                 Qt::FindDirectChildrenOnly)
                 : nullptr;
}

bool AlertStyle::handles(QObject* view, const QString& name) const
{
    return viewHandlesSignal(view, name);
}

ResolvedAlert AlertStyle::resolve(const ThemeData& theme) const
{
    // The cast goes by number, so Variant and CoreAlertVariant must list their values in the same
    // order.
    return resolveAlert(theme, style_, vexa_core::CoreAlertVariant(int(variant_)));
}

void AlertStyle::handOver()
{
    if (container_)
        container_->setStyle(value().container);
    if (ButtonStyle* button = ButtonStyle::of(dismissButton_))
        button->setStyle(value().dismissButton);
}

} // namespace varnel::vexa_kit
