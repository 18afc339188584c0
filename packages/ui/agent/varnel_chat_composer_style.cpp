/*
 * Supplies the composer's own frame and strips the kit text field inside it, so that a single
 * frame is visible. The look is made of constants, and the theme is consulted just for the border
 * width. The typed text's face and colours are not part of that look: they reach the field through
 * styleField, which has to be called with the field's style object.
 */
#include "ui/agent/varnel_chat_composer_style.h"

#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/interaction/stroke_width.h"
#include "vexa_kit/text_field/text_field_style.h"

#include "vexa_core/component/contracts/text_field/core_text_field_style.h"

namespace varnel::ui {

namespace {

using vexa_core::CoreColor;

// Colours are written with alpha first: 0xFF272B31 is opaque, with red 27, green 2B and blue 31 in
// hex.
constexpr quint32 kComposerFill = 0xFF272B31;
constexpr quint32 kComposerLine = 0xFF31353C;
constexpr double kComposerRadius = 14;
constexpr double kComposerPaddingStart = 16;
constexpr double kComposerPaddingTop = 14;
constexpr double kComposerPaddingEnd = 12;
constexpr double kComposerPaddingBottom = 12;
constexpr double kComposerGap = 12;
constexpr int kComposerMinLines = 1;
constexpr int kComposerMaxLines = 4;
constexpr double kComposerButtonHeight = 32;
constexpr double kComposerBusyOpacity = 0.45;
constexpr double kComposerTextSize = 15;
constexpr double kComposerLineHeight = 1.4;
// −0.15 px at 15 px, in em.
constexpr double kComposerLetterSpacing = -0.01;
constexpr quint32 kComposerText = 0xFFF4F5F6;
constexpr quint32 kComposerHint = 0xFF90959B;

// One face for typed text and hint, which differ in colour alone, so the line keeps its metrics
// when typing replaces the hint.
vexa_core::CoreTextStyle composerText(quint32 colour)
{
    return {.fontSize = kComposerTextSize, .lineHeight = kComposerLineHeight, .fontWeight = 400,
            .letterSpacing = kComposerLetterSpacing, .fontFamily = VarnelFonts::interfaceFamily(), .color = CoreColor(colour)};
}

} // namespace

VarnelChatComposerLook resolveVarnelChatComposer(const vexa_kit::ThemeData& theme)
{
    VarnelChatComposerLook look;
    look.background = QColor::fromRgba(kComposerFill);
    look.borderColor = QColor::fromRgba(kComposerLine);
    // A nominal width of 1, adjusted to the theme's geometry and scaling, so the result need not
    // be exactly 1.
    look.borderWidth = vexa_kit::resolveStrokeWidth(1, theme.geometry(), theme.scaling());
    look.radius = kComposerRadius;
    // Start is assigned to the left and end to the right without regard to layout direction.
    look.paddingLeft = kComposerPaddingStart;
    look.paddingTop = kComposerPaddingTop;
    look.paddingRight = kComposerPaddingEnd;
    look.paddingBottom = kComposerPaddingBottom;
    look.gap = kComposerGap;
    look.minLines = kComposerMinLines;
    look.maxLines = kComposerMaxLines;
    look.buttonHeight = kComposerButtonHeight;
    look.busyOpacity = kComposerBusyOpacity;
    return look;
}

VarnelChatComposerStyle::VarnelChatComposerStyle(QObject* parent) : ResolvedStyleOf(parent) {}

void VarnelChatComposerStyle::styleField(QObject* textFieldStyle) const
{
    auto* field = qobject_cast<vexa_kit::TextFieldStyle*>(textFieldStyle);
    // A null object or one of another type is ignored.
    if (!field)
        return;
    const CoreColor none(0x00000000);
    vexa_core::CoreTextFieldStyle style;
    // The border colour is set separately for the plain, focused and hovered states, so each has
    // to be made transparent or a frame would return in that state.
    style.backgroundColor = none;
    style.borderColor = none;
    style.focusedBorderColor = none;
    style.hoverBorderColor = none;
    style.borderWidth = 0;
    style.focusedBorderWidth = 0;
    style.borderRadius = vexa_core::CoreBorderRadius{};
    // With no minimum height and no padding, the spacing around the text is left to the composer's
    // own values.
    style.minHeight = 0;
    style.padding = vexa_core::CoreEdgeInsets(0, 0, 0, 0);
    // The focus outline is separate from the border and needs clearing on its own.
    style.focusOutlineStyle = vexa_core::CoreFocusOutlineStyle{.borderColor = none, .width = 0, .gapColor = none};
    style.textStyle = composerText(kComposerText);
    style.placeholderStyle = composerText(kComposerHint);
    style.valueStyle = composerText(kComposerText);
    field->setStyle(style);
}

VarnelChatComposerLook VarnelChatComposerStyle::resolve(const vexa_kit::ThemeData& theme) const
{
    return resolveVarnelChatComposer(theme);
}

} // namespace varnel::ui
