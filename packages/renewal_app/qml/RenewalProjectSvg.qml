import QtQuick
import varnel.renewal_app

// An SVG picture file, showing `fallback` while it loads and when it cannot be drawn.
Item {
    id: root

    property string file
    property Component fallback: null
    property alias radius: picture.radius
    property alias fill: picture.fill
    readonly property alias ready: picture.ready

    RenewalPictureTile {
        id: picture
        objectName: root.file
        anchors.fill: parent
        svg: true
        file: root.file
        fill: RenewalLook.transparent
    }
    Loader {
        objectName: "renewal.picture.fallback"
        anchors.centerIn: parent
        active: !picture.ready && root.fallback !== null
        sourceComponent: root.fallback
    }
}
