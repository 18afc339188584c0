import QtQuick
import varnel.ui

// A named picture of the workspace views (`VarnelWorkspaceArtwork.Back` …) at its own size.
Item {
    id: root

    property int glyph: VarnelWorkspaceArtwork.Back

    implicitWidth: body.implicitWidth
    implicitHeight: body.implicitHeight
    Accessible.ignored: true

    VarnelWorkspaceArtwork {
        id: glyphArtwork
        glyph: root.glyph
    }

    VarnelArtworkSquare {
        id: body
        anchors.centerIn: parent
        artwork: glyphArtwork
        keyPrefix: "varnel.workspace.artwork."
    }
}
