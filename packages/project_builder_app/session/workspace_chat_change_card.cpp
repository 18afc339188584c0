/*
 * Turns a workspace edit into the card's file list and a theme into the card's fonts, colours and
 * spacing. Both are plain functions without state, so the style object can resolve the look again
 * from any theme.
 */
#include "project_builder_app/session/workspace_chat_change_card.h"

#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"

namespace varnel::project_builder_app {
namespace {

constexpr double kCardTitleSize = 15;
constexpr double kCardFilesSize = 12;
constexpr double kCardFilesLineHeight = 1.6;
constexpr double kCardPadding = 16;
constexpr double kCardGap = 10;
constexpr double kCardHeaderHeight = 32;
constexpr double kCardButtonHeight = 32;
constexpr double kCardIconSize = 14;

} // namespace

QString workspaceChatChangeFiles(const project_builder::WorkspaceEdit& edit)
{
    QStringList lines;
    // Only paths in "after" are listed, and "before" decides the letter. With a.dart in both and
    // b.dart only in "after", the result is "M  a.dart", then "A  b.dart".
    for (const auto& [path, text] : edit.after.entries())
        lines.append((edit.before.contains(path) ? QStringLiteral("M  ") : QStringLiteral("A  ")) + path);
    return lines.join(u'\n');
}

WorkspaceChatChangeCardLook resolveWorkspaceChatChangeCard(const vexa_kit::ThemeData& theme)
{
    using vexa_kit::CoreColorToToolkit;
    const auto& scheme = theme.colorScheme();
    WorkspaceChatChangeCardLook look;
    look.titleFont = QFont(ui::VarnelFonts::interfaceFamily());
    // Pixel sizes are whole numbers in QFont, so a fractional size constant would be cut off here.
    look.titleFont.setPixelSize(int(kCardTitleSize));
    look.titleFont.setWeight(QFont::DemiBold);
    look.title = CoreColorToToolkit::toValue(scheme.onSurface());
    look.filesFont = QFont(ui::VarnelFonts::monoFamily());
    look.filesFont.setPixelSize(int(kCardFilesSize));
    look.filesLineHeight = kCardFilesLineHeight;
    look.muted = CoreColorToToolkit::toValue(scheme.onSurfaceVariant());
    look.padding = kCardPadding;
    look.gap = kCardGap;
    look.headerHeight = kCardHeaderHeight;
    look.buttonHeight = kCardButtonHeight;
    look.iconSize = kCardIconSize;
    return look;
}

} // namespace varnel::project_builder_app
