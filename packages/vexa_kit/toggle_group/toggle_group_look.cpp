/*
 * Resolves a toggle group's look and pushes its container part to the attached container, both
 * when the value changes and when a container is attached.
 */
#include "vexa_kit/toggle_group/toggle_group_look.h"

#include "vexa_kit/display/view_signal_handler.h"
#include "vexa_kit/motion/motion_rules.h"

#include <QQuickItem>

namespace varnel::vexa_kit {

ToggleGroupStyle::ToggleGroupStyle(QObject* parent) : DisplayStyleOf(parent)
{
    connect(this, &ResolvedStyle::valueChanged, this, &ToggleGroupStyle::handOver);
}

void ToggleGroupStyle::setContainer(OutlinedContainerStyle* container)
{
    if (container_ == container)
        return;
    container_ = container;
    handOver();
    emit inputsChanged();
}

void ToggleGroupStyle::handOver()
{
    if (container_)
        container_->setStyle(value().containerStyle);
}

bool ToggleGroupStyle::handles(QObject* view, const QString& signature) const
{
    return viewHandlesSignal(view, signature);
}

ResolvedToggleGroup ToggleGroupStyle::resolve(const ThemeData& theme) const
{
    // The size is cast by number, so Size must keep the order of CoreComponentSize. A parent that
    // is not a QQuickItem is passed on as null.
    return resolveToggleGroup(theme, MotionRules::resolveReducedMotion(qobject_cast<QQuickItem*>(parent())),
                              enabled_, vexa_core::CoreComponentSize(int(size_)), style_);
}

} // namespace varnel::vexa_kit
