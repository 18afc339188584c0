import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// The explorer's mark beside a file that an entry of the task list claims.
Item {
    id: root

    objectName: "varnel.tree.task_badge"
    implicitWidth: glyph.implicitWidth
    implicitHeight: glyph.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: "작업 편집 대상"

    VarnelTaskFileMarkStyle {
        id: markLook
        objectName: "varnel.ui.task_file_badge.style"
    }

    Kit.DefaultTextStyle {
        anchors.fill: parent
        font: markLook.value.badgeStyle.font
        color: markLook.value.badgeStyle.color
        lineHeight: markLook.value.badgeStyle.lineHeight

        Kit.WrappedText {
            id: glyph
            objectName: "varnel.ui.task_file_badge.glyph"
            text: "◐"
            Accessible.ignored: true
        }
    }
}
