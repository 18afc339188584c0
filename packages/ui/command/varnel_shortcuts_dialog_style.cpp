/*
 * Supplies the shortcuts dialog's look from fixed colours and measures. The frame and key cap
 * styles are built without a theme, while the text styles are converted to toolkit values against
 * the theme passed in. The QML-facing class forwards to the free functions, which can therefore be
 * called without an object.
 */
#include "ui/command/varnel_shortcuts_dialog_style.h"

#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/display/kbd_look.h"

namespace varnel::ui {

namespace {

using vexa_core::CoreColor;
using vexa_core::CoreTextStyle;

// Colours are 0xAARRGGBB, so a leading FF is fully opaque.
constexpr quint32 kPanel = 0xFF1D2025;
constexpr quint32 kLine = 0xFF31353C;
constexpr quint32 kNote = 0xFFB1B5BA;
constexpr quint32 kMuted = 0xFF90959B;
constexpr quint32 kLabel = 0xFFF4F5F6;
constexpr quint32 kCap = 0xFF272B31;
// Shared by the frame's padding and the content width, so changing a side padding or the maximum
// width keeps the two in step.
constexpr double kPaddingLeft = 26;
constexpr double kPaddingRight = 26;
constexpr double kMaxWidth = 760;
constexpr double kSideBySideFrom = 600;

// Base for the note, group titles and entries; they differ only in size, weight and colour, so the
// family, line height and letter spacing are changed here for all of them.
CoreTextStyle interfaceText(double size, int weight, quint32 color)
{
    return {.fontSize = size, .lineHeight = 1.5, .fontWeight = weight, .letterSpacing = 0,
            .fontFamily = VarnelFonts::interfaceFamily(), .color = CoreColor(color)};
}

vexa_kit::DisplayTextStyle display(const CoreTextStyle& style, const vexa_kit::ThemeData& theme)
{
    return {vexa_kit::CoreTextStyleToToolkit::toValue(style, theme)};
}

} // namespace

vexa_core::CoreDialogStyle varnelShortcutsDialogFrame()
{
    return vexa_core::CoreDialogStyle{
            .panelBackgroundColor = CoreColor(kPanel),
            .panelBorderColor = CoreColor(kLine),
            .panelBorderWidth = 1,
            .panelBorderRadius = vexa_core::CoreBorderRadius{20, 20, 20, 20},
            .panelPadding = vexa_core::CoreEdgeInsets(kPaddingLeft, 24, kPaddingRight, 22),
            .panelMaxWidth = kMaxWidth,
            .panelBoxShadow = vexa_core::CoreShadowLayers{},
            .barrierColor = CoreColor(0xFF000000),
            .barrierOpacity = 0.6,
            .sectionGapStyle = vexa_core::CoreGapStyle{.size = 16},
            .titleStyle = CoreTextStyle{.fontSize = 24, .lineHeight = 1.5, .fontWeight = 700, .letterSpacing = 0,
                                        .fontFamily = VarnelFonts::interfaceFamily()},
    };
}

vexa_core::CoreKbdStyle varnelShortcutKeyCapStyle()
{
    // The line height is a ratio to the font size: 17/13 of 13 gives lines of 17. The border is
    // switched off twice, by zero width and by a fully transparent colour.
    return vexa_core::CoreKbdStyle{
            .padding = vexa_core::CoreEdgeInsets(8, 2, 8, 2),
            .borderRadius = vexa_core::CoreBorderRadius{6, 6, 6, 6},
            .backgroundColor = CoreColor(kCap),
            .borderColor = CoreColor(0x00000000),
            .borderWidth = 0,
            .boxShadow = vexa_core::CoreShadowLayers{},
            .labelStyle = CoreTextStyle{.fontSize = 13, .lineHeight = 17.0 / 13.0, .fontWeight = 400, .letterSpacing = 0,
                                        .fontFamily = VarnelFonts::monoFamily(), .color = CoreColor(kNote)},
    };
}

// The limit is inclusive: 600 puts the groups side by side, 599 stacks them.
bool varnelShortcutGroupsSideBySide(double width) { return width >= kSideBySideFrom; }

VarnelShortcutsDialogLook resolveVarnelShortcutsDialog(const vexa_kit::ThemeData& theme)
{
    VarnelShortcutsDialogLook look;
    look.noteStyle = display(interfaceText(14, 400, kNote), theme);
    look.groupTitleStyle = display(interfaceText(13, 600, kMuted), theme);
    look.entryStyle = display(interfaceText(14, 400, kLabel), theme);
    // Same size and weight as an available entry, so a change of availability alters the colour
    // but not the text's measurements.
    look.unavailableEntryStyle = display(interfaceText(14, 400, kMuted), theme);
    // fromRgba keeps the alpha byte, which the QColor constructor taking a QRgb ignores.
    look.ruleColor = QColor::fromRgba(kLine);
    look.contentGap = 16;
    look.groupGap = 24;
    look.rowPadding = 9;
    look.rowGap = 8;
    // 760 - 26 - 26 = 708.
    look.contentWidth = kMaxWidth - kPaddingLeft - kPaddingRight;
    return look;
}

VarnelShortcutsDialogStyle::VarnelShortcutsDialogStyle(QObject* parent) : ResolvedStyleOf(parent) {}

// Wrapped in a QVariant for QML. The frame depends on no theme or input, which is what lets the
// property be CONSTANT.
QVariant VarnelShortcutsDialogStyle::dialogStyle() const { return QVariant::fromValue(varnelShortcutsDialogFrame()); }

QString VarnelShortcutsDialogStyle::unavailableMessage() const { return QStringLiteral("현재 작업 공간에서 사용할 수 없어요"); }

void VarnelShortcutsDialogStyle::styleKeyCap(QObject* kbdLook) const
{
    // A null object or one of another type fails the cast and is left untouched.
    if (auto* kit = qobject_cast<vexa_kit::KbdStyle*>(kbdLook))
        kit->setStyle(varnelShortcutKeyCapStyle());
}

VarnelShortcutsDialogLook VarnelShortcutsDialogStyle::resolve(const vexa_kit::ThemeData& theme) const
{
    return resolveVarnelShortcutsDialog(theme);
}

} // namespace varnel::ui
