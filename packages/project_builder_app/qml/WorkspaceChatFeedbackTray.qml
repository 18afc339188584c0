import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.project_builder_app

// The pending screen feedback above the chat input: what the model will receive, item by item and
// as its full text with its size, with removal, the screen-context switch and copying.
Item {
    id: root

    required property WorkspaceChatFeedbackTrayModel model

    objectName: "varnel.workspace_chat.tray"
    implicitHeight: column.implicitHeight + 2 * trayLook.value.padding

    Component.onCompleted: root.model.attach(root)

    WorkspaceChatFeedbackStyle {
        id: trayLook
    }

    Rectangle {
        anchors.fill: parent
        radius: trayLook.value.radius
        color: trayLook.value.box
        border.color: trayLook.value.outline
        border.width: trayLook.value.borderWidth
    }

    Column {
        id: column
        x: trayLook.value.padding
        y: trayLook.value.padding
        width: root.width - 2 * trayLook.value.padding
        spacing: trayLook.value.gap

        Item {
            width: column.width
            height: Math.max(headerRow.implicitHeight, clearButton.implicitHeight)

            Row {
                id: headerRow
                spacing: trayLook.value.gap / 2
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - clearButton.width - trayLook.value.gap

                Kit.Icon {
                    name: "lucide:mouse-pointer-click"
                    size: trayLook.value.iconSize
                    color: trayLook.value.info
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    id: trayTitle
                    objectName: "varnel.workspace_chat.tray.title"
                    text: "화면 요청 " + root.model.count + "개"
                    font: trayLook.value.titleFont
                    color: trayLook.value.text
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    width: Math.max(0, headerRow.width - trayTitle.width - trayLook.value.iconSize - trayLook.value.gap)
                    text: "보내기 전에 AI가 받는 내용을 확인하세요"
                    elide: Text.ElideRight
                    font: trayLook.value.smallFont
                    color: trayLook.value.muted
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Kit.Button {
                id: clearButton
                objectName: "varnel.workspace_chat.tray.clear"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "모두 빼기"
                variant: Kit.ButtonStyle.Ghost
                size: Kit.ButtonStyle.Xs
                onPressed: root.model.clear()
            }
        }

        Flow {
            width: column.width
            spacing: trayLook.value.gap / 2

            Repeater {
                model: root.model.items

                Rectangle {
                    id: chip
                    required property var modelData
                    objectName: "varnel.workspace_chat.tray.chip." + modelData.number
                    width: Math.min(column.width, chipRow.implicitWidth + trayLook.value.gap)
                    height: chipRow.implicitHeight + trayLook.value.gap / 2
                    radius: trayLook.value.radius
                    color: trayLook.value.chip

                    Row {
                        id: chipRow
                        x: trayLook.value.gap / 2
                        spacing: trayLook.value.gap / 2
                        anchors.verticalCenter: parent.verticalCenter

                        WorkspaceChatFeedbackTags {
                            item: chip.modelData
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Text {
                            objectName: "varnel.workspace_chat.tray.chip." + chip.modelData.number + ".source"
                            visible: chip.modelData.shortSource.length > 0
                            width: Math.min(implicitWidth, trayLook.value.sourceMaxWidth)
                            text: chip.modelData.shortSource
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: trayLook.value.smallMono
                            color: trayLook.value.muted
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Kit.Button {
                            objectName: "varnel.workspace_chat.tray.chip." + chip.modelData.number + ".remove"
                            width: trayLook.value.removeSize
                            height: trayLook.value.removeSize
                            variant: Kit.ButtonStyle.Ghost
                            size: Kit.ButtonStyle.Xs
                            shape: Kit.ButtonStyle.Square
                            leading: removeIcon
                            Accessible.name: "요소 " + chip.modelData.number + "번 빼기"
                            anchors.verticalCenter: parent.verticalCenter
                            onPressed: root.model.remove(chip.modelData.number)
                        }
                    }
                }
            }
        }

        Item {
            width: column.width
            height: Math.max(sizeRow.implicitHeight, copyButton.implicitHeight)

            Row {
                id: sizeRow
                spacing: trayLook.value.gap
                anchors.verticalCenter: parent.verticalCenter

                Text {
                    text: "AI가 받는 내용"
                    font: trayLook.value.labelFont
                    color: trayLook.value.text
                }
                Text {
                    objectName: "varnel.workspace_chat.tray.size"
                    text: root.model.sizeLabel
                    font: trayLook.value.smallFont
                    color: trayLook.value.muted
                }
            }
            Kit.Button {
                id: copyButton
                objectName: "varnel.workspace_chat.tray.copy"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: root.model.copied ? "복사했어요" : "원문 복사"
                variant: Kit.ButtonStyle.Ghost
                size: Kit.ButtonStyle.Xs
                leading: copyIcon
                onPressed: root.model.copy()
            }
        }

        Rectangle {
            width: column.width
            height: Math.min(trayLook.value.textMaxHeight, trayText.implicitHeight + 2 * trayLook.value.gap)
            radius: trayLook.value.radius
            color: trayLook.value.chip
            clip: true

            Flickable {
                id: textScroll
                anchors.fill: parent
                anchors.margins: trayLook.value.gap
                contentHeight: trayText.implicitHeight
                boundsBehavior: Flickable.StopAtBounds

                WorkspaceChatMonoText {
                    id: trayText
                    objectName: "varnel.workspace_chat.tray.text"
                    width: textScroll.width
                    text: root.model.text
                }
            }
        }

        Kit.Checkbox {
            objectName: "varnel.workspace_chat.tray.context"
            width: column.width
            value: root.model.includeContext
            label: "화면 정보 포함"
            description: "앱 · 화면 경로 · 기기 · 테마"
            onChanged: (requested) => root.model.setIncludeContext(requested === true)
        }

        Row {
            objectName: "varnel.workspace_chat.tray.questions"
            visible: root.model.questionsOnly
            spacing: trayLook.value.gap / 2

            Kit.Icon {
                name: "lucide:info"
                size: trayLook.value.iconSize
                color: trayLook.value.info
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                text: "질문만 있어서 파일은 바뀌지 않아요"
                font: trayLook.value.smallFont
                color: trayLook.value.muted
            }
        }

        Row {
            objectName: "varnel.workspace_chat.tray.too_large"
            visible: root.model.tooLarge
            spacing: trayLook.value.gap / 2
            width: column.width

            Kit.Icon {
                name: "lucide:triangle-alert"
                size: trayLook.value.iconSize
                color: trayLook.value.warning
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                width: parent.width - trayLook.value.iconSize - trayLook.value.gap
                text: "내용이 너무 커서 보낼 수 없어요 · 요소를 몇 개 빼고 다시 보내 주세요"
                wrapMode: Text.Wrap
                font: trayLook.value.smallFont
                color: trayLook.value.warning
            }
        }
    }

    Component {
        id: removeIcon

        Kit.Icon {
            name: "lucide:x"
            size: trayLook.value.iconSize
        }
    }

    Component {
        id: copyIcon

        Kit.Icon {
            name: "lucide:copy"
            size: trayLook.value.iconSize
        }
    }
}
