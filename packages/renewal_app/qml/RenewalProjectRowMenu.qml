import QtQuick
import varnel.vexa_kit as Kit
import varnel.renewal_app

// The end of a project row: the retry button while the last reveal failed (its error as the
// tooltip) and the menu button, which opens the row's context menu after the next frame.
Row {
    id: root

    required property RenewalProjectsTableModel table
    required property string path
    // Only the narrow table offers the launch in the menu.
    property bool withLaunch: false
    readonly property alias menuModel: menuModel

    spacing: 4

    RenewalProjectRowMenuModel {
        id: menuModel
        table: root.table
        path: root.path
        withLaunch: root.withLaunch
        menuHost: menu.host
    }

    Kit.Tooltip {
        visible: menuModel.revealError.length > 0
        width: visible ? retry.width : 0
        height: retry.height
        message: menuModel.revealError
        position: "top"

        Kit.Button {
            id: retry
            objectName: "renewal.project.reveal.retry." + root.path
            variant: Kit.ButtonStyle.Ghost
            size: Kit.ButtonStyle.Sm
            interactive: !menuModel.revealing
            Accessible.name: menuModel.revealError
            child: Component {
                Kit.Icon {
                    name: "lucide:circle-alert"
                    size: 16
                }
            }
            onPressed: menuModel.reveal()
        }
    }

    Kit.ContextMenu {
        id: menu
        objectName: "renewal.project.context." + root.path

        Kit.Tooltip {
            message: menuModel.menuTooltip
            position: "top"

            Kit.Button {
                id: menuButton
                objectName: "renewal.project.menu." + root.path
                variant: Kit.ButtonStyle.Ghost
                size: Kit.ButtonStyle.Sm
                interactive: !menuModel.revealing
                Accessible.name: menuModel.menuTooltip
                child: Component {
                    Kit.Icon {
                        name: "lucide:ellipsis"
                        size: 16
                    }
                }
                onPressed: menuModel.showMenu(menuButton)
            }
        }
    }
}
