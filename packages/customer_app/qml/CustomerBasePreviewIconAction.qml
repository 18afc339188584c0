import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// A header icon action of the wide layout: a ghost button 40 by 40 around an 18 icon.
Item {
    id: root

    signal pressed()

    required property string name
    property string label

    implicitWidth: 40
    implicitHeight: 40
    Accessible.name: root.label

    CustomerBasePreviewLook { id: sampleLook }

    Kit.Button {
        id: button
        anchors.fill: parent
        variant: Kit.ButtonStyle.Ghost
        size: Kit.ButtonStyle.Md
        child: Component { CustomerBasePreviewIcon { name: root.name; size: 18 } }
        onPressed: root.pressed()
        Component.onCompleted: sampleLook.styleIconButton(button.buttonStyle, 40)
    }
}
