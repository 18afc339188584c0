/*
 * Keeps a chip's container in step with its inputs. Colour, size and similar inputs lead to a new
 * resolved value through resolve, while pointer and focus flags only select among the container
 * styles that value already holds. Both paths, and a change of container, end in handOver.
 */
#include "vexa_kit/display/chip_look.h"

#include "vexa_kit/display/view_signal_handler.h"
#include "vexa_kit/motion/motion_rules.h"

#include <QQuickItem>

namespace varnel::vexa_kit {

ChipStyle::ChipStyle(QObject* parent) : DisplayStyleOf(parent)
{
    connect(this, &ResolvedStyle::valueChanged, this, &ChipStyle::handOver);
}

void ChipStyle::setState(bool& flag, bool value)
{
    if (flag == value)
        return;
    flag = value;
    // Hands over before the signal, so a handler of inputsChanged finds the container already
    // restyled.
    handOver();
    emit inputsChanged();
}

void ChipStyle::setContainer(OutlinedContainerStyle* container)
{
    if (container_ == container)
        return;
    container_ = container;
    handOver();
    emit inputsChanged();
}

void ChipStyle::handOver()
{
    if (container_)
        container_->setStyle(value().containerFor(enabled_, pressed_, focused_, hovered_));
}

bool ChipStyle::handles(QObject* view, const QString& name) const
{
    return viewHandlesSignal(view, name);
}

ResolvedChip ChipStyle::resolve(const ThemeData& theme) const
{
    using namespace vexa_core;
    // The enums are cast by number, so their order must match the core ones.
    return resolveChip(theme, MotionRules::resolveReducedMotion(qobject_cast<QQuickItem*>(parent())),
                       CoreChipColor(int(color_)), style_, CoreChipEmphasis(int(emphasis_)), enabled_, selected_,
                       CoreChipShape(int(shape_)), CoreChipSize(int(size_)), CoreChipVariant(int(variant_)));
}

} // namespace varnel::vexa_kit
