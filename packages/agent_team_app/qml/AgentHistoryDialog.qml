import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.agent_team_app

// The recorded history of one task or of every task, newest first, with checkpoints and restores.
Kit.Dialog {
    id: dialog
    objectName: "team.history.dialog"

    required property AgentHistoryDialogModel model

    open: true
    busy: dialog.model.busy
    dialogStyle: dialog.model.dialogStyle
    title: "작업 이력"
    actions: [
        Kit.Button {
            objectName: "team.history.close"
            text: "닫기"
            interactive: !dialog.model.busy
            variant: Kit.ButtonStyle.Secondary
            size: Kit.ButtonStyle.Sm
            onPressed: Kit.DialogOverlayHandler.routeOf(dialog)?.close(true)
        }
    ]

    Component.onCompleted: dialog.model.shown()

    Item {
        id: body
        Layout.preferredWidth: 680
        Layout.preferredHeight: Kit.MediaData.size.height * 0.65
        implicitWidth: 680
        implicitHeight: Kit.MediaData.size.height * 0.65

        // Above the list; a Column, as the error and message come and go.
        Column {
            id: head
            width: body.width
            spacing: 8

            Kit.WrappedText {
                wrapMode: Text.Wrap
                objectName: "team.history.notice"
                width: head.width
                text: dialog.model.notice
                steps: ["bodySmall", "onSurfaceVariant"]
            }
            Row {
                spacing: 8
                Kit.Button {
                    objectName: "team.history.refresh"
                    text: "새로고침"
                    interactive: !dialog.model.busy
                    variant: Kit.ButtonStyle.Outline
                    size: Kit.ButtonStyle.Sm
                    onPressed: dialog.model.refresh()
                }
                Kit.Button {
                    objectName: "team.history.checkpoint"
                    visible: dialog.model.showCheckpoint
                    text: "체크포인트 만들기"
                    interactive: dialog.model.checkpointEnabled
                    variant: Kit.ButtonStyle.Outline
                    size: Kit.ButtonStyle.Sm
                    onPressed: dialog.model.checkpoint()
                }
            }
            Kit.WrappedText {
                wrapMode: Text.Wrap
                objectName: "team.history.busy"
                width: head.width
                visible: dialog.model.busy
                text: "처리 중…"
                steps: ["bodySmall", "onSurfaceVariant"]
            }
            Kit.SelectableText {
                objectName: "team.history.error"
                width: head.width
                visible: text.length > 0
                wrapMode: TextEdit.Wrap
                text: dialog.model.error
            }
            Kit.SelectableText {
                objectName: "team.history.message"
                width: head.width
                visible: text.length > 0
                wrapMode: TextEdit.Wrap
                text: dialog.model.message
            }
        }

        Kit.VexaFlickable {
            anchors.top: head.bottom
            anchors.topMargin: 8
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            clip: true
            contentWidth: width
            contentHeight: list.implicitHeight
            interactive: contentHeight > height

            Column {
                id: list
                width: parent.width
                spacing: 4

                Kit.WrappedText {
                    wrapMode: Text.Wrap
                    objectName: "team.history.empty"
                    width: list.width
                    visible: dialog.model.empty
                    text: "아직 기록된 작업이 없습니다."
                    steps: ["bodySmall", "onSurfaceVariant"]
                }
                Repeater {
                    model: dialog.model.events
                    Kit.Button {
                        required property var modelData
                        required property int index
                        objectName: "team.history.event." + index
                        text: modelData.label
                        variant: modelData.selected ? Kit.ButtonStyle.Outline : Kit.ButtonStyle.Ghost
                        size: Kit.ButtonStyle.Sm
                        onPressed: dialog.model.select(index)
                    }
                }
                Kit.SelectableText {
                    objectName: "team.history.detail"
                    width: list.width
                    visible: text.length > 0
                    wrapMode: TextEdit.Wrap
                    text: dialog.model.selectedText
                }
                Kit.WrappedText {
                    wrapMode: Text.Wrap
                    objectName: "team.history.checkpointError"
                    width: list.width
                    visible: text.length > 0
                    text: dialog.model.checkpointError
                    steps: ["bodySmall", "onErrorContainer"]
                }
                Kit.Button {
                    objectName: "team.history.restore"
                    visible: dialog.model.canRestore
                    text: "새 폴더에 파일 복원"
                    interactive: !dialog.model.busy
                    variant: Kit.ButtonStyle.Primary
                    size: Kit.ButtonStyle.Sm
                    onPressed: dialog.model.restore()
                }
            }
        }
    }
}
