import QtQuick
import varnel.customer_app

// One saved request of a conversation: the customer's words in a bubble at the right, the applied
// note, and the status card: the three finished steps, the applied version, or the badge of a
// request that is running or did not succeed, with "요청 다시 쓰기" after a failure or a cancel.
Item {
    id: root

    property CustomerSavedRequestModel model: null
    // A function taking the instruction, or null (the button shows disabled).
    property var rewriteAction: null

    objectName: root.model ? root.model.key : ""
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: root.width
        spacing: 12

        Rectangle {
            objectName: "editor.message.bubble"
            anchors.right: parent.right
            width: Math.min(320, bubbleText.implicitWidth + 28)
            height: bubbleText.implicitHeight + 20
            radius: 14
            color: CustomerPalette.rule

            CustomerText {
                id: bubbleText
                x: 14
                y: 10
                width: Math.min(implicitWidth, 320 - 28)
                text: root.model ? root.model.instruction : ""
                size: 15
            }
        }

        CustomerText {
            objectName: "editor.message.note"
            width: parent.width
            visible: text.length > 0
            text: root.model ? root.model.note : ""
            size: 15
            color: CustomerPalette.label
        }

        Rectangle {
            objectName: "editor.message.status"
            visible: root.model !== null && root.model.card !== ""
            width: parent.width
            height: (steps.visible ? steps : applied.visible ? applied : other).implicitHeight
                    + (steps.visible ? 24 : 20)
            radius: 12
            color: CustomerPalette.card

            Column {
                id: steps
                objectName: "editor.message.steps"
                visible: root.model !== null && root.model.card === "steps"
                x: 14
                y: 12
                spacing: 4

                Repeater {
                    model: ["수정 요청 전달됨", "화면 수정 완료", "미리보기에 반영"]

                    Row {
                        required property string modelData
                        spacing: 10

                        CustomerWorkspaceIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "editor-step-done"
                            size: 16
                        }

                        CustomerText {
                            text: parent.modelData
                            color: CustomerPalette.label
                        }
                    }
                }
            }

            Row {
                id: applied
                visible: root.model !== null && root.model.card === "applied"
                x: 12
                y: 10
                spacing: 8

                CustomerBuildBadge {
                    anchors.verticalCenter: parent.verticalCenter
                    label: "반영됨"
                    applied: true
                }

                CustomerText {
                    objectName: "editor.message.applied.revision"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.model ? root.model.revisionLabel : ""
                    weight: 600
                }
            }

            Column {
                id: other
                visible: root.model !== null && root.model.card === "other"
                x: 12
                y: 10
                width: parent.width - 24
                spacing: 8

                CustomerBuildBadge {
                    objectName: "editor.message.badge"
                    label: root.model ? root.model.badge : ""
                    warning: true
                }

                CustomerText {
                    objectName: "editor.message.revision"
                    visible: text.length > 0
                    text: root.model ? root.model.revisionLabel : ""
                    weight: 600
                }

                CustomerButton {
                    objectName: "editor.message.rewrite"
                    visible: root.model !== null && root.model.rewritable
                    height: 32
                    quiet: true
                    label: "요청 다시 쓰기"
                    active: typeof root.rewriteAction === "function"
                    onPressed: root.rewriteAction(root.model.instruction)
                }
            }
        }
    }
}
