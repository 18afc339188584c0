import QtQuick

// One of the deployment screens' icons ("assets/deployment/<name>.svg"), 16 by 16.
Image {
    id: root

    property string name

    width: 16
    height: 16
    sourceSize.width: 16
    sourceSize.height: 16
    source: root.name.length > 0 ? "qrc:/varnel/projects_app/assets/deployment/" + root.name + ".svg" : ""
    fillMode: Image.PreserveAspectFit
}
