/*
 * Lays the caller's popover style over defaults and yields one value, its gap and margin
 * multiplied by the theme's scaling: at 1.5, the default offset of 4 gives a gap of 6.
 */
#include "vexa_kit/popover/popover_style.h"

#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"
#include "vexa_kit/motion/motion_rules.h"

namespace varnel::vexa_kit {

ResolvedPopover resolvePopover(const ThemeData& theme, bool reducedMotion,
                               const std::optional<vexa_core::CorePopoverStyle>& style)
{
    using namespace vexa_core;
    const double s = theme.scaling();
    const CorePopoverStyle chain = resolveStyleChain(CorePopoverStyle{}, {std::nullopt, style});
    // minWidth is set to 0 because resolvePopup takes 128 when it is unset; these lengths stay
    // unscaled here, as resolvePopup scales them itself.
    const CorePopupStyle panelBase{.padding = CoreEdgeInsets{16, 16, 16, 16}, .minWidth = 0};
    ResolvedPopover r;
    r.gap = chain.offset.value_or(4) * s;
    r.margin = CoreEdgeInsetsToToolkit::toValue(CoreEdgeInsets{8, 8, 8, 8}, theme.geometry()) * s;
    r.showDuration = MotionRules::resolveMotionDuration(reducedMotion, std::chrono::milliseconds(150));
    r.dismissDuration = MotionRules::resolveMotionDuration(reducedMotion, std::chrono::milliseconds(100));
    r.triggerSizing = chain.triggerSizing.value_or(CorePopoverTriggerSizing::intrinsic);
    r.panelStyle = chain.popupStyle ? panelBase.merge(*chain.popupStyle) : panelBase;
    return r;
}

} // namespace varnel::vexa_kit
