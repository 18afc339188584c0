/*
 * Fills a ManagedAgentChatLook from a theme: the colours come from the theme's scheme, while
 * sizes, gaps and limits are the constants below and stay the same in every theme. The fonts share
 * one family and differ only in pixel size and weight. The side margin is worked out apart from
 * the look, because it depends on the panel's width and not on the theme.
 */
#include "project_builder_app/managed/managed_agent_chat_view_style.h"

#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"


namespace varnel::project_builder_app {
namespace {

constexpr double kContentMaxWidth = 760;
constexpr double kTopMargin = 24;
constexpr double kBottomMargin = 20;
constexpr double kBlockGap = 16;
constexpr double kMessageGap = 12;
constexpr double kTrayMaxFraction = 0.5;
constexpr double kTrayUnboundedHeight = 320;
constexpr double kBubbleMaxWidth = 520;
constexpr double kMenuWidth = 282;
constexpr double kMenuPadding = 8;
constexpr double kActionsSize = 24;
constexpr double kIconSize = 16;
constexpr int kBodySize = 14;
constexpr int kTitleSize = 16;
constexpr double kCodeMargin = 16;
constexpr double kCodeGap = 12;
constexpr double kCodeInlineGap = 8;
constexpr double kCodeTrayMaxFraction = 0.45;
constexpr double kCodeTrayUnboundedHeight = 260;
constexpr int kCodeInputMaxLines = 6;
constexpr double kChipMenuWidth = 220;
constexpr int kNoteSize = 12;

// Sizes are in pixels, so unlike point sizes they do not follow the screen's logical DPI.
QFont interfaceFont(int size, QFont::Weight weight = QFont::Normal)
{
    QFont font(ui::VarnelFonts::interfaceFamily());
    font.setPixelSize(size);
    font.setWeight(weight);
    return font;
}

} // namespace

// The threshold itself counts as wide: 760 gives 48 on each side and leaves 664 between them,
// while 759 gives 16 and leaves 727.
double managedChatSideMargin(double width)
{
    return width >= ManagedAgentChatLook::wideFrom ? ManagedAgentChatLook::wideMargin : ManagedAgentChatLook::narrowMargin;
}

// Each field of the look has to be assigned here: one left out keeps its header default without
// any error, such as a width of 0 or a fraction of 1.
ManagedAgentChatLook resolveManagedAgentChat(const vexa_kit::ThemeData& theme)
{
    const auto& scheme = theme.colorScheme();
    ManagedAgentChatLook look;
    look.background = vexa_kit::CoreColorToToolkit::toValue(scheme.surface());
    look.error = vexa_kit::CoreColorToToolkit::toValue(scheme.error());
    look.muted = vexa_kit::CoreColorToToolkit::toValue(scheme.onSurfaceVariant());
    look.bodyFont = interfaceFont(kBodySize);
    look.headingFont = interfaceFont(kBodySize, QFont::DemiBold);
    look.noteFont = interfaceFont(kNoteSize);
    look.contentMaxWidth = kContentMaxWidth;
    look.topMargin = kTopMargin;
    look.bottomMargin = kBottomMargin;
    look.gap = kBlockGap;
    look.messageGap = kMessageGap;
    look.trayMaxFraction = kTrayMaxFraction;
    look.trayUnboundedHeight = kTrayUnboundedHeight;
    look.bubbleMaxWidth = kBubbleMaxWidth;
    look.menuWidth = kMenuWidth;
    look.menuPadding = kMenuPadding;
    look.actionsSize = kActionsSize;
    look.iconSize = kIconSize;
    look.titleFont = interfaceFont(kTitleSize, QFont::DemiBold);
    look.codeMargin = kCodeMargin;
    look.codeGap = kCodeGap;
    look.codeInlineGap = kCodeInlineGap;
    look.codeTrayMaxFraction = kCodeTrayMaxFraction;
    look.codeTrayUnboundedHeight = kCodeTrayUnboundedHeight;
    look.codeInputMaxLines = kCodeInputMaxLines;
    look.chipMenuWidth = kChipMenuWidth;
    return look;
}

} // namespace varnel::project_builder_app
