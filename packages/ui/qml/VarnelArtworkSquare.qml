import QtQuick
import varnel.ui

// One named picture in a square of its own size, wrapped tightly around it and only decorating: the
// body of the editor's and the workspace's artwork icons.
Item {
    id: root

    // A VarnelEditorArtwork or VarnelWorkspaceArtwork.
    property QtObject artwork
    // "varnel.editor.artwork.": the square's key is this and the asset name.
    property string keyPrefix

    implicitWidth: square.width
    implicitHeight: square.height
    Accessible.ignored: true

    VarnelAsset {
        id: square
        objectName: root.keyPrefix + (root.artwork ? root.artwork.assetName : "")
        anchors.centerIn: parent
        size: root.artwork ? root.artwork.size : 0
        width: square.size
        height: square.size
        source: root.artwork ? root.artwork.source : ""
        excludeFromSemantics: true
    }
}
