import QtQuick

// The product's mark, centred in a 44 point square.
Item {
    implicitWidth: 44
    implicitHeight: 44
    Accessible.role: Accessible.Graphic
    Accessible.name: "Varnel"

    Image {
        anchors.centerIn: parent
        width: 38.512
        height: 23.069
        sourceSize: Qt.size(78, 47)
        source: "qrc:/varnel/customer_app/assets/logo.svg"
        smooth: true
    }
}
