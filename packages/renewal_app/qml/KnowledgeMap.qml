import QtQuick
import varnel.renewal_app

// The document map: the 848 × 780 canvas in a pan-and-zoom viewer, clipped to it, with the edge
// painter under the nine nodes. The first layout fits the canvas to the width; after that the pan
// and zoom are the person's, and both hold still while a node is dragged.
Item {
    id: root

    required property KnowledgeMapModel model

    objectName: "knowledge.map.viewer"
    clip: true
    onWidthChanged: root.model.measure(root.width)
    Component.onCompleted: root.model.measure(root.width)

    DragHandler {
        id: pan
        property point last: Qt.point(0, 0)
        target: null
        enabled: !root.model.dragging
        onActiveChanged: pan.last = Qt.point(0, 0)
        onTranslationChanged: {
            root.model.panBy(pan.translation.x - pan.last.x, pan.translation.y - pan.last.y)
            pan.last = pan.translation
        }
    }
    WheelHandler {
        enabled: !root.model.dragging
        onWheel: (event) => root.model.zoomAt(event.angleDelta.y > 0 ? 1.1 : 1 / 1.1, event.x, event.y)
    }

    Item {
        id: canvas
        objectName: "knowledge.map"
        width: root.model.canvasWidth
        height: root.model.canvasHeight
        transform: [
            Scale { xScale: root.model.zoom; yScale: root.model.zoom },
            Translate { x: root.model.panX; y: root.model.panY }
        ]

        KnowledgeMapEdges {
            objectName: "knowledge.map.edges"
            anchors.fill: parent
            model: root.model
        }

        Repeater {
            model: root.model.nodes

            KnowledgeMapNode {
                required property var modelData
                map: root.model
                node: modelData
                space: canvas
            }
        }
    }
}
