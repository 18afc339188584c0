import QtQuick

// One of the renewed window's own pictures ("assets/renewal/<name>.svg"), square at `size`.
Image {
    id: root

    property string name
    property real size: 18

    width: root.size
    height: root.size
    sourceSize.width: root.size
    sourceSize.height: root.size
    source: root.name.length > 0 ? "qrc:/varnel/renewal_app/assets/renewal/" + root.name + ".svg" : ""
    fillMode: Image.PreserveAspectFit
}
