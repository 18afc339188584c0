/*
 * Maps a glyph to its artwork's file name, path and drawn colour, and decides whether an ambient
 * colour has to be laid over the picture. The path is built from the name, the tint decision from
 * the drawn colour.
 */
#include "ui/navigation/varnel_navigation_glyph.h"

namespace varnel::ui {

QString varnelNavigationArtworkName(VarnelNavigationGlyph glyph)
{
    switch (glyph) {
    case VarnelNavigationGlyph::house: return QStringLiteral("house");
    case VarnelNavigationGlyph::folderClosed: return QStringLiteral("folder-closed");
    case VarnelNavigationGlyph::link: return QStringLiteral("link");
    case VarnelNavigationGlyph::zap: return QStringLiteral("zap");
    case VarnelNavigationGlyph::settings: return QStringLiteral("settings");
    case VarnelNavigationGlyph::kanban: return QStringLiteral("kanban");
    case VarnelNavigationGlyph::waypoints: return QStringLiteral("waypoints");
    case VarnelNavigationGlyph::globe: return QStringLiteral("globe");
    case VarnelNavigationGlyph::terminal: return QStringLiteral("terminal");
    case VarnelNavigationGlyph::users: break;
    }
    // Reached by users and by a value outside the enumeration, so the name is never empty.
    return QStringLiteral("users");
}

QString varnelNavigationArtworkSource(VarnelNavigationGlyph glyph)
{
    return QStringLiteral("assets/navigation/%1.svg").arg(varnelNavigationArtworkName(glyph));
}

QColor varnelNavigationArtworkColor(VarnelNavigationGlyph glyph)
{
    return QColor::fromRgba(glyph == VarnelNavigationGlyph::house ? 0xFFF4F5F6 : 0xFF90959B);
}

std::optional<QColor> varnelNavigationTint(VarnelNavigationGlyph glyph, const std::optional<QColor>& ambient)
{
    // Compares 8-bit ARGB values. An ambient 0xFF90959B gives no tint for link but is a tint for
    // house.
    if (!ambient || !ambient->isValid() || ambient->rgba() == varnelNavigationArtworkColor(glyph).rgba())
        return std::nullopt;
    return ambient;
}

} // namespace varnel::ui
