import QtQuick
import varnel.renewal_app

// A trace drawn on a pannable, zoomable canvas: the edge painter, one chip per placed node, the
// question box and, when nothing was placed, the nothing-found text. The model says what each frame
// shows; the view only places it. Hovering a chip focuses its chain, pressing it opens the node.
Item {
    id: root

    required property KnowledgeTraceViewModel model
    readonly property real s: root.model.layoutScale

    objectName: "knowledge.trace.view"
    clip: true

    function measure() {
        if (root.model)
            root.model.measure(root.width, root.height)
    }

    onWidthChanged: root.measure()
    onHeightChanged: root.measure()
    onModelChanged: root.measure()
    Component.onCompleted: root.measure()

    DragHandler {
        id: drag
        property point last: Qt.point(0, 0)
        target: null
        onActiveChanged: drag.last = Qt.point(0, 0)
        onTranslationChanged: {
            root.model.panBy(drag.translation.x - drag.last.x, drag.translation.y - drag.last.y)
            drag.last = drag.translation
        }
    }
    WheelHandler {
        onWheel: (event) => root.model.zoomAt(event.angleDelta.y > 0 ? 1.1 : 1 / 1.1, event.x, event.y)
    }

    Item {
        id: canvas
        objectName: "knowledge.trace"
        width: root.model.canvasWidth
        height: root.model.canvasHeight
        transform: [
            Scale { xScale: root.model.zoom; yScale: root.model.zoom },
            Translate { x: root.model.panX; y: root.model.panY }
        ]

        KnowledgeTraceEdges {
            objectName: "knowledge.trace.edges"
            anchors.fill: parent
            model: root.model
        }

        Repeater {
            model: root.model.chips

            Item {
                id: slot

                required property var modelData
                required property int index
                readonly property int revision: root.model.revision

                objectName: "knowledge.trace.slot." + slot.modelData.id
                x: slot.modelData.x - slot.width / 2
                y: slot.modelData.y - slot.height / 2
                width: chip.width
                height: chip.height
                opacity: { slot.revision; return root.model.chipOpacity(slot.index) }
                scale: { slot.revision; return root.model.chipScale(slot.index) }
                enabled: { slot.revision; return root.model.chipTakesPointer(slot.index) }

                Rectangle {
                    id: chip
                    objectName: "knowledge.trace.node." + slot.modelData.id
                    width: Math.min(190 * root.s, Math.max(kind.implicitWidth, label.implicitWidth) + 24)
                    height: lines.height + 16
                    radius: 10
                    color: RenewalLook.panel
                    border.width: slot.modelData.emphasised ? 1.5 : 1
                    border.color: slot.modelData.emphasised ? KnowledgeTraceLook.accent : KnowledgeTraceLook.grey

                    Column {
                        id: lines
                        x: 12
                        y: 8
                        width: chip.width - 24

                        RenewalText {
                            id: kind
                            width: lines.width
                            text: slot.modelData.kindLine
                            size: 11
                            color: slot.modelData.seed ? KnowledgeTraceLook.accent : RenewalLook.muted
                        }
                        RenewalText {
                            id: label
                            width: lines.width
                            text: slot.modelData.label
                            weight: Font.DemiBold
                            maxLines: 2
                        }
                    }

                    MouseArea {
                        anchors.fill: parent
                        hoverEnabled: true
                        onEntered: root.model.hover(slot.index, true)
                        onExited: root.model.hover(slot.index, false)
                        onPressed: root.model.open(slot.index)
                    }
                }

                KnowledgeTraceBadge {
                    objectName: "knowledge.trace.badge." + slot.modelData.id
                    visible: slot.modelData.rank > 0
                    rank: slot.modelData.rank
                    x: -9
                    y: -9
                    scale: { slot.revision; return root.model.badgeScale(slot.index) }
                }
            }
        }

        Rectangle {
            id: question
            objectName: "knowledge.trace.question"
            width: Math.min(240 * root.s, questionText.implicitWidth + 32)
            height: questionText.height + 24
            x: root.model.centerX - question.width / 2
            y: root.model.centerY - question.height / 2
            radius: 14
            color: KnowledgeTraceLook.accent
            opacity: root.model.questionOpacity
            scale: root.model.questionScale

            RenewalText {
                id: questionText
                x: 16
                y: 12
                width: question.width - 32
                text: root.model.question
                weight: Font.DemiBold
                maxLines: 3
                horizontalAlignment: Text.AlignHCenter
            }
        }

        RenewalText {
            objectName: "knowledge.trace.nothing"
            visible: root.model.nothingFound
            width: Math.min(320 * root.s, implicitWidth)
            x: root.model.centerX - width / 2
            y: root.model.centerY + 70 * root.s
            text: "그래프에서 질문의 낱말을 찾지 못했어요."
            color: RenewalLook.muted
            maxLines: null
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
