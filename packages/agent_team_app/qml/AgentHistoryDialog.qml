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

    ColumnLayout {
        id: body
        Layout.preferredWidth: 680
        Layout.preferredHeight: (dialog.Window.height > 0 ? dialog.Window.height : 600) * 0.65
        spacing: 8

        Kit.WrappedText {
            objectName: "team.history.notice"
            Layout.fillWidth: true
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
            objectName: "team.history.busy"
            Layout.fillWidth: true
            visible: dialog.model.busy
            text: "처리 중…"
            steps: ["bodySmall", "onSurfaceVariant"]
        }
        Kit.SelectableText {
            objectName: "team.history.error"
            Layout.fillWidth: true
            visible: text.length > 0
            wrapMode: TextEdit.Wrap
            text: dialog.model.error
        }
        Kit.SelectableText {
            objectName: "team.history.message"
            Layout.fillWidth: true
            visible: text.length > 0
            wrapMode: TextEdit.Wrap
            text: dialog.model.message
        }
        Kit.ScrollArea {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Column {
                id: list
                width: body.width
                spacing: 4

                Kit.WrappedText {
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
