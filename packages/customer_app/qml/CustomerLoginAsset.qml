import QtQuick
import varnel.ui

// One of the sign-in screen's icons in its box: the package's picture "login-<name>", or the
// built-in Google logo.
Item {
    id: root

    required property string name

    objectName: "login.asset." + root.name
    implicitWidth: root.name === "spinner" ? 14 : 16
    implicitHeight: root.name === "spinner" ? 13.6612 : 16
    Accessible.ignored: true

    Image {
        visible: root.name !== "google"
        anchors.centerIn: parent
        width: root.name === "github" ? 13.3333 : root.width
        height: root.name === "github" ? 12.9926 : root.height
        sourceSize: Qt.size(32, 32)
        source: root.name === "google" ? "" : "qrc:/varnel/customer_app/assets/login-" + root.name + ".svg"
        smooth: true
    }

    VarnelGoogleLogo {
        visible: root.name === "google"
        anchors.centerIn: parent
        width: 18
        height: 18
    }
}
