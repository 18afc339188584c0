import QtQuick
import varnel.ui

// The page's button, 32 high: the application's button, turned off in place by `active` (the
// application's button fixes its enabled state once, when it completes, so its look and its kit
// button follow `active` instead).
Item {
    id: root

    signal pressed()

    property string label
    property bool primary: false
    property bool quiet: false
    property Component leading: null
    property bool active: true
    property real buttonHeight: 32

    implicitWidth: button.implicitWidth
    implicitHeight: root.buttonHeight

    VarnelButton {
        id: button
        anchors.fill: parent
        label: root.label
        primary: root.primary
        quiet: root.quiet
        leading: root.leading
        onPressed: {
            if (root.active)
                root.pressed()
        }
    }

    Component.onCompleted: {
        button.look.buttonEnabled = Qt.binding(() => root.active)
        for (let i = 0; i < button.children.length; ++i) {
            if (button.children[i].objectName === "varnel.ui.button.kit")
                button.children[i].interactive = Qt.binding(() => root.active)
        }
    }
}
