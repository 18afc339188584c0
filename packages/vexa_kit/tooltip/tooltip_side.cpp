/*
 * Works out which side a bubble really sits on from the configured side and the panel's flip
 * reports.
 */
#include "vexa_kit/tooltip/tooltip_side.h"

#include "base/enum_text.h"

namespace varnel::vexa_kit {

using vexa_core::CoreTooltipPosition;

TooltipSide::TooltipSide(CoreTooltipPosition configured, QObject* parent)
    : QObject(parent), configured_(configured), position_(configured)
{
}

QString TooltipSide::positionName() const
{
    return enumName(position_);
}

void TooltipSide::flipResolved(bool invertedHorizontally, bool invertedVertically)
{
    if (released_)
        return;
    // Starts from the configured side, not the current one, so repeated reports do not toggle:
    // with top configured, two vertical flips in a row both give bottom, and a later report
    // without one returns to top.
    CoreTooltipPosition next = configured_;
    switch (configured_) {
    case CoreTooltipPosition::left:
    case CoreTooltipPosition::right:
        if (invertedHorizontally)
            next = configured_ == CoreTooltipPosition::left ? CoreTooltipPosition::right : CoreTooltipPosition::left;
        break;
    case CoreTooltipPosition::top:
    case CoreTooltipPosition::bottom:
        if (invertedVertically)
            next = configured_ == CoreTooltipPosition::top ? CoreTooltipPosition::bottom : CoreTooltipPosition::top;
        break;
    }
    if (next == position_)
        return;
    position_ = next;
    emit positionChanged();
}

} // namespace varnel::vexa_kit
