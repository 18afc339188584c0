import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// The application's inline message: the kit alert in one of four tones over a gradient that carries
// the tone at its bottom edge, a round tone icon, and a faint frame of the tone drawn over it all.
Item {
    id: root

    property string title
    property string message
    property alias tone: toneLook.tone
    // Usually a VarnelButton.
    property Component action: null

    implicitWidth: kit.implicitWidth
    implicitHeight: kit.implicitHeight

    VarnelAlertStyle {
        id: toneLook
        objectName: "varnel.ui.alert.style"
        target: kit
    }

    VarnelAlertBackdrop {
        objectName: "varnel.ui.alert.gradient"
        anchors.fill: parent
        look: toneLook.value
    }

    Kit.Alert {
        id: kit
        objectName: "varnel.ui.alert.kit"
        width: root.width
        title: root.title
        description: root.message
        variant: toneLook.value.kitVariant
        action: root.action
        icon: Component {
            VarnelToneIcon {
                look: toneLook.value
            }
        }
    }

    VarnelAlertBackdrop {
        objectName: "varnel.ui.alert.frame"
        anchors.fill: parent
        frame: true
        look: toneLook.value
    }
}
