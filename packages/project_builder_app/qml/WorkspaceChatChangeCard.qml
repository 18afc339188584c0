import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.project_builder_app

// The card closing a turn that wrote files: in force or undone, the files it wrote, and the undo or
// redo button while the turn is the one that may be toggled (disabled while `toggleEnabled` is false).
Item {
    id: root

    signal toggle()

    // workspaceChatChangeFiles of the turn's change.
    property string files
    property bool undone: false
    property bool canToggle: false
    property bool toggleEnabled: true

    objectName: "varnel.workspace_chat.change"
    implicitHeight: panel.implicitHeight

    WorkspaceChatChangeCardStyle {
        id: cardLook
    }

    VarnelPanel {
        id: panel
        width: root.width
        padding: cardLook.value.padding
        implicitHeight: column.implicitHeight + 2 * cardLook.value.padding

        Column {
            id: column
            width: root.width - 2 * cardLook.value.padding
            spacing: cardLook.value.gap

            Item {
                width: column.width
                height: Math.max(cardLook.value.headerHeight, header.implicitHeight)

                Row {
                    id: header
                    spacing: cardLook.value.gap
                    anchors.verticalCenter: parent.verticalCenter

                    Kit.Badge {
                        objectName: "varnel.workspace_chat.change.badge"
                        anchors.verticalCenter: parent.verticalCenter
                        label: root.undone ? "되돌림" : "반영됨"
                        tone: root.undone ? Kit.BadgeStyle.Neutral : Kit.BadgeStyle.Success
                        showDot: !root.undone
                    }
                    Text {
                        objectName: "varnel.workspace_chat.change.title"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.undone ? "이 변경을 되돌렸어요" : "파일에 반영됨"
                        font: cardLook.value.titleFont
                        color: cardLook.value.title
                    }
                }
                Loader {
                    objectName: "varnel.workspace_chat.change.toggle_seat"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    active: root.canToggle
                    sourceComponent: root.toggleEnabled ? pressable : inert
                }
            }
            Text {
                objectName: "varnel.workspace_chat.change.files"
                width: column.width
                text: root.files
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: cardLook.value.filesFont
                color: cardLook.value.muted
                lineHeightMode: Text.ProportionalHeight
                lineHeight: cardLook.value.filesLineHeight
            }
        }
    }

    // The application button looks disabled exactly when it has no press handler.
    Component {
        id: pressable

        VarnelButton {
            objectName: "varnel.workspace_chat.change.toggle"
            quiet: true
            height: cardLook.value.buttonHeight
            label: root.undone ? "다시 적용" : "되돌리기"
            leading: toggleIcon
            onPressed: root.toggle()
        }
    }

    Component {
        id: inert

        VarnelButton {
            objectName: "varnel.workspace_chat.change.toggle"
            quiet: true
            height: cardLook.value.buttonHeight
            label: root.undone ? "다시 적용" : "되돌리기"
            leading: toggleIcon
        }
    }

    Component {
        id: toggleIcon

        Kit.Icon {
            // The kit has no undo-2 or redo-2; a clockwise turn redoes, the history arrow undoes.
            name: root.undone ? "lucide:rotate-cw" : "lucide:history"
            size: cardLook.value.iconSize
        }
    }
}
