import QtQuick
import varnel.vexa_kit as Kit
import varnel.renewal_app

// The knowledge page: the header with the toolbar and the publish button, the question bar on the
// map and the search path, and the body the page's state chooses (the rebuild card, the failure,
// the way to an app, the empty notice, the documents, the open questions, or the map or the search
// path beside the side panel), with the publication notice laid over its top right.
Item {
    id: root

    required property KnowledgePageModel model
    readonly property real textScale: Kit.TextScale.factor * (Kit.Theme.data ? Kit.Theme.data.scaling : 1)

    objectName: "knowledge.page"

    Binding {
        target: root.model
        property: "textScale"
        value: root.textScale
    }
    Binding {
        target: root.model
        property: "reducedMotion"
        value: Kit.Motion.reduced
    }

    Item {
        id: header
        objectName: "knowledge.header"
        width: root.width
        height: Math.max(60, toolbar.implicitHeight + 20)

        KnowledgeToolbar {
            id: toolbar
            x: 24
            width: Math.max(0, header.width - 48)
            anchors.verticalCenter: parent.verticalCenter
            model: root.model.toolbar
            textScale: root.textScale
            trailing: Component {
                KnowledgePublishButton {
                    model: root.model.publication
                }
            }
        }
        Rectangle {
            width: header.width
            height: 1
            anchors.bottom: parent.bottom
            color: RenewalLook.border
        }
    }

    Item {
        id: questionBar
        objectName: "knowledge.question.bar"
        y: header.height
        width: root.width
        height: root.model.questionBar ? Math.max(ask.implicitHeight, field.implicitHeight) + 25 : 0
        visible: root.model.questionBar

        Kit.TextField {
            id: field
            objectName: "knowledge.question"
            x: 24
            width: Math.max(0, questionBar.width - 60 - ask.width)
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -0.5
            controller: root.model.question
            hintText: "지식에 질문하기 — 예: 결제가 실패하면 어떻게 돼?"
            textInputAction: Kit.TextFieldController.Search
            onSubmitted: root.model.ask()
        }
        Kit.Button {
            id: ask
            objectName: "knowledge.ask"
            x: questionBar.width - 24 - ask.width
            anchors.verticalCenter: field.verticalCenter
            text: "묻기"
            variant: Kit.ButtonStyle.Primary
            size: Kit.ButtonStyle.Md
            interactive: root.model.askEnabled
            onPressed: root.model.ask()
        }
        Rectangle {
            width: questionBar.width
            height: 1
            anchors.bottom: parent.bottom
            color: RenewalLook.border
        }
    }

    Item {
        id: body
        objectName: "knowledge.body"
        y: questionBar.y + questionBar.height
        width: root.width
        height: Math.max(0, root.height - body.y)

        Loader {
            anchors.fill: parent
            active: root.model.body === "loading"
            sourceComponent: Component {
                KnowledgeRebuildCard {
                    model: root.model.rebuild
                }
            }
        }
        Loader {
            anchors.fill: parent
            active: root.model.body === "error"
            sourceComponent: Component {
                Item {
                    Column {
                        objectName: "knowledge.error"
                        anchors.centerIn: parent
                        width: Math.min(380, parent.width - 48)
                        spacing: 12

                        RenewalText {
                            objectName: "knowledge.error.text"
                            width: parent.width
                            text: root.model.errorText
                            maxLines: null
                            horizontalAlignment: Text.AlignHCenter
                        }
                        RenewalButton {
                            objectName: "knowledge.retry"
                            anchors.horizontalCenter: parent.horizontalCenter
                            label: "다시 시도"
                            onPressed: root.model.retry()
                        }
                    }
                }
            }
        }
        Loader {
            anchors.fill: parent
            active: root.model.body === "noDirectory"
            sourceComponent: Component {
                Item {
                    RenewalButton {
                        objectName: "knowledge.choose_app"
                        anchors.centerIn: parent
                        primary: true
                        label: "앱을 선택해 지식 보기"
                        onPressed: root.model.back()
                    }
                }
            }
        }
        Loader {
            anchors.fill: parent
            active: root.model.body === "empty"
            sourceComponent: Component {
                Item {
                    Column {
                        id: notice
                        objectName: "knowledge.empty"
                        anchors.centerIn: parent
                        width: 380
                        spacing: 10

                        RenewalAsset {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: "knowledge-empty"
                            size: 28
                        }
                        RenewalText {
                            width: notice.width
                            text: "아직 정리된 지식이 없어요"
                            size: 16
                            weight: Font.Bold
                            horizontalAlignment: Text.AlignHCenter
                        }
                        RenewalText {
                            width: notice.width
                            text: "README.md 또는 docs 폴더에 문서를 추가해 주세요."
                            color: RenewalLook.muted
                            maxLines: null
                            horizontalAlignment: Text.AlignHCenter
                        }
                        RenewalButton {
                            objectName: "knowledge.empty.start"
                            anchors.horizontalCenter: parent.horizontalCenter
                            height: 32
                            primary: true
                            label: "지식 정리 시작"
                            onPressed: root.model.retry()
                        }
                    }
                }
            }
        }
        Loader {
            anchors.fill: parent
            active: root.model.body === "documents"
            sourceComponent: Component {
                KnowledgeDocumentsPane {
                    model: root.model.documentsPane
                    textScale: root.textScale
                }
            }
        }
        Loader {
            anchors.fill: parent
            active: root.model.body === "questions"
            sourceComponent: Component {
                KnowledgeQuestionsPane {
                    model: root.model.questionsPane
                    textScale: root.textScale
                }
            }
        }
        Loader {
            anchors.fill: parent
            active: root.model.body === "columns"
            sourceComponent: Component {
                Item {
                    Item {
                        id: mainColumn
                        objectName: "knowledge.main"
                        width: Math.max(0, parent.width - side.width)
                        height: parent.height

                        Loader {
                            anchors.fill: parent
                            active: root.model.main === "map"
                            sourceComponent: Component {
                                KnowledgeMap {
                                    model: root.model.map
                                }
                            }
                        }
                        Loader {
                            anchors.fill: parent
                            active: root.model.main === "trace"
                            sourceComponent: Component {
                                KnowledgeTraceView {
                                    model: root.model.traceView
                                }
                            }
                        }
                    }
                    KnowledgeSidePanel {
                        id: side
                        x: mainColumn.width
                        width: 360
                        height: parent.height
                        page: root.model
                        textScale: root.textScale
                    }
                }
            }
        }
    }

    Flickable {
        id: noticeArea
        objectName: "knowledge.publish.notice.area"
        readonly property real room: Math.max(0, root.height - 76 - 16)
        visible: root.model.publication.noticeShown
        width: Math.min(420, Math.max(0, root.width - 48))
        height: Math.min(notice.implicitHeight, noticeArea.room)
        x: root.width - 24 - noticeArea.width
        y: 76
        contentWidth: noticeArea.width
        contentHeight: notice.implicitHeight
        interactive: notice.implicitHeight > noticeArea.room
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        KnowledgePublicationNotice {
            id: notice
            width: noticeArea.width
            model: root.model.publication
        }
    }
}
