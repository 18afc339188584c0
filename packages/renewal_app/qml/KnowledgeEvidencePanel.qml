import QtQuick
import varnel.ui
import varnel.renewal_app

// The side panel beside a trace: the evidence count with the replay, the question, the search's
// traversal and depth, the counts, the words not found, the graph-file line and one card per
// evidence item. Hovering a card focuses its node in the trace view.
Item {
    id: root

    required property KnowledgeEvidencePanelModel model

    objectName: "knowledge.evidence.panel"

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: scroller.width
        contentHeight: column.height
        // Always scrollable, even when everything fits.
        boundsBehavior: Flickable.DragAndOvershootBounds
        flickableDirection: Flickable.VerticalFlick
        clip: true

        Column {
            id: column
            width: scroller.width
            spacing: 10

            Item {
                width: column.width
                height: Math.max(heading.height, replay.height)

                RenewalText {
                    id: heading
                    objectName: "knowledge.evidence.heading"
                    width: parent.width - replay.width - 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.model.heading
                    size: 16
                    weight: Font.Bold
                }
                RenewalButton {
                    id: replay
                    objectName: "knowledge.trace.replay"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    height: 32
                    quiet: true
                    label: "다시 재생"
                    onPressed: root.model.replay()
                }
            }

            RenewalText {
                objectName: "knowledge.evidence.question"
                width: column.width
                text: root.model.question
                color: RenewalLook.muted
                maxLines: 3
            }

            VarnelWrapRow {
                width: column.width
                spacing: 6
                runSpacing: 6

                RenewalButton {
                    objectName: "knowledge.trace.bfs"
                    height: 32
                    label: "넓게"
                    quiet: root.model.depthFirst
                    onPressed: root.model.traverse(false)
                }
                RenewalButton {
                    objectName: "knowledge.trace.dfs"
                    height: 32
                    label: "깊게"
                    quiet: !root.model.depthFirst
                    onPressed: root.model.traverse(true)
                }
                RenewalButton {
                    objectName: "knowledge.trace.depth.1"
                    height: 32
                    label: "1홉"
                    quiet: root.model.depth !== 1
                    onPressed: root.model.chooseDepth(1)
                }
                RenewalButton {
                    objectName: "knowledge.trace.depth.2"
                    height: 32
                    label: "2홉"
                    quiet: root.model.depth !== 2
                    onPressed: root.model.chooseDepth(2)
                }
                RenewalButton {
                    objectName: "knowledge.trace.depth.3"
                    height: 32
                    label: "3홉"
                    quiet: root.model.depth !== 3
                    onPressed: root.model.chooseDepth(3)
                }
            }

            RenewalText {
                objectName: "knowledge.trace.counts"
                width: column.width
                text: root.model.countsLine
                size: 12
                color: RenewalLook.muted
            }
            RenewalText {
                objectName: "knowledge.trace.missing"
                visible: root.model.missingLine.length > 0
                width: column.width
                text: root.model.missingLine
                size: 12
                color: KnowledgeTraceLook.amber
                maxLines: null
            }
            RenewalText {
                objectName: "knowledge.trace.graphify"
                width: column.width
                text: root.model.graphifyLine
                size: 12
                color: RenewalLook.muted
                maxLines: null
            }
            RenewalText {
                objectName: "knowledge.evidence.empty"
                visible: root.model.emptyText.length > 0
                width: column.width
                text: root.model.emptyText
                color: RenewalLook.muted
                maxLines: null
            }

            Column {
                width: column.width
                spacing: 10

                Repeater {
                    model: root.model.cards

                    Rectangle {
                        id: card

                        required property var modelData

                        objectName: "knowledge.evidence." + card.modelData.rank
                        width: column.width
                        height: body.height + 24
                        radius: 12
                        color: card.modelData.focused ? KnowledgeTraceLook.focusedFill : RenewalLook.panel
                        border.width: 1
                        border.color: card.modelData.focused ? KnowledgeTraceLook.accent : RenewalLook.border

                        HoverHandler {
                            onHoveredChanged: root.model.hover(card.modelData.rank, hovered)
                        }

                        Column {
                            id: body
                            x: 12
                            y: 12
                            width: card.width - 24
                            spacing: 6

                            Item {
                                width: body.width
                                height: Math.max(badge.height, title.height, tag.height)

                                KnowledgeTraceBadge {
                                    id: badge
                                    rank: card.modelData.rank
                                }
                                RenewalText {
                                    id: title
                                    x: badge.width + 8
                                    width: body.width - badge.width - tag.width - 16
                                    text: card.modelData.label
                                    weight: Font.DemiBold
                                    maxLines: 2
                                }
                                RenewalTag {
                                    id: tag
                                    anchors.right: parent.right
                                    text: card.modelData.kind
                                }
                            }
                            RenewalText {
                                objectName: "knowledge.evidence.location." + card.modelData.rank
                                width: body.width
                                text: card.modelData.location
                                size: 12
                                color: RenewalLook.muted
                            }
                            RenewalText {
                                objectName: "knowledge.evidence.excerpt." + card.modelData.rank
                                visible: card.modelData.hasExcerpt
                                width: body.width
                                text: card.modelData.excerpt
                                size: 13
                                maxLines: null
                            }
                            RenewalText {
                                objectName: "knowledge.evidence.path." + card.modelData.rank
                                visible: card.modelData.pathLine.length > 0
                                width: body.width
                                text: card.modelData.pathLine
                                size: 12
                                color: RenewalLook.muted
                                maxLines: null
                            }
                            RenewalButton {
                                objectName: "knowledge.evidence.open." + card.modelData.rank
                                visible: card.modelData.canOpen
                                height: 32
                                quiet: true
                                label: "문서 열기"
                                onPressed: root.model.open(card.modelData.rank)
                            }
                        }
                    }
                }
            }
        }
    }
}
