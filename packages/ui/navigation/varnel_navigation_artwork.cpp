/*
 * Keeps a glyph and an optional ambient colour; the picture path and the tint are worked out from
 * them on each read, so one change signal serves all four properties.
 */
#include "ui/navigation/varnel_navigation_artwork.h"

#include <algorithm>

namespace varnel::ui {

void VarnelNavigationArtwork::setGlyph(int glyph)
{
    // Numbers out of range go to the nearest end: -1 becomes House, 42 becomes Users.
    const auto next = VarnelNavigationGlyph(std::clamp(glyph, int(House), int(Users)));
    if (next == glyph_)
        return;
    glyph_ = next;
    emit changed();
}

void VarnelNavigationArtwork::setAmbientColor(const QVariant& colour)
{
    const std::optional<QColor> next =
            colour.isValid() && !colour.isNull() ? std::optional(colour.value<QColor>()) : std::nullopt;
    if (next == ambient_)
        return;
    ambient_ = next;
    emit changed();
}

QVariant VarnelNavigationArtwork::tint() const
{
    const std::optional<QColor> tint = varnelNavigationTint(glyph_, ambient_);
    return tint ? QVariant(*tint) : QVariant();
}

} // namespace varnel::ui
