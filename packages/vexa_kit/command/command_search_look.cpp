#include "vexa_kit/command/command_search_look.h"

#include "vexa_kit/interaction/clickable_style.h"
#include "vexa_kit/interaction/focus_outline_style.h"
#include "vexa_kit/motion/motion_rules.h"

#include <QQuickItem>

namespace varnel::vexa_kit {

CommandSearchStyle::CommandSearchStyle(QObject* parent) : DisplayStyleOf(parent) {}

CommandSearchLook CommandSearchStyle::resolve(const ThemeData& theme) const
{
    const bool reducedMotion = MotionRules::resolveReducedMotion(qobject_cast<QQuickItem*>(parent()));
    CommandSearchLook look;
    look.resolved = resolveCommandSearch(theme, reducedMotion, vexa_core::CoreCommandSize(int(size_)), style_);
    look.height = look.resolved.height;
    look.wash = look.resolved.wash(hovered_, focused_, pressed_);
    const ResolvedClickable clickable = resolveClickable(theme, reducedMotion, look.resolved.clickableStyle);
    look.pressStyle = ClickablePressStyle{.pressedScale = clickable.pressedScale,
                                          .pressedOffset = clickable.pressedOffset,
                                          .disabledOpacity = clickable.disabledOpacity,
                                          .pressDurationMs = int(clickable.pressDuration.count())};
    look.focusOutline = FocusOutlineStyle::lookOf(resolveFocusOutline(theme, reducedMotion, clickable.focusOutline),
                                                  FocusOutlineStyle::Shape::Rectangle);
    return look;
}

} // namespace varnel::vexa_kit
