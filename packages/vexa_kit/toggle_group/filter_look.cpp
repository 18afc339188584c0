/*
 * Passes the toggle-group part of a stored filter style to the target whenever either of them is
 * set, so they may arrive in any order.
 */
#include "vexa_kit/toggle_group/filter_look.h"

namespace varnel::vexa_kit {

void FilterStyle::setTarget(ToggleGroupStyle* target)
{
    if (target_ == target)
        return;
    target_ = target;
    handOver();
    emit targetChanged();
}

void FilterStyle::setStyle(const std::optional<vexa_core::CoreFilterStyle>& style)
{
    style_ = style;
    handOver();
}

void FilterStyle::handOver()
{
    if (target_)
        target_->setStyle(resolveFilter(style_).toggleGroupStyle);
}

} // namespace varnel::vexa_kit
