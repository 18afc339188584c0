import QtQuick
import varnel.renewal_app

// The column beside the map and the search path: the selected document, compact; on the search
// path the evidence panel; else the overview of the open questions and the counts.
Item {
    id: root

    required property KnowledgePageModel page
    property real textScale: 1

    objectName: "knowledge.side"

    Rectangle {
        width: 1
        height: root.height
        color: RenewalLook.border
    }

    Item {
        id: inner
        anchors.fill: parent
        anchors.margins: 20

        Loader {
            anchors.fill: parent
            active: root.page.side === "document"
            sourceComponent: Component {
                KnowledgeDocumentView {
                    model: root.page.sideDocument
                    textScale: root.textScale
                }
            }
        }
        Loader {
            anchors.fill: parent
            active: root.page.side === "evidence"
            sourceComponent: Component {
                KnowledgeEvidencePanel {
                    model: root.page.evidence
                }
            }
        }
        Loader {
            anchors.fill: parent
            active: root.page.side === "overview"
            sourceComponent: Component {
                Flickable {
                    id: scroller
                    objectName: "knowledge.overview"
                    contentWidth: scroller.width
                    contentHeight: overview.height
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true

                    Column {
                        id: overview
                        width: scroller.width
                        spacing: 12

                        RenewalText {
                            objectName: "knowledge.overview.title"
                            width: overview.width
                            text: root.page.overviewTitle
                            size: 16
                            weight: Font.Bold
                        }
                        RenewalText {
                            objectName: "knowledge.overview.hint"
                            visible: root.page.overviewHint
                            width: overview.width
                            text: "README.md 또는 docs 폴더의 문서를 추가하면 지식으로 연결됩니다."
                            color: RenewalLook.muted
                            maxLines: null
                        }
                        Column {
                            id: questions
                            width: overview.width
                            spacing: 4

                            Repeater {
                                model: root.page.overviewQuestions

                                RenewalButton {
                                    required property string modelData
                                    required property int index
                                    objectName: "knowledge.overview.question." + index
                                    width: questions.width
                                    quiet: true
                                    label: modelData
                                    onPressed: root.page.openOverviewQuestion(index)
                                }
                            }
                        }
                        RenewalText {
                            objectName: "knowledge.overview.footer"
                            width: overview.width
                            text: root.page.footer
                            size: 12
                            color: RenewalLook.muted
                            maxLines: null
                        }
                    }
                }
            }
        }
    }
}
