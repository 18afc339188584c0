/*
 * Keeps an outlined container's style in step with the resolved stat, handing it over on each
 * value change and to each newly set container.
 */
#include "vexa_kit/display/stat_look.h"

namespace varnel::vexa_kit {

StatStyle::StatStyle(QObject* parent) : DisplayStyleOf(parent)
{
    connect(this, &ResolvedStyle::valueChanged, this, &StatStyle::handOver);
}

void StatStyle::setContainer(OutlinedContainerStyle* container)
{
    if (container_ == container)
        return;
    container_ = container;
    handOver();
    emit inputsChanged();
}

void StatStyle::handOver()
{
    // The QPointer turns null when the container is destroyed, so a later value change skips it.
    if (container_)
        container_->setStyle(value().containerStyle);
}

ResolvedStat StatStyle::resolve(const ThemeData& theme) const
{
    return resolveStat(theme, style_, vexa_core::CoreStatVariant(int(variant_)), vexa_core::CoreComponentSize(int(size_)));
}

} // namespace varnel::vexa_kit
