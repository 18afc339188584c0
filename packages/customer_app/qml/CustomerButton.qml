import QtQuick
import varnel.ui

// The application's button for the customer mode. `active` turns it off in place: the application's
// button decides once, at completion, from whether `pressed` has a handler, so its look and its
// kit button follow `active` here instead.
Item {
    id: root

    signal pressed()

    property string label
    property bool primary: false
    property bool destructive: false
    property bool quiet: false
    property Component leading: null
    property bool active: true

    implicitWidth: button.implicitWidth
    implicitHeight: 40

    VarnelButton {
        id: button
        anchors.fill: parent
        label: root.label
        primary: root.primary
        destructive: root.destructive
        quiet: root.quiet
        leading: root.leading
        onPressed: root.pressed()
    }

    Component.onCompleted: {
        button.look.buttonEnabled = Qt.binding(function() { return root.active })
        for (let i = 0; i < button.children.length; ++i) {
            if (button.children[i].objectName === "varnel.ui.button.kit")
                button.children[i].interactive = Qt.binding(function() { return root.active })
        }
    }
}
