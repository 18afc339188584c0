import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// One app card: the live preview in a phone, the name with the status chip (and on the apps page
// the card menu), the build's progress line or the preview link's state, and the two buttons. Its
// texts and flags are the card list's roles.
CustomerPanel {
    id: card

    required property string projectId
    required property string name
    required property bool busy
    required property bool canEdit
    required property bool deleteAvailable
    required property bool hasPreview
    required property string previewAddress
    required property int reloadToken
    required property string statusLabel
    required property color statusText
    required property color statusFill
    required property string statusIcon
    required property string linkLine
    required property string openLabel
    property CustomerProjectsModel projects

    objectName: "customer.project." + card.projectId
    implicitHeight: content.implicitHeight + 32
    padding: 16
    color: CustomerPalette.tint
    radius: 16
    outlined: false

    Column {
        id: content
        width: card.width - 32
        spacing: 12

        CustomerProjectsPreview {
            width: content.width
            projects: card.projects
            projectId: card.projectId
            name: card.name
            hasPreview: card.hasPreview
            previewAddress: card.previewAddress
            reloadToken: card.reloadToken
        }

        Item {
            width: content.width
            height: Math.max(title.implicitHeight, status.implicitHeight, menu.visible ? menu.height : 0)

            CustomerText {
                id: title
                objectName: "customer.project.name." + card.projectId
                width: parent.width - status.width - 8 - (menu.visible ? menu.width + 8 : 0)
                anchors.verticalCenter: parent.verticalCenter
                size: 16
                weight: Font.Bold
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                text: card.name
            }

            CustomerProjectsStatus {
                id: status
                objectName: "customer.project.status." + card.projectId
                anchors.right: menu.visible ? menu.left : parent.right
                anchors.rightMargin: menu.visible ? 8 : 0
                anchors.verticalCenter: parent.verticalCenter
                label: card.statusLabel
                textColor: card.statusText
                fill: card.statusFill
                icon: card.statusIcon
            }

            CustomerProjectsMenu {
                id: menu
                visible: !card.projects.home
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                projects: card.projects
                projectId: card.projectId
                name: card.name
                openLabel: card.openLabel
                deleteAvailable: card.deleteAvailable
            }
        }

        Column {
            objectName: "customer.project.progress." + card.projectId
            visible: card.busy
            width: content.width
            spacing: 8

            CustomerText {
                width: parent.width
                size: 13
                color: CustomerPalette.warning
                text: "고치는 중이에요 · 다른 화면으로 가도 계속돼요"
            }

            Kit.Progress {
                width: parent.width
                size: Kit.ProgressStyle.Sm
                tone: Kit.ProgressStyle.Primary
                label: "고치는 중"
            }
        }

        CustomerText {
            objectName: "customer.project.link." + card.projectId
            visible: !card.busy
            width: content.width
            size: 13
            color: CustomerPalette.dim
            text: card.linkLine
        }

        Row {
            width: content.width
            spacing: 8

            CustomerButton {
                objectName: "customer.project.open." + card.projectId
                width: (content.width - 8) / 2
                height: 32
                primary: card.busy
                label: card.openLabel
                leading: Component { CustomerWorkspaceIcon { name: "project-edit"; size: 14 } }
                onPressed: card.projects.open(card.projectId)
            }

            CustomerButton {
                objectName: "customer.project.share." + card.projectId
                width: (content.width - 8) / 2
                height: 32
                label: "공유"
                leading: Component { CustomerWorkspaceIcon { name: "project-share"; size: 14 } }
                onPressed: card.projects.share(card.projectId)
            }
        }
    }
}
