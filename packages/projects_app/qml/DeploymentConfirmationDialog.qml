import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.projects_app

// The last question before a production deployment: where it lands, what changes and whether a
// failed health check rolls back by itself.
Kit.Dialog {
    id: dialog
    objectName: "deployment.production.confirm"

    required property DeploymentConfirmationModel model

    readonly property Connections closing: Connections {
        target: dialog.model
        function onCloseRequested() {
            const route = Kit.DialogOverlayHandler.routeOf(dialog)
            if (route)
                route.close(undefined)
        }
    }

    open: true
    busy: dialog.model.busy
    title: dialog.model.title
    dialogStyle: dialog.model.dialogStyle

    actions: [
        VarnelButton {
            id: cancelButton
            objectName: "deployment.production.cancel"
            label: "취소"
            onPressed: dialog.model.cancel()
            Component.onCompleted: cancelButton.pressable = Qt.binding(() => !dialog.model.busy)
        },
        VarnelButton {
            id: startButton
            objectName: "deployment.production.start"
            label: dialog.model.startLabel
            primary: true
            onPressed: dialog.model.confirm()
            Component.onCompleted: startButton.pressable = Qt.binding(() => !dialog.model.busy)
        }
    ]

    ColumnLayout {
        Layout.fillWidth: true
        Layout.preferredWidth: 492
        spacing: 12

        DeploymentScreenStyle {
            id: look
        }

        DeploymentText {
            objectName: "deployment.production.host"
            Layout.fillWidth: true
            maxLines: null
            text: dialog.model.hostLine
        }
        VarnelPanel {
            id: changes
            objectName: "deployment.production.changes"
            Layout.fillWidth: true
            implicitHeight: changeLines.implicitHeight + 2 * changes.padding
            padding: 12
            radius: 12
            color: look.value.nested
            Column {
                id: changeLines
                width: changes.width - 2 * changes.padding
                spacing: 2
                Repeater {
                    model: dialog.model.changes
                    DeploymentText {
                        required property string modelData
                        width: changeLines.width
                        text: modelData
                        mono: true
                        size: 12
                    }
                }
            }
        }
        Kit.Checkbox {
            objectName: "deployment.production.rollback"
            Layout.fillWidth: true
            value: dialog.model.automaticRollback
            label: dialog.model.rollbackText
            labelMaxLines: 3
            interactive: !dialog.model.busy && dialog.model.rollbackAvailable
            onChanged: (requested) => dialog.model.setAutomaticRollback(requested === true)
        }
        DeploymentText {
            objectName: "deployment.production.error"
            visible: dialog.model.error.length > 0
            Layout.fillWidth: true
            maxLines: null
            text: dialog.model.error
            size: 13
            tone: "error"
        }
    }
}
