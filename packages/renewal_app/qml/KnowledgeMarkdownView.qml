import QtQuick
import varnel.vexa_kit as Kit
import varnel.renewal_app

// A knowledge document's body as selectable blocks: headings, paragraphs and list items as styled
// runs, code blocks, rules and tables in the knowledge look, 16 apart. Images are never loaded: an
// image is its alternative text, or its address.
Item {
    id: root

    property string text
    // The text scaler's factor times the kit theme's scaling.
    property real textScale: 1

    objectName: "knowledge.markdown"
    implicitHeight: column.height

    KnowledgeViewsStyle {
        id: viewsStyle
    }

    KnowledgeMarkdownModel {
        id: blocks
        text: root.text
        textScale: root.textScale
    }

    Column {
        id: column
        width: root.width

        Repeater {
            model: blocks.blocks

            Item {
                id: block

                required property var modelData
                readonly property real indent: block.modelData.indent

                width: column.width
                height: block.modelData.gapBefore + body.height

                // The quote's bar, in the indent it adds.
                Rectangle {
                    visible: block.modelData.quoteDepth > 0
                    x: block.indent - 12
                    y: block.modelData.gapBefore
                    width: 3
                    height: body.height
                    radius: 1.5
                    color: viewsStyle.value.highContainer
                }

                KnowledgeSpanText {
                    objectName: "knowledge.markdown.marker"
                    visible: block.modelData.marker.length > 0
                    x: block.indent - 20
                    y: block.modelData.gapBefore
                    look: viewsStyle.value
                    baseColor: viewsStyle.value.onSurfaceVariant
                    spans: [{ "text": block.modelData.marker }]
                }

                Loader {
                    id: body
                    x: block.indent
                    y: block.modelData.gapBefore
                    width: Math.max(0, block.width - block.indent)
                    sourceComponent: block.modelData.kind === "table" ? tableBlock
                                   : block.modelData.kind === "code" ? codeBlock
                                   : block.modelData.kind === "rule" ? ruleBlock : textBlock
                }

                Component {
                    id: textBlock

                    KnowledgeSpanText {
                        objectName: "knowledge.markdown.block"
                        look: viewsStyle.value
                        baseFont: block.modelData.level === 1 ? viewsStyle.value.heading1
                                : block.modelData.level === 2 ? viewsStyle.value.heading2
                                : block.modelData.level >= 3 ? viewsStyle.value.heading3 : viewsStyle.value.paragraph
                        proportionalLineHeight: block.modelData.kind === "paragraph" ? 1.45 : 0
                        spans: block.modelData.spans
                    }
                }

                Component {
                    id: codeBlock

                    Rectangle {
                        objectName: "knowledge.markdown.code"
                        implicitHeight: code.implicitHeight + 24
                        radius: 8
                        color: viewsStyle.value.highContainer

                        KnowledgeSpanText {
                            id: code
                            x: 12
                            y: 12
                            width: parent.width - 24
                            look: viewsStyle.value
                            baseFont: viewsStyle.value.code
                            spans: [{ "text": block.modelData.text }]
                        }
                    }
                }

                Component {
                    id: ruleBlock

                    Item {
                        implicitHeight: 1

                        Rectangle {
                            width: parent.width
                            height: 1
                            color: viewsStyle.value.highContainer
                        }
                    }
                }

                Component {
                    id: tableBlock

                    KnowledgeMarkdownTable {
                        style: viewsStyle
                        table: block.modelData.table
                    }
                }
            }
        }
    }
}
