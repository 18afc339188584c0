import QtQuick

// The start button's "generate" drawing.
Image {
    width: 16
    height: 16
    source: "qrc:/varnel/customer_app/assets/workspace-generate.svg"
    sourceSize: Qt.size(32, 32)
    fillMode: Image.PreserveAspectFit
    smooth: true
    Accessible.ignored: true
}
