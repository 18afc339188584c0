import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.customer_app

// The choice of knowledge documents to publish; see CustomerKnowledgePublishDialogModel.
CustomerDialog {
    id: dialog
    objectName: "knowledge.publish.dialog"

    required property var model

    maximumWidth: 560
    fill: true
    shadow: true
    width: 560
    height: dialog.implicitHeight
    Component.onCompleted: dialog.model.view = dialog

    Item {
        width: parent.width
        height: 32
        CustomerText { anchors.verticalCenter: parent.verticalCenter; size: 20; weight: Font.Bold; text: "문서 게시" }
        Kit.Tooltip {
            anchors.right: parent.right
            width: 32
            height: 32
            message: "닫기"
            Kit.Clickable {
                objectName: "knowledge.publish.close"
                width: 32
                height: 32
                enabled: !dialog.model.running
                onPressed: dialog.model.close()
                Kit.Icon { anchors.centerIn: parent; name: "lucide:x"; size: 18 }
            }
        }
    }

    CustomerText {
        size: 13
        weight: 600
        color: CustomerPalette.label
        text: "공개 주소"
    }
    Rectangle {
        width: parent.width
        height: 40
        radius: 10
        color: CustomerPalette.tint
        Kit.SelectableText {
            objectName: "knowledge.publish.address"
            x: 12
            width: parent.width - 24
            anchors.verticalCenter: parent.verticalCenter
            text: dialog.model.address
        }
    }

    CustomerText {
        size: 13
        weight: 600
        color: CustomerPalette.label
        text: "포함할 문서"
    }
    Column {
        id: rows
        width: parent.width
        spacing: 4
        Repeater {
            model: dialog.model.rows

            Kit.Clickable {
                id: row
                required property var modelData
                readonly property bool roomy: row.width >= 320
                width: rows.width
                height: entry.implicitHeight + 12
                onPressed: dialog.model.flip(row.modelData.id)

                Row {
                    id: entry
                    y: 6
                    spacing: 10
                    Kit.Checkbox {
                        objectName: "knowledge.publish." + row.modelData.id
                        anchors.verticalCenter: parent.verticalCenter
                        value: row.modelData.selected
                        interactive: !row.modelData.inert
                        Accessible.name: row.modelData.title
                        onChanged: requested => dialog.model.setSelected(row.modelData.id, requested === true)
                    }
                    Flow {
                        width: rows.width - 40
                        spacing: row.roomy ? 8 : 2
                        flow: row.roomy ? Flow.LeftToRight : Flow.TopToBottom
                        CustomerText { wrapMode: Text.NoWrap; text: row.modelData.title }
                        CustomerText {
                            visible: row.modelData.note.length > 0
                            size: 13
                            wrapMode: Text.NoWrap
                            color: CustomerPalette.knowledgeAmber
                            text: row.modelData.note
                        }
                    }
                }
            }
        }
    }

    VarnelAlert {
        width: parent.width
        tone: VarnelAlertStyle.Info
        title: "인터넷에서 누구나 볼 수 있어요"
        message: "게시 전 개인정보를 확인해 주세요. 언제든 비공개로 돌릴 수 있어요"
    }

    CustomerText {
        objectName: "knowledge.publish.error"
        visible: dialog.model.errorText.length > 0
        width: parent.width
        color: CustomerPalette.error
        text: dialog.model.errorText
    }

    Row {
        anchors.right: parent.right
        spacing: 8
        CustomerButton {
            objectName: "knowledge.publish.cancel"
            width: 88
            label: "취소"
            active: !dialog.model.running
            onPressed: dialog.model.close()
        }
        CustomerButton {
            objectName: "knowledge.publish.confirm"
            width: 120
            primary: true
            label: dialog.model.confirmLabel
            active: !dialog.model.running
            leading: dialog.model.selection ? globe : null
            onPressed: dialog.model.startConfirm()
        }
    }

    Component {
        id: globe
        Kit.Icon { name: "lucide:link"; size: 16 }
    }
}
