import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.customer_app

// The open file of the source view: its tab with the close button, and the code surface area with
// the selection band behind the surface and the selection bar over it. The state places its code
// surface into `surfaceSlot`.
Item {
    id: pane

    required property CustomerSourceViewState viewState
    readonly property alias surfaceSlot: slot

    Item {
        id: tab
        objectName: "source.tab"
        width: pane.width
        height: 36

        Text {
            objectName: "source.tab.name"
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, close.x - x - 8)
            elide: Text.ElideMiddle
            textFormat: Text.PlainText
            font: pane.viewState.monoFont(12)
            color: CustomerPalette.text
            text: pane.viewState.currentName
        }

        Kit.Clickable {
            id: close
            objectName: "source.close"
            x: tab.width - width - 10
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            Accessible.role: Accessible.Button
            Accessible.name: "파일 닫기"
            onPressed: pane.viewState.close()

            CustomerWorkspaceIcon {
                anchors.centerIn: parent
                name: "code-close"
                size: 12
            }
        }

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: CustomerPalette.divider
        }
    }

    Rectangle {
        id: area
        objectName: "source.surface"
        y: tab.height
        width: pane.width
        height: Math.max(0, pane.height - area.y)
        color: CustomerPalette.windowBackground
        clip: true

        Rectangle {
            objectName: "source.band"
            visible: pane.viewState.hasSelection
            y: pane.viewState.bandTop
            width: area.width
            height: pane.viewState.bandHeight
            color: CustomerPalette.accentFill
        }

        Item {
            id: slot
            objectName: "source.surface.slot"
            anchors.fill: parent
        }

        CustomerSourceViewBar {
            visible: pane.viewState.hasSelection
            x: pane.viewState.barX
            y: pane.viewState.barY
            viewState: pane.viewState
        }
    }
}
