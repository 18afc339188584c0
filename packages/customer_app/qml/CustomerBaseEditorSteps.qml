import QtQuick
import varnel.customer_app

// A short list of steps, each done, current or waiting; waiting ones are dimmed and tagged "대기".
Rectangle {
    id: root
    objectName: "customer.base.steps"

    // [{label, step}]
    property var steps: []

    implicitHeight: column.implicitHeight + 24
    radius: 12
    color: CustomerPalette.card

    Column {
        id: column
        x: 14
        y: 12
        width: root.width - 28
        spacing: 6

        Repeater {
            model: root.steps

            Item {
                id: row
                required property var modelData
                readonly property bool waiting: row.modelData.step === "waiting"
                objectName: "customer.base.step." + row.modelData.step
                width: column.width
                height: label.implicitHeight

                CustomerWorkspaceIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: row.modelData.step === "done" ? "editor-step-done"
                        : row.modelData.step === "current" ? "editor-step-current" : "editor-step-todo"
                    size: 16
                }

                CustomerText {
                    id: label
                    x: 26
                    width: row.width - x - (tag.visible ? tag.width + 8 : 0)
                    text: row.modelData.label
                    color: row.waiting ? CustomerPalette.dim : CustomerPalette.text
                }

                CustomerText {
                    id: tag
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.waiting
                    text: "대기"
                    size: 12
                    color: CustomerPalette.dim
                }
            }
        }
    }
}
