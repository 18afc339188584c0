import QtQuick
import varnel.renewal_app

// An SVG picture file, showing `fallback` while it loads and when it cannot be drawn.
Item {
    id: root

    property string file
    property Component fallback: null
    // The picture's key; the file's path unless given.
    property string key: root.file
    property alias radius: picture.radius
    property alias fill: picture.fill
    readonly property alias ready: picture.ready

    RenewalPictureTile {
        id: picture
        objectName: root.key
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
