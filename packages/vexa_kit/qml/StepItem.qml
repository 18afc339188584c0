import QtQuick
import varnel.vexa_kit

// One line of a progress list: the status icon, the title on one line ending in an ellipsis, and
// an optional note on one line, padded and at least the least height.
Item {
    id: root

    property string title
    // Empty: no note.
    property string note
    property alias status: stepLook.status
    readonly property alias look: stepLook

    implicitWidth: stepLook.value.paddingLeft + statusIcon.implicitWidth + stepLook.value.gap + titleText.implicitWidth
                   + (root.note.length > 0 ? stepLook.value.noteGap + noteText.implicitWidth : 0) + stepLook.value.paddingRight
    implicitHeight: Math.max(stepLook.value.minHeight, stepLook.value.paddingTop + stepLook.value.paddingBottom
                             + Math.max(statusIcon.implicitHeight, titleText.implicitHeight, noteText.implicitHeight))

    StepItemStyle {
        id: stepLook
        objectName: "varnel.vexa_kit.stepItem.style"
    }

    Row {
        id: line
        x: stepLook.value.paddingLeft
        y: stepLook.value.paddingTop
        width: root.width - stepLook.value.paddingLeft - stepLook.value.paddingRight
        height: root.height - stepLook.value.paddingTop - stepLook.value.paddingBottom
        spacing: 0
        layoutDirection: Qt.application.layoutDirection

        // Built once the status's icon is known.
        Loader {
            id: statusIcon
            objectName: "varnel.vexa_kit.stepItem.icon"
            anchors.verticalCenter: parent.verticalCenter
            active: stepLook.value.iconName.length > 0
            sourceComponent: Icon {
                name: stepLook.value.iconName
                size: stepLook.value.iconSize
                color: stepLook.value.iconColor
            }
        }

        Item { width: stepLook.value.gap; height: 1 }

        DefaultTextStyle {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, line.width - statusIcon.width - stepLook.value.gap
                            - (root.note.length > 0 ? stepLook.value.noteGap + noteText.implicitWidth : 0))
            height: titleText.implicitHeight
            font: stepLook.value.titleStyle.font
            color: stepLook.value.titleStyle.color
            lineHeight: stepLook.value.titleStyle.lineHeight

            WrappedText {
                id: titleText
                objectName: "varnel.vexa_kit.stepItem.title"
                width: parent.width
                text: root.title
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }

        Item { visible: root.note.length > 0; width: stepLook.value.noteGap; height: 1 }

        DefaultTextStyle {
            visible: root.note.length > 0
            anchors.verticalCenter: parent.verticalCenter
            width: noteText.implicitWidth
            height: noteText.implicitHeight
            font: stepLook.value.noteStyle.font
            color: stepLook.value.noteStyle.color
            lineHeight: stepLook.value.noteStyle.lineHeight

            WrappedText {
                id: noteText
                objectName: "varnel.vexa_kit.stepItem.note"
                text: root.note
                maximumLineCount: 1
            }
        }
    }
}
