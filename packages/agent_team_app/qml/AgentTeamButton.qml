import QtQuick
import varnel.ui

// The page's buttons, 32 high; `active: false` turns one off in place (the application's button
// fixes its enabled state once, when it completes).
Item {
    id: root

    signal pressed()

    property string label
    property bool primary: false
    property bool quiet: false
    property Component leading: null
    property bool active: true

    implicitWidth: button.implicitWidth
    implicitHeight: 32
    enabled: root.active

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

    Component.onCompleted: button.pressable = Qt.binding(() => root.active)
}
