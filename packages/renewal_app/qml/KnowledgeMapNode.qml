import QtQuick
import varnel.vexa_kit as Kit
import varnel.renewal_app

// One node of the document map in its slot: the kit button with its label, the glow and outline of
// its lift, moved, scaled and faded by the map's motion. The node's raw pointer drives the drag; the
// button's press opens the tab the node leads to.
Item {
    id: slot

    required property KnowledgeMapModel map
    // The node's record: id, label, project.
    required property var node
    // The canvas, whose coordinates the drag moves in.
    property Item space: null

    readonly property int revision: slot.map.revision
    readonly property bool project: slot.node.project
    readonly property real lift: { slot.revision; return slot.map.liftOf(slot.node.id) }

    function report() {
        slot.map.reportSize(slot.node.id, slot.width, slot.height)
    }

    objectName: "knowledge.slot." + slot.node.id
    width: button.width
    height: button.height
    x: { slot.revision; return slot.map.centerX(slot.node.id) - slot.width / 2 }
    y: { slot.revision; return slot.map.centerY(slot.node.id) - slot.height / 2 }
    z: { slot.revision; return slot.map.stackOf(slot.node.id) }
    scale: { slot.revision; return slot.map.scaleOf(slot.node.id) }
    opacity: { slot.revision; return slot.map.opacityOf(slot.node.id) }
    onWidthChanged: slot.report()
    onHeightChanged: slot.report()
    Component.onCompleted: slot.report()

    KnowledgeMapGlow {
        objectName: "knowledge.glow." + slot.node.id
        anchors.centerIn: parent
        width: slot.width + 2 * reach
        height: slot.height + 2 * reach
        lift: slot.lift
        boxWidth: slot.width
        boxHeight: slot.height
        cornerRadius: slot.project ? slot.width / 2 : 12
    }

    KnowledgeMapNodeArea {
        anchors.fill: parent
        space: slot.space
        onPointerDown: slot.map.pointerDown(slot.node.id)
        onPointerMoved: (dx, dy) => slot.map.pointerMove(slot.node.id, dx, dy)
        onPointerUp: slot.map.pointerUp(slot.node.id)
        onPointerCancelled: slot.map.pointerUp(slot.node.id)

        Kit.Button {
            id: button
            objectName: "knowledge.node." + slot.node.id
            variant: Kit.ButtonStyle.Secondary
            size: Kit.ButtonStyle.Md
            shape: Kit.ButtonStyle.Rectangle
            child: Component {
                RenewalText {
                    width: slot.project ? button.look.fixedWidth - button.look.paddingLeft - button.look.paddingRight
                                        : implicitWidth
                    text: slot.node.label
                    weight: Font.DemiBold
                    maxLines: slot.project ? 2 : 1
                    horizontalAlignment: Text.AlignHCenter
                }
            }
            onPressed: slot.map.press(slot.node.id)
            Component.onCompleted: slot.map.styleNode(button.buttonStyle, slot.node.id)
        }
    }

    Rectangle {
        objectName: "knowledge.outline." + slot.node.id
        anchors.fill: parent
        visible: !slot.project && slot.lift > 0.01
        radius: 12
        color: RenewalLook.transparent
        border.width: 1.5
        border.color: RenewalLook.withOpacity(KnowledgeTraceLook.accent, slot.lift)
    }

    HoverHandler {
        onHoveredChanged: slot.map.hover(slot.node.id, hovered)
    }
}
