/*
 * Maps a resolved text area and the present focus and hover to the look QML draws. The setters
 * store a changed input through update, and resolve reads both flags along with the theme, the
 * reduced motion setting and the surface depth of the parent item.
 */
#include "vexa_kit/text_field/text_area_style.h"

#include "vexa_kit/interaction/focus_outline_style.h"
#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/text_field/text_area_resolver.h"
#include "vexa_kit/theme/surface_depth.h"

namespace varnel::vexa_kit {

TextFieldLook textAreaLookOf(const ThemeData& theme, bool reducedMotion, const ResolvedTextArea& r,
                             const TextFieldStates& states)
{
    TextFieldLook look;
    setTextFieldBox(look, r.decoration(states), r.activeDecoration(states), r.surfaceBlur, r.sheen);
    look.value = TextLook::of(r.valueStyle(states));
    look.placeholder = TextLook::of(r.placeholderStyle);
    look.cursorColor = r.cursorColor;
    // Hides the highlight by colour alone, so the selection range is untouched while the field is
    // unfocused.
    look.selectionColor = states.focused ? r.selectionColor : QColor(Qt::transparent);
    look.cursorWidth = r.cursorWidth;
    look.cursorRadius = r.cursorRadius;
    look.cursorBlinkMs = textCursorBlinkMs(reducedMotion);
    look.padding = TextFieldInsets::of(r.contentPadding);
    look.focusOutline = FocusOutlineStyle::lookOf(resolveFocusOutline(theme, reducedMotion, r.focusOutline),
                                                  FocusOutlineStyle::Shape::Rectangle);
    return look;
}

TextAreaStyle::TextAreaStyle(QObject* parent) : ResolvedStyleOf(parent) {}

void TextAreaStyle::setFocused(bool on)
{
    if (focused_ == on)
        return;
    update(focused_, on);
    emit inputsChanged();
}

void TextAreaStyle::setHovered(bool on)
{
    if (hovered_ == on)
        return;
    update(hovered_, on);
    emit inputsChanged();
}

TextFieldLook TextAreaStyle::resolve(const ThemeData& theme) const
{
    // The parent decides motion and depth, so this object has to be declared inside the item it
    // styles; with another kind of parent the cast gives null.
    auto* item = qobject_cast<QQuickItem*>(parent());
    return textAreaLookOf(theme, MotionRules::resolveReducedMotion(item), resolveTextArea(theme, SurfaceDepth::of(item)),
                          TextFieldStates{.focused = focused_, .hovered = hovered_});
}

} // namespace varnel::vexa_kit
