/*
 * Turns a resolved button and its interaction states into the flat look QML reads, and holds the
 * inputs that look is resolved from. A property setter drops a value equal to the one held;
 * otherwise it passes the change through update() and then emits inputsChanged. resolve() gathers
 * the theme, the surroundings of the parent item and the caller's style, lets resolveButton work
 * out the button, and hands the result with the current states to buttonLookOf.
 */
#include "vexa_kit/button/button_style.h"

#include "vexa_kit/button/button_resolver.h"
#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/theme/default_text_style.h"
#include "vexa_kit/theme/surface_depth.h"

#include "vexa_core/component/contracts/button/core_button_style.h"

#include <QGuiApplication>
#include <QQuickItem>

namespace varnel::vexa_kit {

// Only the decoration, the two icon themes, the label colour and castActive depend on the states;
// the other fields are the same for every state of one resolution.
ButtonLook buttonLookOf(const ResolvedButton& r, const ButtonStates& states)
{
    const ButtonDecoration decoration = r.decoration(states);
    const ButtonIconTheme icon = r.iconTheme(states);
    const ButtonIconTheme trailing = r.trailingIconTheme(states);
    ButtonLook look;
    look.background = decoration.background;
    look.borderColor = decoration.borderColor.value_or(QColor(Qt::transparent));
    // The width follows the colour: a decoration with width 2 but no border colour gives a
    // transparent border of width 0.
    look.borderWidth = decoration.borderColor ? decoration.borderWidth : 0;
    // Qt Quick's Rectangle rounds every corner alike.
    look.radius = decoration.borderRadius.topLeft;
    look.corners = SurfaceCorners{decoration.borderRadius};
    look.surfaceRadius = SurfaceCorners{r.surfaceRadius};
    look.labelFont = DefaultTextStyle::fontOf(r.labelStyle);
    look.labelColor = r.labelColor(states);
    // An unset height leaves an invalid QVariant, which QML sees as undefined, instead of a 0 that
    // would read as a real value.
    if (r.labelStyle.height)
        look.lineHeight = *r.labelStyle.height;
    look.iconSize = icon.size;
    look.iconColor = icon.color;
    look.trailingIconSize = trailing.size;
    look.trailingIconColor = trailing.color;
    look.paddingLeft = r.padding.left();
    look.paddingTop = r.padding.top();
    look.paddingRight = r.padding.right();
    look.paddingBottom = r.padding.bottom();
    look.gap = r.gap;
    look.minHeight = r.minHeight;
    look.minWidth = r.minWidth.value_or(0);
    // A missing minimum can be 0 because it limits nothing, but 0 is a possible fixed width, so
    // check hasWidth before using fixedWidth.
    look.hasWidth = r.width.has_value();
    look.fixedWidth = r.width.value_or(0);
    look.durationMs = int(r.duration.count());
    look.pressDurationMs = int(r.pressDuration.count());
    look.curve = r.curve;
    look.dashed = r.dashed;
    look.dashColor = r.dashColor;
    // The button paints its own disabled colours, so the clickable does not dim it.
    look.pressStyle = ClickablePressStyle{.pressedScale = r.pressedScale,
                                          .pressedOffset = r.pressedOffset,
                                          .disabledOpacity = 1,
                                          .pressDurationMs = look.pressDurationMs};
    look.focusOutline = FocusOutlineStyle::lookOf(r.focusOutline, FocusOutlineStyle::Shape::Rectangle);
    look.shadows = BoxShadowList{r.shadows};
    look.hasShadows = !r.shadows.isEmpty();
    // With a pressed offset of (0, 2), hovering or pressing turns the cast off, while a disabled
    // button keeps it even when hovered. With a zero offset it stays on in every state.
    look.castActive = r.pressedOffset.isNull() || states.disabled || !(states.hovered || states.pressed);
    look.glass = r.glass();
    if (r.blur)
        look.blur = *r.blur;
    if (r.sheen)
        look.sheen = QVariant::fromValue(*r.sheen);
    return look;
}

ButtonStyle::ButtonStyle(QObject* parent) : ResolvedStyleOf(parent) {}

ButtonStyle::~ButtonStyle() = default;

void ButtonStyle::setVariant(Variant variant)
{
    if (variant_ == variant)
        return;
    update(variant_, variant);
    emit inputsChanged();
}

void ButtonStyle::setSize(Size size)
{
    if (size_ == size)
        return;
    update(size_, size);
    emit inputsChanged();
}

void ButtonStyle::setShape(Shape shape)
{
    if (shape_ == shape)
        return;
    update(shape_, shape);
    emit inputsChanged();
}

// The member pointer picks the flag. It is changed on a copy because update() takes the member and
// its new value; writing to states_ first would leave the two equal.
void ButtonStyle::setState(bool ButtonStates::*flag, bool on)
{
    if (states_.*flag == on)
        return;
    ButtonStates next = states_;
    next.*flag = on;
    update(states_, next);
    emit inputsChanged();
}

void ButtonStyle::setDisabled(bool on) { setState(&ButtonStates::disabled, on); }
void ButtonStyle::setHovered(bool on) { setState(&ButtonStates::hovered, on); }
void ButtonStyle::setFocused(bool on) { setState(&ButtonStates::focused, on); }
void ButtonStyle::setPressed(bool on) { setState(&ButtonStates::pressed, on); }

// Looks up the object name among direct children only, so the style of a button nested deeper in
// the item is not returned by mistake.
ButtonStyle* ButtonStyle::of(QQuickItem* button)
{
    if (!button)
        return nullptr;
    return button->findChild<ButtonStyle*>(QStringLiteral("varnel.vexa_kit.button.style"),
                                           Qt::FindDirectChildrenOnly);
}

void ButtonStyle::setStyle(const std::optional<vexa_core::CoreButtonStyle>& style)
{
    // Compared by value, and two absent styles count as equal, so setting an equal style again
    // does not resolve again.
    const bool same = style ? (style_ && *style_ == *style) : !style_;
    if (same)
        return;
    style_ = style ? std::make_shared<const vexa_core::CoreButtonStyle>(*style) : nullptr;
    reresolve();
}

ButtonLook ButtonStyle::resolve(const ThemeData& theme) const
{
    auto* item = qobject_cast<QQuickItem*>(parent());
    const std::optional<vexa_core::CoreButtonStyle> style =
            style_ ? std::optional<vexa_core::CoreButtonStyle>(*style_) : std::nullopt;
    const bool rightToLeft = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    // The enums are cast by number, so their order in the header must match the core enums.
    const ResolvedButton resolved = resolveButton(theme, SurfaceDepth::of(item), MotionRules::resolveReducedMotion(item),
                                                  rightToLeft, style, vexa_core::CoreButtonShape(shape_),
                                                  vexa_core::CoreComponentSize(size_), vexa_core::CoreButtonVariant(variant_));
    ButtonLook look = buttonLookOf(resolved, states_);
    // buttonLookOf is not told the layout direction, so it is filled in here.
    look.mirrored = rightToLeft;
    return look;
}

} // namespace varnel::vexa_kit
