import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// The banner over an editor whose file entries of the task list claim: the title and one show-task
// button per mark, the note that saving goes on as usual, and "닫기".
Item {
    id: root

    // Called with the mark whose button was pressed.
    signal showTask(var mark)
    signal dismiss()

    // Records with an `id` (VarnelTaskFileMark, or plain objects).
    property var marks: []

    implicitHeight: banner.implicitHeight

    VarnelTaskFileMarkStyle {
        id: markLook
        objectName: "varnel.ui.task_file_banner.style"
    }

    VarnelBannerFrame {
        id: banner
        objectName: "varnel.editor.task_file_banner"
        width: root.width
        height: banner.implicitHeight
        variant: Kit.BannerStyle.Neutral
        emphasis: Kit.BannerStyle.Weak
        showIcon: true
        description: "저장은 그대로 됩니다."
        action: Component {
            Kit.Button {
                objectName: "varnel.editor.task_file_banner_close_button"
                text: "닫기"
                variant: Kit.ButtonStyle.Secondary
                size: Kit.ButtonStyle.Sm
                onPressed: root.dismiss()
            }
        }

        VarnelWrapRow {
            objectName: "varnel.ui.task_file_banner.row"
            width: parent.width
            spacing: markLook.value.spacing
            runSpacing: markLook.value.runSpacing

            Kit.DefaultTextStyle {
                implicitWidth: title.implicitWidth
                implicitHeight: title.implicitHeight
                font: markLook.value.titleStyle.font
                color: markLook.value.titleStyle.color
                lineHeight: markLook.value.titleStyle.lineHeight

                Kit.WrappedText {
                    id: title
                    objectName: "varnel.ui.task_file_banner.title"
                    text: "작업 편집 대상"
                }
            }

            Repeater {
                model: root.marks

                Kit.Button {
                    objectName: "varnel.editor.task_file_banner_show_task_button." + modelData.id
                    text: "작업 보기"
                    variant: Kit.ButtonStyle.Ghost
                    size: Kit.ButtonStyle.Xs
                    Accessible.name: "작업 보기 " + modelData.id
                    onPressed: root.showTask(modelData)
                }
            }
        }
    }
}
