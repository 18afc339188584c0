import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// An app card's menu button (24 × 24, the "project-menu" icon) and its menu: open, share and, only
// while deleting is available, the delete dialog.
Item {
    id: root

    property CustomerProjectsModel projects
    property string projectId
    property string name
    property string openLabel
    property bool deleteAvailable
    readonly property alias open: host.open

    width: 24
    height: 24

    Kit.Tooltip {
        objectName: "customer.project.menu.tooltip." + root.projectId
        anchors.fill: parent
        message: root.name + " 메뉴"

        Kit.Clickable {
            id: trigger
            objectName: "customer.project.menu." + root.projectId
            width: root.width
            height: root.height
            Accessible.name: root.name + " 메뉴"
            onPressed: host.toggle(trigger)

            CustomerWorkspaceIcon {
                anchors.centerIn: parent
                name: "project-menu"
                size: 16
            }
        }
    }

    CustomerProjectMenuHost {
        id: host
        objectName: "customer.project.menu.host." + root.projectId
        anchors.fill: parent
        panel: Component { Kit.Menu {} }
        entries: [
            Kit.MenuEntry {
                objectName: "open"
                label: root.openLabel
                onTriggered: root.projects.open(root.projectId)
            },
            Kit.MenuEntry {
                objectName: "share"
                label: "공유"
                onTriggered: root.projects.share(root.projectId)
            },
            Kit.MenuEntry {
                objectName: "delete"
                label: "앱 삭제"
                tone: Kit.MenuEntry.Critical
                disabled: !root.deleteAvailable
                onTriggered: root.projects.remove(root.projectId, root)
            }
        ]
    }
}
