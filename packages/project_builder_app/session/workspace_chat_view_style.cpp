/*
 * Builds the panel's look from a theme: the colours follow its colour scheme, while the sizes are
 * constants that stay the same under every theme.
 */
#include "project_builder_app/session/workspace_chat_view_style.h"

#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"

namespace varnel::project_builder_app {
namespace {

constexpr double kPanelContentMaxWidth = 800;
constexpr double kPanelMargin = 20;
constexpr double kPanelGap = 10;
constexpr double kPanelTurnGap = 12;
// A ratio, unlike the lengths around it, so it belongs between 0 and 1.
constexpr double kPanelTrayMaxFraction = 0.6;
constexpr double kPanelBubbleMaxWidth = 420;
constexpr double kPanelButtonHeight = 32;
constexpr double kPanelIconSize = 14;
constexpr double kPanelNoteSize = 13;

} // namespace

WorkspaceChatViewLook resolveWorkspaceChatView(const vexa_kit::ThemeData& theme)
{
    WorkspaceChatViewLook look;
    // The application's theme is the dark one; the panel takes its surface.
    look.background = vexa_kit::CoreColorToToolkit::toValue(theme.colorScheme().surface());
    look.muted = vexa_kit::CoreColorToToolkit::toValue(theme.colorScheme().onSurfaceVariant());
    look.noteFont = QFont(ui::VarnelFonts::interfaceFamily());
    // QFont takes whole pixels, so the cast would drop a fraction: 13 stays 13, but 13.5 would
    // also become 13.
    look.noteFont.setPixelSize(int(kPanelNoteSize));
    look.contentMaxWidth = kPanelContentMaxWidth;
    look.margin = kPanelMargin;
    look.gap = kPanelGap;
    look.turnGap = kPanelTurnGap;
    look.trayMaxFraction = kPanelTrayMaxFraction;
    look.bubbleMaxWidth = kPanelBubbleMaxWidth;
    look.buttonHeight = kPanelButtonHeight;
    look.iconSize = kPanelIconSize;
    return look;
}

} // namespace varnel::project_builder_app
