#pragma once
// The artwork of a side-bar row: a picture of the package's assets/navigation/, drawn in its own
// colour or tinted with the icon colour of the row's state. The colour a picture is drawn in counts
// as no tint, so a row whose state colour equals it shows the picture as drawn.

#include <QColor>
#include <QString>
#include <optional>

namespace varnel::ui {

enum class VarnelNavigationGlyph { house, folderClosed, link, zap, settings, kanban, waypoints, globe, terminal, users };

// "folder-closed" for folderClosed, else the glyph's name.
QString varnelNavigationArtworkName(VarnelNavigationGlyph glyph);
// "assets/navigation/<artwork name>.svg".
QString varnelNavigationArtworkSource(VarnelNavigationGlyph glyph);
// The colour the picture is drawn in: 0xFFF4F5F6 for house, 0xFF90959B for the others.
QColor varnelNavigationArtworkColor(VarnelNavigationGlyph glyph);
// The tint to draw with (source-in), or none for the picture as drawn: none without an ambient
// colour or when it equals the picture's own.
std::optional<QColor> varnelNavigationTint(VarnelNavigationGlyph glyph, const std::optional<QColor>& ambient);

} // namespace varnel::ui
