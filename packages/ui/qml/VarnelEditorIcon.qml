import QtQuick
import varnel.ui

// A named picture of the editor area (`VarnelEditorArtwork.Columns2` …) at its own size.
Item {
    id: root

    property int glyph: VarnelEditorArtwork.Columns2

    implicitWidth: body.implicitWidth
    implicitHeight: body.implicitHeight
    Accessible.ignored: true

    VarnelEditorArtwork {
        id: glyphArtwork
        glyph: root.glyph
    }

    VarnelArtworkSquare {
        id: body
        anchors.centerIn: parent
        artwork: glyphArtwork
        keyPrefix: "varnel.editor.artwork."
    }
}
