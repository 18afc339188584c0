#pragma once
// The named artwork of the editor area and of the workspace views: pictures of the package's
// assets/editor/ and assets/workspace/, each drawn in a square of its own size.

#include <QString>

namespace varnel::ui {

enum class VarnelEditorGlyph { columns2, listChecks, play, globe, projectChevron, gitBranch, branchChevron, successDot, neutralDot };

enum class VarnelWorkspaceGlyph { back, newChat, conversationSearch, folderOpen, folderClosed, file, busy };

struct VarnelArtwork {
    // "columns-2"; also the last part of the square's key.
    QString assetName;
    // The edge of the square, in logical pixels.
    double size = 0;
    // "assets/editor/columns-2.svg".
    QString source;

    bool operator==(const VarnelArtwork&) const = default;
};

VarnelArtwork varnelArtworkOf(VarnelEditorGlyph glyph);
VarnelArtwork varnelArtworkOf(VarnelWorkspaceGlyph glyph);

} // namespace varnel::ui
