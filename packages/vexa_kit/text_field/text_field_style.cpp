/*
 * Turns the theme, the field's flags and an optional caller style into one flat look that QML can
 * read. TextFieldStyle::resolve gathers the inputs and lets resolveTextField settle what does not
 * hang on focus, hover or press; textFieldLookOf then asks that resolution for the present states
 * and copies the answers out. The box part is a separate step because it needs only decorations,
 * blur and sheen, not a whole field resolution.
 */
#include "vexa_kit/text_field/text_field_style.h"

#include "vexa_kit/form/form_label_style.h"
#include "vexa_kit/form/text_field_resolver.h"
#include "vexa_kit/interaction/focus_outline_style.h"
#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/theme/surface_depth.h"

#include "vexa_core/component/contracts/text_field/core_text_field_style.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <algorithm>

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

// Start and end become left and right whatever the layout direction; start, left and any value
// outside the enum reach the final return.
int textFieldAlignment(CoreTextAlign align)
{
    switch (align) {
    case CoreTextAlign::end:
    case CoreTextAlign::right:
        return Qt::AlignRight;
    case CoreTextAlign::center:
        return Qt::AlignHCenter;
    case CoreTextAlign::justify:
        return Qt::AlignJustify;
    case CoreTextAlign::start:
    case CoreTextAlign::left:
        break;
    }
    return Qt::AlignLeft;
}

} // namespace

int textCursorBlinkMs(bool reducedMotion)
{
    if (reducedMotion)
        return 0;
    // The flash time covers on and off together, so 1000 ms gives 500 for each; the floor of 0
    // keeps a negative time from reaching QML.
    return std::max(0, QGuiApplication::styleHints()->cursorFlashTime() / 2);
}

// Expects a fresh look: front colour and width, blur and sheen are written only when given, so a
// reused look would keep its old ones.
void setTextFieldBox(TextFieldLook& look, const TextFieldDecoration& decoration,
                     const std::optional<TextFieldDecoration>& front, const std::optional<double>& blur,
                     const std::optional<ResolvedSurfaceSheen>& sheen)
{
    look.fill = decoration.fill;
    look.borderColor = decoration.borderColor.value_or(QColor(Qt::transparent));
    // A width without a colour counts as no border, so a decoration of width 2 and no colour
    // yields 0.
    look.borderWidth = decoration.borderColor ? decoration.borderWidth : 0;
    // Qt Quick's Rectangle rounds every corner alike.
    look.radius = decoration.borderRadius.topLeft;
    look.corners = SurfaceCorners{decoration.borderRadius};
    look.hasFront = front.has_value();
    if (front) {
        look.frontColor = front->borderColor.value_or(QColor(Qt::transparent));
        look.frontWidth = front->borderWidth;
    }
    // A blur of 0 alone is not glass, while a sheen is glass even without blur. An absent blur
    // leaves the QVariant invalid, which differs from a stored 0.
    look.glass = blur.value_or(0) > 0 || sheen.has_value();
    if (blur)
        look.blur = *blur;
    if (sheen)
        look.sheen = QVariant::fromValue(*sheen);
}

TextFieldLook textFieldLookOf(const ThemeData& theme, bool reducedMotion, const ResolvedTextField& r,
                              const TextFieldStates& states)
{
    const TextFieldIconTheme prefix = r.prefixIconTheme(states);
    const TextFieldIconTheme suffix = r.suffixIconTheme(states);
    const TextFieldHeightConstraints heights = textFieldHeightConstraints(r.height, r.minHeight);
    TextFieldLook look;
    setTextFieldBox(look, r.decoration(states), r.activeDecoration(states), r.surfaceBlur, r.sheen);
    look.value = TextLook::of(r.valueStyle(states));
    look.placeholder = TextLook::of(r.placeholderStyle);
    look.affix = TextLook::of(r.affixStyle);
    look.error = TextLook::of(r.errorStyle);
    look.prefixIconSize = prefix.size;
    look.prefixIconColor = prefix.color;
    look.suffixIconSize = suffix.size;
    look.suffixIconColor = suffix.color;
    look.cursorColor = r.cursorColor;
    // The selection shows only while focused.
    look.selectionColor = states.focused ? r.selectionColor : QColor(Qt::transparent);
    look.cursorWidth = r.cursorWidth;
    look.cursorRadius = r.cursorRadius;
    look.cursorBlinkMs = textCursorBlinkMs(reducedMotion);
    look.minBoxHeight = heights.minHeight;
    look.maxBoxHeight = heights.maxHeight;
    look.padding = TextFieldInsets::of(r.contentPadding);
    look.labelPadding = TextFieldInsets::of(r.labelPadding);
    look.messagePadding = TextFieldInsets::of(r.messagePadding);
    look.gap = r.gap;
    look.focusOutline = FocusOutlineStyle::lookOf(resolveFocusOutline(theme, reducedMotion, r.focusOutline),
                                                  FocusOutlineStyle::Shape::Rectangle);
    look.textAlign = textFieldAlignment(r.textAlign);
    // A centred field with a cursor 2 wide gets an inset of 3.
    look.centredInset = r.textAlign == CoreTextAlign::center ? r.cursorWidth + 1 : 0;
    // The label style is copied into shared storage, so the look stays valid after the resolution
    // it came from is gone.
    look.labelRecord = QVariant::fromValue(FormLabelRecord{std::make_shared<const CoreFormLabelStyle>(r.labelStyle)});
    return look;
}

TextFieldStyle::TextFieldStyle(QObject* parent) : ResolvedStyleOf(parent) {}

TextFieldStyle::~TextFieldStyle() = default;

void TextFieldStyle::setVariant(Variant variant)
{
    // An unset variant differs from DefaultVariant here although variant() reads the same for
    // both, so setting DefaultVariant explicitly still goes through and hands resolveTextField a
    // variant instead of none.
    if (variant_ == variant)
        return;
    update(variant_, std::optional<Variant>(variant));
    emit inputsChanged();
}

void TextFieldStyle::setStyle(const std::optional<CoreTextFieldStyle>& style)
{
    // Styles compare by content, and none equals none, so an equal record does not cause another
    // resolve.
    const bool same = style ? (style_ && *style_ == *style) : !style_;
    if (same)
        return;
    style_ = style ? std::make_shared<const CoreTextFieldStyle>(*style) : nullptr;
    reresolve();
}

TextFieldLook TextFieldStyle::resolve(const ThemeData& theme) const
{
    // Null when the parent is not a QQuickItem; the depth and reduced-motion lookups then receive
    // that null.
    auto* item = qobject_cast<QQuickItem*>(parent());
    const std::optional<CoreTextFieldStyle> style = style_ ? std::optional<CoreTextFieldStyle>(*style_) : std::nullopt;
    // Variant and size are cast by number, so their enums must keep the same order as the core
    // ones: Md, the third size, becomes the core's value 2.
    const std::optional<CoreTextFieldVariant> variant =
            variant_ ? std::optional<CoreTextFieldVariant>(CoreTextFieldVariant(*variant_)) : std::nullopt;
    const ResolvedTextField resolved = resolveTextField(theme, SurfaceDepth::of(item), enabled_, hasError_, singleLine_,
                                                        CoreComponentSize(size_), style, variant);
    const TextFieldStates states{.disabled = !enabled_, .focused = focused_, .hovered = hovered_, .pressed = pressed_};
    return textFieldLookOf(theme, MotionRules::resolveReducedMotion(item), resolved, states);
}

} // namespace varnel::vexa_kit
