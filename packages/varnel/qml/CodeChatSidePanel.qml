import QtQuick
import varnel.vexa_kit as Kit
import varnel.project_builder_app as Chat

// The code side panel: the start form while the root has no active managed conversation, else that
// conversation's view in its code panel form. `model` is a VarnelCodeSidePanelModel (an empty panel
// shows nothing); `chat` the conversation's ManagedAgentChatViewState, null without one.
Item {
    id: panel
    objectName: "varnel.workspace.chat_side_panel"

    required property QtObject model
    property QtObject chat: null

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

    Loader {
        anchors.fill: parent
        active: panel.model.kind === "managedChat" && panel.chat !== null
        sourceComponent: Component {
            Chat.ManagedAgentChatView {
                chat: panel.chat
            }
        }
    }
}
