import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// The application's plain filled card: its children on a surface of `color` with `radius` corners,
// padded, with a hairline frame when `outlined`. Page-level panels use radius 16 on the low
// container colour, nested ones radius 12 on the container colour; callers give every field.
Item {
    id: root

    default property alias content: card.content
    property real padding: 0
    property real leftPadding: root.padding
    property real topPadding: root.padding
    property real rightPadding: root.padding
    property real bottomPadding: root.padding
    property alias color: panelLook.color
    property alias radius: panelLook.radius
    property alias outlined: panelLook.outlined

    implicitWidth: card.implicitWidth
    implicitHeight: card.implicitHeight

    VarnelPanelStyle {
        id: panelLook
        objectName: "varnel.ui.panel.style"
        leftPadding: root.leftPadding
        topPadding: root.topPadding
        rightPadding: root.rightPadding
        bottomPadding: root.bottomPadding
        card: card.look
    }

    Kit.Card {
        id: card
        objectName: "varnel.ui.panel.card"
        anchors.fill: parent
        variant: Kit.CardStyle.Filled
    }
}
