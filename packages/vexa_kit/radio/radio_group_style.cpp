/*
 * Resolves a radio group's look from theme, motion setting, variant, size and style record, and
 * passes the part for one radio's state to its container.
 */
#include "vexa_kit/radio/radio_group_style.h"

#include "vexa_kit/motion/motion_rules.h"

#include <QQuickItem>

namespace varnel::vexa_kit {

ResolvedRadioGroup RadioGroupStyle::resolve(const ThemeData& theme) const
{
    const auto variant = variant_ == Card ? vexa_core::CoreRadioGroupVariant::card
                                          : vexa_core::CoreRadioGroupVariant::defaultVariant;
    // The style is not an item itself, so its parent gives the place in the tree, or null if that
    // is no item.
    return resolveRadioGroup(theme, MotionRules::resolveReducedMotion(qobject_cast<QQuickItem*>(parent())), variant,
                             vexa_core::CoreComponentSize(int(size_)), style_);
}

void RadioDress::setLook(RadioGroupStyle* look)
{
    if (look_ == look)
        return;
    disconnect(lookWatch_);
    look_ = look;
    if (look_)
        lookWatch_ = connect(look_, &ResolvedStyle::valueChanged, this, &RadioDress::handOver);
    handOver();
    emit changed();
}

void RadioDress::handOver()
{
    // QML assigns properties in no fixed order; whichever of the two arrives second does the first
    // hand-over.
    if (!look_ || !container_)
        return;
    const ResolvedRadioGroup& r = look_->value();
    container_->setStyle(card_ ? r.cardFor(selected_, enabled_) : r.indicatorFor(selected_, enabled_));
}

} // namespace varnel::vexa_kit
