/*
 * Turns a glyph of either enumeration into the name, edge and resource path of its picture. Each
 * overload picks the folder and one name, and a shared helper builds the path from them. The last
 * enumerator leaves the switch for the final return, so even a value outside the enumeration
 * yields an artwork.
 */
#include "ui/icons/varnel_artwork_glyph.h"

namespace varnel::ui {

namespace {

// One name serves as asset name and file name, so the two cannot differ: "workspace" and
// "new-chat" give "assets/workspace/new-chat.svg".
VarnelArtwork artworkIn(const char* folder, const char* name, double size)
{
    return {QLatin1String(name), size, QStringLiteral("assets/%1/%2.svg").arg(QLatin1String(folder), QLatin1String(name))};
}

} // namespace

VarnelArtwork varnelArtworkOf(VarnelEditorGlyph glyph)
{
    const char* folder = "editor";
    // Without a default label a compiler can warn about an enumerator that has no case; at run
    // time such a glyph would show the neutral dot.
    switch (glyph) {
    case VarnelEditorGlyph::columns2: return artworkIn(folder, "columns-2", 16);
    case VarnelEditorGlyph::listChecks: return artworkIn(folder, "list-checks", 14);
    case VarnelEditorGlyph::play: return artworkIn(folder, "play", 14);
    case VarnelEditorGlyph::globe: return artworkIn(folder, "globe", 14);
    case VarnelEditorGlyph::projectChevron: return artworkIn(folder, "project-chevron", 14);
    case VarnelEditorGlyph::gitBranch: return artworkIn(folder, "git-branch", 14);
    case VarnelEditorGlyph::branchChevron: return artworkIn(folder, "branch-chevron", 14);
    case VarnelEditorGlyph::successDot: return artworkIn(folder, "success-dot", 4);
    case VarnelEditorGlyph::neutralDot: break;
    }
    return artworkIn(folder, "neutral-dot", 4);
}

VarnelArtwork varnelArtworkOf(VarnelWorkspaceGlyph glyph)
{
    const char* folder = "workspace";
    switch (glyph) {
    case VarnelWorkspaceGlyph::back: return artworkIn(folder, "back", 18);
    case VarnelWorkspaceGlyph::newChat: return artworkIn(folder, "new-chat", 18);
    case VarnelWorkspaceGlyph::conversationSearch: return artworkIn(folder, "conversation-search", 18);
    case VarnelWorkspaceGlyph::folderOpen: return artworkIn(folder, "folder-open", 14);
    case VarnelWorkspaceGlyph::folderClosed: return artworkIn(folder, "folder-closed", 14);
    case VarnelWorkspaceGlyph::file: return artworkIn(folder, "file", 14);
    case VarnelWorkspaceGlyph::busy: break;
    }
    return artworkIn(folder, "busy", 16);
}

} // namespace varnel::ui
