import QtQuick
import varnel.vexa_kit as Kit

// The invitation shown while no app is registered: what to do, and the two ways to start.
Rectangle {
    id: panel

    required property var shell
    property string emptyKey
    property string description
    property string addKey: ""
    property string createKey: ""

    radius: 20
    color: shell.look.bar
    border.color: shell.look.border

    Column {
        anchors.centerIn: parent
        width: Math.min(panel.width - 48, 460)
        spacing: 16

        Kit.EmptyState {
            objectName: panel.emptyKey
            width: parent.width
            title: "아직 앱이 없어요"
            description: panel.description
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10

            Kit.Button {
                objectName: panel.addKey
                text: "앱 추가"
                variant: Kit.ButtonStyle.Secondary
                onPressed: panel.shell.addProject()
            }
            Kit.Button {
                objectName: panel.createKey
                text: "새 앱 만들기"
                variant: Kit.ButtonStyle.Primary
                onPressed: panel.shell.newApp()
            }
        }
    }
}
