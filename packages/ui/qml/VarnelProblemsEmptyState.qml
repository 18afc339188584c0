import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// What the problems list shows when there are no problems at all: a check, "문제 없음" and a note,
// centred on one line that wraps when the room is short.
Item {
    id: root

    implicitWidth: flow.implicitWidth
    implicitHeight: flow.implicitHeight

    VarnelProblemsEmptyStateStyle {
        id: emptyLook
        objectName: "varnel.ui.problems.empty.style"
    }

    Flow {
        id: flow
        anchors.centerIn: parent
        width: Math.min(root.width, icon.width + title.implicitWidth + note.implicitWidth + 2 * emptyLook.value.gap)
        spacing: emptyLook.value.gap

        VarnelAsset {
            id: icon
            objectName: "varnel.problems.empty_icon"
            source: "assets/settings/problems-circle-check.svg"
            size: emptyLook.value.iconSize
            excludeFromSemantics: true
        }

        Text {
            id: title
            objectName: "varnel.ui.problems.empty.title"
            text: "문제 없음"
            font: emptyLook.value.titleStyle.font
            color: emptyLook.value.titleStyle.color
        }

        Text {
            id: note
            objectName: "varnel.ui.problems.empty.note"
            text: "· 저장할 때마다 다시 확인해요"
            font: emptyLook.value.noteStyle.font
            color: emptyLook.value.noteStyle.color
        }
    }
}
