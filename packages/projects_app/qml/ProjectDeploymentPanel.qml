import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.projects_app

// A project's deploy tab: the invitation to connect it, with a button per unresolved request, or
// its environment cards and its deployment history with "새 배포".
Item {
    id: root

    required property DeploymentProjectPanelModel model

    objectName: "deployment.project.panel"
    implicitHeight: root.model.connected ? connectedColumn.implicitHeight : invitation.implicitHeight

    DeploymentScreenStyle {
        id: look
    }

    VarnelPanel {
        id: invitation
        objectName: "deployment.project.invitation"
        visible: !root.model.connected
        width: root.width
        implicitHeight: invitationLines.implicitHeight + 2 * invitation.padding
        padding: 24
        radius: 16
        color: look.value.panel

        Column {
            id: invitationLines
            width: invitation.width - 2 * invitation.padding
            spacing: 12
            DeploymentText {
                objectName: "deployment.project.message"
                width: invitationLines.width
                maxLines: null
                text: root.model.message
            }
            Repeater {
                model: root.model.pending
                VarnelButton {
                    id: resumeButton
                    required property int modelData
                    objectName: "deployment.project.resume." + modelData
                    label: "미해결 실행 확인"
                    onPressed: root.model.resume(modelData)
                    Component.onCompleted: resumeButton.pressable = Qt.binding(() => !root.model.busy)
                }
            }
            DeploymentText {
                objectName: "deployment.project.error"
                visible: root.model.actionError.length > 0
                width: invitationLines.width
                maxLines: null
                text: root.model.actionError
                tone: "error"
            }
            VarnelButton {
                objectName: "deployment.project.connect"
                label: "배포 연결 설정"
                primary: true
                onPressed: root.model.openConnection()
            }
        }
    }

    Column {
        id: connectedColumn
        visible: root.model.connected
        width: root.width
        spacing: 16

        DeploymentText {
            objectName: "deployment.project.error"
            visible: root.model.actionError.length > 0
            width: connectedColumn.width
            maxLines: null
            text: root.model.actionError
            tone: "error"
        }
        DeploymentEnvironmentCards {
            width: connectedColumn.width
            cards: root.model.cards
        }
        DeploymentHistory {
            width: connectedColumn.width
            projectMode: true
            rows: root.model.history
            busy: root.model.busy
            onNewDeployment: root.model.newDeployment()
            onOpen: (path, id) => root.model.openRecord(id)
        }
    }
}
