import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit

// The code side panel: the start form while the root has no active managed conversation, else that
// conversation's messages with the way to the review of its file proposals. `model` is a
// VarnelCodeSidePanelModel; an empty panel shows nothing.
Item {
    id: panel
    objectName: "varnel.workspace.chat_side_panel"

    required property QtObject model

    Kit.EmptyState {
        objectName: "varnel.managed.code.empty"
        anchors.fill: parent
        visible: panel.model.kind === "start"
        title: panel.model.title
        description: panel.model.text
        action: Kit.Button {
            objectName: panel.model.startKey
            text: panel.model.startLabel
            variant: Kit.ButtonStyle.Primary
            size: Kit.ButtonStyle.Sm
            interactive: panel.model.startEnabled
            onPressed: panel.model.startSession()
        }
    }

    ManagedChatView {
        anchors.fill: parent
        visible: panel.model.kind === "managedChat"
        model: panel.model
        keyPrefix: "varnel.managed.code.chat"
    }
}
