import QtQuick
import varnel.vexa_kit as Kit
import varnel.agent_team_app

// The resource bar's button: opens the resource manager, and stays off while it is open.
Item {
    id: root

    required property ResourceManagerButtonModel model

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight
    Component.onCompleted: root.model.anchor = root

    Kit.Button {
        id: button
        objectName: "resources.open"
        text: root.model.label
        variant: Kit.ButtonStyle.Ghost
        size: Kit.ButtonStyle.Sm
        interactive: !root.model.open
        leading: Component {
            Kit.Icon {
                name: "lucide:cpu"
                size: 14
            }
        }
        onPressed: root.model.press()
    }
}
