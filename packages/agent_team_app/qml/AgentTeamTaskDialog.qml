import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.agent_team_app

// Renaming or cleaning up one task; after a refusal for changes, the backup and forced choices; after
// a backup with a reference, the command that restores it.
Kit.Dialog {
    id: dialog
    objectName: "team.task.dialog"

    required property AgentTeamTaskDialogModel model

    open: true
    busy: dialog.model.busy
    dialogStyle: dialog.model.dialogStyle
    title: dialog.model.title
    actions: dialog.model.backupView ? backupActions : normalActions

    readonly property list<Item> normalActions: [
        Kit.Button {
            id: cancelButton
            objectName: "team.task.cancel"
            focusNode: dialog.cancelFocus
            text: "취소"
            interactive: !dialog.model.busy
            variant: Kit.ButtonStyle.Secondary
            size: Kit.ButtonStyle.Sm
            onPressed: dialog.model.dismiss()
        },
        Kit.Button {
            objectName: "team.task.confirm"
            visible: dialog.model.showConfirm
            text: dialog.model.confirmLabel
            interactive: !dialog.model.busy
            variant: Kit.ButtonStyle.Primary
            size: Kit.ButtonStyle.Sm
            onPressed: dialog.model.confirm()
        },
        Kit.Button {
            objectName: "team.task.backup"
            visible: dialog.model.showBackup
            text: dialog.model.backupLabel
            interactive: !dialog.model.busy
            variant: Kit.ButtonStyle.Primary
            size: Kit.ButtonStyle.Sm
            onPressed: dialog.model.preserve()
        },
        Kit.Button {
            objectName: "team.task.force"
            visible: dialog.model.showForce
            text: "강제 정리…"
            interactive: !dialog.model.busy
            variant: Kit.ButtonStyle.Destructive
            size: Kit.ButtonStyle.Sm
            onPressed: dialog.model.force()
        }
    ]
    readonly property list<Item> backupActions: [
        Kit.Button {
            objectName: "team.task.copy"
            text: "복원 명령 복사"
            variant: Kit.ButtonStyle.Primary
            size: Kit.ButtonStyle.Sm
            onPressed: dialog.model.copyRestoreCommand()
        },
        Kit.Button {
            objectName: "team.task.close"
            text: "닫기"
            variant: Kit.ButtonStyle.Primary
            size: Kit.ButtonStyle.Sm
            onPressed: dialog.model.dismiss()
        }
    ]



    readonly property Kit.FocusNode cancelFocus: Kit.FocusNode {
        objectName: "team.task.cancel.focus"
    }
    // "취소" takes the focus once the dialog has drawn its first frame.
    readonly property TeamDialogFocus firstFrame: TeamDialogFocus {}
    Component.onCompleted: dialog.firstFrame.focusAfterFirstFrame(dialog.cancelFocus)

    Item {
        Layout.fillWidth: true
        implicitWidth: bodyColumn.implicitWidth
        implicitHeight: Math.min(bodyColumn.implicitHeight, Kit.MediaData.size.height * 0.55)

        Kit.VexaFlickable {
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: bodyColumn.implicitHeight
            interactive: contentHeight > height

            ColumnLayout {
                id: bodyColumn
                width: parent.width
                spacing: 8

                Connections {
                    target: dialog.model
                    function onCloseRequested() { Kit.DialogOverlayHandler.routeOf(dialog)?.close(true) }
                }

                Kit.TextField {
                    objectName: "team.task.name"
                    Layout.fillWidth: true
                    visible: dialog.model.rename && !dialog.model.backupView
                    initialValue: dialog.model.name
                    readOnly: dialog.model.busy
                    onChanged: (text) => dialog.model.name = text
                }
                Kit.WrappedText {
                    wrapMode: Text.Wrap
                    objectName: "team.task.title"
                    Layout.fillWidth: true
                    visible: !dialog.model.rename && !dialog.model.backupView
                    text: dialog.model.taskTitle
                    steps: ["bodyMedium", "semiBold", "onSurface"]
                }
                Column {
                    id: explanation
                    Layout.fillWidth: true
                    visible: !dialog.model.backupView
                    spacing: 4
                    Repeater {
                        model: dialog.model.explanation
                        Kit.WrappedText {
                            wrapMode: Text.Wrap
                            required property string modelData
                            width: explanation.width
                            text: modelData
                            steps: ["bodySmall", "onSurfaceVariant"]
                        }
                    }
                }
                Kit.WrappedText {
                    wrapMode: Text.Wrap
                    objectName: "team.task.message"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: dialog.model.message
                    steps: ["bodySmall", "onErrorContainer"]
                }
                Kit.WrappedText {
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                    visible: dialog.model.hasChanges
                    text: "정리를 막는 변경 파일"
                    steps: ["labelMedium", "onSurface"]
                }
                Kit.SelectableText {
                    objectName: "team.task.changes"
                    Layout.fillWidth: true
                    visible: dialog.model.hasChanges
                    text: dialog.model.changesText
                }
                Kit.WrappedText {
                    wrapMode: Text.Wrap
                    objectName: "team.task.more"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: dialog.model.moreChanges
                    steps: ["bodySmall", "onSurfaceVariant"]
                }
                Kit.WrappedText {
                    wrapMode: Text.Wrap
                    objectName: "team.task.backupNote"
                    Layout.fillWidth: true
                    visible: dialog.model.showBackupNote
                    text: "‘보관 후 정리’는 위 변경과 무시된 파일을 Git에 저장합니다. 파일 수와 크기에 따라 시간이 걸릴 수 있습니다."
                    steps: ["bodySmall", "onSurfaceVariant"]
                }
                Column {
                    id: backupLines
                    Layout.fillWidth: true
                    visible: dialog.model.backupView
                    spacing: 4
                    Repeater {
                        model: dialog.model.backupLines
                        Kit.WrappedText {
                            wrapMode: Text.Wrap
                            required property string modelData
                            width: backupLines.width
                            text: modelData
                            steps: ["bodySmall", "onSurface"]
                        }
                    }
                }
                Kit.SelectableText {
                    objectName: "team.task.command"
                    Layout.fillWidth: true
                    visible: dialog.model.backupView
                    text: dialog.model.restoreCommand
                }
            }
        }
    }
}
