import QtQuick
import varnel.customer_app

// An app's change history, newest first: each version with its age, and "되돌리기" for an earlier one
// while restoring is offered (disabled without `restoreAction`).
Item {
    id: root
    objectName: "editor.history"

    property CustomerEditorHistoryModel model: null
    // A function taking a revision id, or null.
    property var restoreAction: null

    implicitHeight: column.implicitHeight + 40

    Rectangle {
        width: 1
        height: root.height
        color: CustomerPalette.rule
    }

    Column {
        id: column
        x: 18
        y: 20
        width: root.width - 36
        spacing: 2

        CustomerText {
            objectName: "editor.history.heading"
            text: "변경 기록"
            size: 16
            weight: 700
        }

        CustomerText {
            objectName: "editor.history.empty"
            visible: root.model !== null && root.model.empty
            topPadding: 12
            bottomPadding: 12
            text: "수정한 내용이 여기에 쌓여요."
            color: CustomerPalette.label
        }

        Repeater {
            model: root.model ? root.model.rows : []

            Item {
                id: row
                required property var modelData
                objectName: "editor.revision." + row.modelData.id
                width: column.width
                height: line.implicitHeight + 25
                Accessible.role: Accessible.ListItem
                Accessible.name: row.modelData.accessibleName

                Rectangle {
                    width: row.width
                    height: 1
                    color: CustomerPalette.rule
                }

                Row {
                    id: line
                    y: 13
                    width: row.width
                    spacing: 10

                    CustomerWorkspaceIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: row.modelData.current ? "editor-history-current" : "editor-history-past"
                        size: 8
                    }

                    Column {
                        width: line.width - 18 - (restore.visible ? restore.width + 10 : 0)
                        spacing: 1

                        CustomerText {
                            width: parent.width
                            text: row.modelData.label
                            weight: 600
                            color: row.modelData.current ? CustomerPalette.text : CustomerPalette.label
                        }

                        CustomerText {
                            objectName: "editor.revision." + row.modelData.id + ".age"
                            text: row.modelData.age
                            size: 12
                            color: CustomerPalette.dim
                        }
                    }

                    CustomerButton {
                        id: restore
                        objectName: "editor.revision." + row.modelData.id + ".restore"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: row.modelData.restorable
                        height: 32
                        quiet: true
                        label: "되돌리기"
                        leading: Component { CustomerWorkspaceIcon { name: "editor-restore"; size: 14 } }
                        active: typeof root.restoreAction === "function"
                        onPressed: root.restoreAction(row.modelData.id)
                    }
                }
            }
        }
    }
}
