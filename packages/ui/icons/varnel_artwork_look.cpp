/*
 * Takes a glyph number from QML, clamps it into the enumeration, looks up its artwork and signals
 * only if the artwork differs.
 */
#include "ui/icons/varnel_artwork_look.h"

#include <algorithm>

namespace varnel::ui {

void VarnelArtworkLook::show(VarnelArtwork artwork)
{
    if (artwork == artwork_)
        return;
    artwork_ = std::move(artwork);
    emit artworkChanged();
}

VarnelEditorArtwork::VarnelEditorArtwork(QObject* parent) : VarnelArtworkLook(parent)
{
    // Fills in the default glyph's picture, so the properties hold it before QML sets a glyph.
    show(varnelArtworkOf(glyph_));
}

void VarnelEditorArtwork::setGlyph(int glyph)
{
    // Clamped before the cast: -1 becomes Columns2 and 12 becomes NeutralDot.
    glyph_ = VarnelEditorGlyph(std::clamp(glyph, int(Columns2), int(NeutralDot)));
    show(varnelArtworkOf(glyph_));
}

VarnelWorkspaceArtwork::VarnelWorkspaceArtwork(QObject* parent) : VarnelArtworkLook(parent)
{
    show(varnelArtworkOf(glyph_));
}

void VarnelWorkspaceArtwork::setGlyph(int glyph)
{
    glyph_ = VarnelWorkspaceGlyph(std::clamp(glyph, int(Back), int(Busy)));
    show(varnelArtworkOf(glyph_));
}

} // namespace varnel::ui
