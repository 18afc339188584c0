import QtQuick
import varnel.renewal_app

// A project's app icon in a small black tile with rounded corners, found inside the project folder
// once per root path; `fallback` shows while searching, when nothing is found and when the picture
// cannot be read.
Item {
    id: icon

    property string root: ""
    property Component fallback: null
    property real radius: 7
    readonly property alias file: finder.file
    readonly property bool showsPicture: picture.ready

    objectName: "renewal.workspace.logo"
    implicitWidth: 24
    implicitHeight: 24
    width: 24
    height: 24

    RenewalProjectIconFinder {
        id: finder
        root: icon.root
    }
    RenewalPictureTile {
        id: picture
        objectName: finder.file.length > 0 ? finder.file : "renewal.workspace.logo.tile"
        anchors.fill: parent
        file: finder.file
        svg: finder.svg
        radius: icon.radius
        fill: RenewalLook.tile
    }
    Loader {
        objectName: "renewal.workspace.logo.fallback"
        anchors.centerIn: parent
        active: !picture.ready && icon.fallback !== null
        sourceComponent: icon.fallback
    }
}
