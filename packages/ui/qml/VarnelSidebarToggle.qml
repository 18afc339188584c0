import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// The button that collapses and expands the side bar: a quiet square button with the panel icon.
Item {
    id: root

    signal pressed()

    property bool collapsed: false
    // What the button's tooltip, above it, says.
    readonly property string tooltipMessage: root.collapsed ? "사이드바 펼치기" : "사이드바 접기"

    implicitWidth: tooltip.implicitWidth
    implicitHeight: tooltip.implicitHeight

    VarnelNavigationLook {
        id: look
    }

    Kit.Tooltip {
        id: tooltip
        objectName: "varnel.ui.sidebarToggle.tooltip"
        message: root.tooltipMessage
        position: "top"

        Kit.Button {
            id: button
            objectName: "varnel.ui.sidebarToggle.button"
            variant: Kit.ButtonStyle.Ghost
            size: Kit.ButtonStyle.Sm
            shape: Kit.ButtonStyle.Square
            child: panelIcon
            onPressed: root.pressed()
        }
    }

    Component {
        id: panelIcon

        Kit.Icon {
            objectName: "varnel.ui.sidebarToggle.icon"
            name: "lucide:panel-left"
            size: look.toggleIconSize
        }
    }
}
