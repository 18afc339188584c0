#include "vexa_kit/layout_surface/scroll_area_style.h"

namespace varnel::vexa_kit {

// The scroll-area record has no fields, so its chain contributes nothing to the thumb.
ResolvedScrollArea resolveScrollArea(const ThemeData&)
{
    return {vexa_core::CoreScrollbarStyle::scrollAreaDefaults()};
}

ScrollAreaStyle::ScrollAreaStyle(QObject* parent) : ResolvedStyleOf<ResolvedScrollArea>(parent)
{
    connect(this, &ResolvedStyle::valueChanged, this, &ScrollAreaStyle::handToScrollbar);
}

void ScrollAreaStyle::setScrollbar(ScrollbarStyle* scrollbar)
{
    if (scrollbar_ == scrollbar)
        return;
    scrollbar_ = scrollbar;
    handToScrollbar();
    emit scrollbarChanged();
}

void ScrollAreaStyle::handToScrollbar()
{
    if (scrollbar_)
        scrollbar_->setStyle(value().scrollbarStyle);
}

} // namespace varnel::vexa_kit
