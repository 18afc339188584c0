import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.renewal_app

// The open-questions tab: every open question in one rounded card, a rule between rows, each with
// its id, text, related topic, status badge and "답하기".
Item {
    id: root

    required property KnowledgeQuestionsPaneModel model
    // The text scaler's factor times the kit theme's scaling.
    property real textScale: 1

    objectName: "knowledge.questions.pane"

    KnowledgeViewsStyle {
        id: viewsStyle
    }

    RenewalText {
        objectName: "knowledge.questions.empty"
        visible: root.model.rows.length === 0
        anchors.centerIn: parent
        text: "열린 질문이 없습니다"
        color: RenewalLook.muted
    }

    Flickable {
        objectName: "knowledge.questions"
        visible: root.model.rows.length > 0
        anchors.fill: parent
        anchors.margins: 24
        contentHeight: card.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Rectangle {
            id: card
            width: parent.width
            height: rows.height
            radius: 16
            color: viewsStyle.value.lowContainer

            Column {
                id: rows
                width: card.width

                Repeater {
                    model: root.model.rows

                    KnowledgeQuestionRow {
                        required property var modelData
                        required property int index
                        width: rows.width
                        row: modelData
                        last: index === root.model.rows.length - 1
                        ruleColor: viewsStyle.value.highContainer
                        oneLine: root.model.oneLine(width, root.textScale)
                        answerHeight: Math.max(32, 1.4 * 13 * root.textScale + 8)
                        onAnswer: root.model.answer(index)
                    }
                }
            }
        }
    }
}
