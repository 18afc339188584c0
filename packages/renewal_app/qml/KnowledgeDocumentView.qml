import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.renewal_app

// One knowledge document, compact (the side panel: a close button, highlighted lines) or for
// reading (the documents pane: a large title, the rule counts, the change warning). The body is the
// Markdown view, or with highlighted lines the plain text around a highlighted block.
Item {
    id: root

    required property KnowledgeDocumentViewModel model
    // The text scaler's factor times the kit theme's scaling.
    property real textScale: 1
    property real screenHeight: Kit.MediaData.size.height

    readonly property bool reading: root.model.reading
    readonly property bool tight: root.model.tight(root.reading, root.textScale, root.screenHeight)
    readonly property real margin: !root.reading ? 0 : root.width >= 600 ? 48 : 24

    objectName: "knowledge.document." + root.model.path

    KnowledgeViewsStyle {
        id: viewsStyle
    }

    // Scrolls the whole column only when tight; otherwise the body scrolls on its own.
    Flickable {
        id: page
        objectName: "knowledge.document.page"
        anchors.fill: parent
        interactive: root.tight
        contentHeight: root.tight ? column.height : page.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            x: root.margin
            y: root.reading ? 24 : 0
            width: Math.max(0, root.width - 2 * root.margin)
            spacing: 8

            VarnelAlert {
                objectName: "knowledge.document.code-changed"
                visible: root.model.showsWarning
                width: column.width
                title: "프로젝트 코드가 바뀌어 문서 확인이 필요해요"
                message: root.model.warning
                tone: VarnelAlertStyle.Warning
                action: Component {
                    RenewalButton {
                        objectName: "knowledge.document.reorganize"
                        height: 32
                        label: "다시 정리"
                        onPressed: root.model.reorganize()
                    }
                }
            }

            Row {
                id: header
                width: column.width
                spacing: 8

                RenewalText {
                    objectName: "knowledge.document.title"
                    width: header.width - (close.visible ? close.width + header.spacing : 0)
                    text: root.model.title
                    size: root.reading ? 28 : 16
                    weight: Font.Bold
                    anchors.verticalCenter: parent.verticalCenter
                }
                RenewalButton {
                    id: close
                    objectName: "knowledge.document.close"
                    visible: !root.reading
                    height: 32
                    quiet: true
                    label: "닫기"
                    anchors.verticalCenter: parent.verticalCenter
                    onPressed: root.model.close()
                }
            }

            RenewalText {
                objectName: "knowledge.document.subline"
                width: column.width
                text: root.model.subline
                size: root.reading ? 14 : 12
                color: RenewalLook.muted
            }

            Flickable {
                id: body
                objectName: "knowledge.document.body"
                width: column.width
                height: root.tight ? content.height : Math.max(0, page.height - column.y - body.y)
                contentHeight: content.height + 24
                interactive: !root.tight
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Item {
                    id: content
                    width: body.width
                    height: root.model.hasSplit ? split.height : markdown.height

                    KnowledgeMarkdownView {
                        id: markdown
                        visible: !root.model.hasSplit
                        width: content.width
                        height: visible ? implicitHeight : 0
                        text: root.model.hasSplit ? "" : root.model.bodyText
                        textScale: root.textScale
                    }

                    Column {
                        id: split
                        visible: root.model.hasSplit
                        width: content.width

                        Kit.SelectableText {
                            objectName: "knowledge.document.before"
                            visible: root.model.before.length > 0
                            width: split.width
                            wrapMode: TextEdit.Wrap
                            text: root.model.before
                        }
                        Rectangle {
                            id: highlight
                            objectName: "knowledge.document.highlight"
                            width: split.width
                            height: cited.implicitHeight + 16
                            color: viewsStyle.value.highlight

                            Rectangle {
                                width: 3
                                height: highlight.height
                                color: viewsStyle.value.highlightBar
                            }
                            Kit.SelectableText {
                                id: cited
                                objectName: "knowledge.document.cited"
                                x: 12
                                y: 8
                                width: highlight.width - 20
                                wrapMode: TextEdit.Wrap
                                text: root.model.cited
                            }
                        }
                        Kit.SelectableText {
                            objectName: "knowledge.document.after"
                            visible: root.model.after.length > 0
                            width: split.width
                            wrapMode: TextEdit.Wrap
                            text: root.model.after
                        }
                    }
                }

                KnowledgeHighlightScroller {
                    viewport: root.tight ? page : body
                    target: highlight
                    key: root.model.highlightKey
                    active: root.model.hasSplit
                }
            }
        }
    }
}
