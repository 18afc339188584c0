import QtQuick
import varnel.ui

// The application's button for the git views, switched on and off in place by `active`: the
// application's button decides once, at completion, from whether `pressed` has a handler, so its look
// and its kit button follow `active` here instead.
Item {
    id: root

    signal pressed()

    property string label
    property bool primary: false
    property bool quiet: false
    property bool active: true
    property string key

    implicitWidth: button.implicitWidth
    implicitHeight: 32

    VarnelButton {
        id: button
        objectName: root.key
        anchors.fill: parent
        label: root.label
        primary: root.primary
        quiet: root.quiet
        onPressed: {
            if (root.active)
                root.pressed()
        }
    }

    Component.onCompleted: {
        button.look.buttonEnabled = Qt.binding(function() { return root.active })
        for (let i = 0; i < button.children.length; ++i) {
            if (button.children[i].objectName === "varnel.ui.button.kit")
                button.children[i].interactive = Qt.binding(function() { return root.active })
        }
    }
}
