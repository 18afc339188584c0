import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.agent_team_app

// The last barrier before a worktree's changes are discarded: the files, and "삭제" to be typed.
Kit.Dialog {
    id: dialog
    objectName: "team.force.dialog"

    required property ForceWorktreeDialogModel model

    open: true
    busy: dialog.model.busy
    dialogStyle: dialog.model.dialogStyle
    title: "변경 사항을 버리고 강제로 정리할까요?"
    actions: [
        Kit.Button {
            objectName: "team.force.cancel"
            focusNode: dialog.cancelFocus
            text: "취소"
            interactive: !dialog.model.busy
            variant: Kit.ButtonStyle.Secondary
            size: Kit.ButtonStyle.Sm
            onPressed: dialog.model.dismiss()
        },
        Kit.Button {
            objectName: "team.force.confirm"
            text: dialog.model.confirmLabel
            interactive: dialog.model.canConfirm
            variant: Kit.ButtonStyle.Destructive
            size: Kit.ButtonStyle.Sm
            onPressed: dialog.model.confirm()
        }
    ]



    readonly property Kit.FocusNode cancelFocus: Kit.FocusNode {
        objectName: "team.force.cancel.focus"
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
                    function onAnswered(done) { Kit.DialogOverlayHandler.routeOf(dialog)?.close(done) }
                }

                Kit.WrappedText {

                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                    text: dialog.model.title
                    steps: ["bodyMedium", "semiBold", "onSurface"]
                }
                Kit.WrappedText {
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                    text: dialog.model.path
                    steps: ["bodySmall", "onSurfaceVariant"]
                }
                Kit.WrappedText {
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                    text: "이 워크트리의 커밋하지 않은 변경, 미추적 파일, 무시된 파일과 작업 목록 항목을 삭제합니다. 저장된 체크포인트에 없는 파일은 복구할 수 없습니다. 브랜치와 커밋은 유지됩니다."
                    steps: ["bodySmall", "onSurface"]
                }
                Kit.WrappedText {
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                    text: "확인된 변경 파일 (무시된 폴더는 내부 파일까지 삭제)"
                    steps: ["labelMedium", "onSurface"]
                }
                Kit.SelectableText {
                    objectName: "team.force.changes"
                    Layout.fillWidth: true
                    text: dialog.model.changesText
                }
                Kit.WrappedText {
                    wrapMode: Text.Wrap
                    objectName: "team.force.more"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: dialog.model.moreChanges
                    steps: ["bodySmall", "onSurfaceVariant"]
                }
                Kit.WrappedText {
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                    text: "계속하려면 아래에 ‘삭제’를 입력해 주세요."
                    steps: ["bodySmall", "onSurface"]
                }
                Kit.TextField {
                    objectName: "team.force.input"
                    Layout.fillWidth: true
                    value: dialog.model.typed
                    readOnly: dialog.model.busy
                    onChanged: (text) => dialog.model.typed = text
                }
                Kit.WrappedText {
                    wrapMode: Text.Wrap
                    objectName: "team.force.message"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: dialog.model.message
                    steps: ["bodySmall", "onErrorContainer"]
                }
            }
        }
    }
}
