/*
 * Applies the pane's tab style to a target whenever the target or the text scale changes, so the
 * two may be set in either order.
 */
#include "terminal_app/bottom_pane/bottom_pane_tabs_preset.h"

#include "terminal_app/bottom_pane/bottom_pane_tab.h"

namespace varnel::terminal_app {

void BottomPaneTabsPreset::setTarget(vexa_kit::TabsStyle* target)
{
    if (target_ == target)
        return;
    target_ = target;
    apply();
    emit inputsChanged();
}

void BottomPaneTabsPreset::setTextScale(double scale)
{
    if (textScale_ == scale)
        return;
    textScale_ = scale;
    apply();
    emit inputsChanged();
}

void BottomPaneTabsPreset::apply()
{
    // A target destroyed meanwhile reads as null here.
    if (target_)
        target_->setStyle(bottomPaneTabsStyle(textScale_));
}

} // namespace varnel::terminal_app
