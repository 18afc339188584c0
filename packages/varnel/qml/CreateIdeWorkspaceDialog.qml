import QtQuick
import varnel.vexa_kit as Kit

// A modal over the whole window: a tap outside the panel is swallowed and closes nothing.
Item {
    id: dialog
    objectName: "ide.workspace.create_dialog"

    property var host: null

    anchors.fill: parent
    z: 1000

    MouseArea {
        objectName: "ide.workspace.create_dialog.barrier"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
    }

    Kit.Popup {
        anchors.centerIn: parent

        Text {
            text: "새 작업 공간 만들기"
            font.bold: true
            color: Kit.Theme.data.onSurface
        }
        Kit.TextField {
            id: nameField
            objectName: "ide.workspace.create_dialog.name"
            width: 280
        }
        Kit.Button {
            objectName: "ide.workspace.create_dialog.create"
            text: "만들기"
            variant: Kit.ButtonStyle.Primary
            interactive: String(nameField.value || "").trim().length > 0
            onPressed: {
                dialog.host.createWorkspace(nameField.value)
                dialog.destroy()
            }
        }
        Kit.Button {
            objectName: "ide.workspace.create_dialog.cancel"
            text: "취소"
            variant: Kit.ButtonStyle.Ghost
            interactive: true
            onPressed: dialog.destroy()
        }
    }
}
