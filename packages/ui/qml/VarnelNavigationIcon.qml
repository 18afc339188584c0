import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// The artwork of a side-bar row at the ambient icon size, tinted with the ambient icon colour
// unless that is the picture's own; it only decorates.
Item {
    id: root

    property int glyph: VarnelNavigationArtwork.House

    implicitWidth: Kit.IconThemeScope.size
    implicitHeight: Kit.IconThemeScope.size
    Accessible.ignored: true

    VarnelNavigationArtwork {
        id: artwork
        objectName: "varnel.ui.navigationIcon.artwork"
        glyph: root.glyph
        ambientColor: Kit.IconThemeScope.color
    }

    VarnelAsset {
        objectName: "varnel.ui.navigationIcon.picture"
        anchors.fill: parent
        size: root.width
        source: artwork.source
        tint: artwork.tint
        excludeFromSemantics: true
    }
}
