import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// A button of the sample app: "primary" (the default), "outline" or "ghost", off without `active`.
// The phone's buttons keep the defaults; the wide actions give their own sizes.
Item {
    id: root

    signal pressed()

    property string label
    property string kind: "primary"
    property bool active: true
    property real buttonHeight: 48
    property real paddingX: 24
    property real paddingY: 12
    property real radius: 14
    property real labelSize: 16
    property Component trailing: null
    readonly property bool enabledNow: button.isEnabled

    implicitWidth: button.implicitWidth
    implicitHeight: root.buttonHeight

    CustomerBasePreviewLook { id: sampleLook }

    Kit.Button {
        id: button
        objectName: root.objectName.length > 0 ? root.objectName + ".button" : ""
        anchors.fill: parent
        text: root.label
        trailing: root.trailing
        variant: root.kind === "primary" ? Kit.ButtonStyle.Primary
                 : root.kind === "ghost" ? Kit.ButtonStyle.Ghost : Kit.ButtonStyle.Outline
        size: Kit.ButtonStyle.Md
        shape: Kit.ButtonStyle.Rectangle
        interactive: root.active
        onPressed: root.pressed()
        Component.onCompleted: sampleLook.styleButton(button.buttonStyle, root.kind, root.buttonHeight, root.paddingX, root.paddingY,
                                                root.radius, root.labelSize)
    }
}
