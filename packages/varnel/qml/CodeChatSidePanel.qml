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

    ColumnLayout {
        objectName: "varnel.managed.code.chat"
        anchors.fill: parent
        visible: panel.model.kind === "managedChat"
        spacing: 0

        Repeater {
            model: panel.model.messages
            delegate: Kit.ListRow {
                required property string modelData
                Layout.fillWidth: true
                Kit.ListCol {
                    expanded: true
                    Kit.WrappedText {
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: modelData
                    }
                }
            }
        }
        Item {
            Layout.fillHeight: true
        }
        Kit.Button {
            objectName: "varnel.managed.code.open_review"
            visible: panel.model.canOpenReview
            text: panel.model.openReviewLabel
            variant: Kit.ButtonStyle.Outline
            size: Kit.ButtonStyle.Sm
            onPressed: panel.model.openReview()
        }
    }
}
