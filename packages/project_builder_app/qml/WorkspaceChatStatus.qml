import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.project_builder_app

// The status at the end of the transcript, from its five values: the three steps while a change
// runs, else a result card, amber with "!" for a warning and green with a check otherwise.
Item {
    id: root

    property string title
    property string detail
    property bool warning: false
    property bool progress: false
    property int step: 0

    objectName: "varnel.workspace_chat.status"
    implicitHeight: root.progress ? stepsPanel.implicitHeight : result.implicitHeight

    WorkspaceChatStatusStyle {
        id: statusLook
        warning: root.warning
    }

    VarnelPanel {
        id: stepsPanel
        objectName: "varnel.workspace_chat.status.steps"
        visible: root.progress
        width: root.width
        padding: statusLook.value.gap
        implicitHeight: stepColumn.implicitHeight + 2 * statusLook.value.gap

        Column {
            id: stepColumn
            width: stepsPanel.width - 2 * statusLook.value.gap

            Repeater {
                model: root.progress ? statusLook.steps(root.step) : []

                Kit.StepItem {
                    required property var modelData
                    required property int index
                    objectName: "varnel.workspace_chat.status.step." + index
                    width: stepColumn.width
                    title: modelData.label
                    note: modelData.note
                    status: modelData.state === "done" ? Kit.StepItemStyle.Done
                          : modelData.state === "current" ? Kit.StepItemStyle.Current : Kit.StepItemStyle.Todo
                }
            }
        }
    }

    Rectangle {
        id: result
        objectName: "varnel.workspace_chat.status.result"
        visible: !root.progress
        width: root.width
        implicitHeight: resultColumn.implicitHeight + 2 * statusLook.value.padding
        radius: statusLook.value.radius
        color: statusLook.value.panel
        border.color: statusLook.value.border
        border.width: statusLook.value.borderWidth
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: root.warning ? statusLook.value.fade : statusLook.value.panel }
            GradientStop { position: 1; color: statusLook.value.panel }
        }

        Column {
            id: resultColumn
            x: statusLook.value.padding
            y: statusLook.value.padding
            width: result.width - 2 * statusLook.value.padding
            spacing: statusLook.value.gap / 2

            Row {
                spacing: statusLook.value.gap
                width: resultColumn.width

                Rectangle {
                    objectName: "varnel.workspace_chat.status.mark"
                    width: statusLook.value.markSize
                    height: statusLook.value.markSize
                    radius: statusLook.value.markSize / 2
                    color: statusLook.value.tone
                    anchors.verticalCenter: parent.verticalCenter

                    Text {
                        objectName: "varnel.workspace_chat.status.mark_text"
                        anchors.centerIn: parent
                        visible: statusLook.value.markText.length > 0
                        text: statusLook.value.markText
                        font: statusLook.value.titleFont
                        color: statusLook.value.onTone
                    }
                    Loader {
                        anchors.centerIn: parent
                        active: statusLook.value.markIcon.length > 0
                        sourceComponent: Kit.Icon {
                            objectName: "varnel.workspace_chat.status.check"
                            name: "lucide:" + statusLook.value.markIcon
                            size: statusLook.value.markIconSize
                            color: statusLook.value.onTone
                        }
                    }
                }
                Text {
                    objectName: "varnel.workspace_chat.status.title"
                    width: resultColumn.width - statusLook.value.markSize - statusLook.value.gap
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: statusLook.value.titleFont
                    color: statusLook.value.tone
                }
            }
            Text {
                objectName: "varnel.workspace_chat.status.detail"
                width: resultColumn.width
                visible: root.detail.length > 0
                text: root.detail
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: statusLook.value.detailFont
                color: statusLook.value.muted
            }
        }
    }
}
