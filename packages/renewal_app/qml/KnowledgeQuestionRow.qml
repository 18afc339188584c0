import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.renewal_app

// One open question: on one line from the pane's threshold (id, text block, badge, button), else on
// two (id and text; then badge and button at the end, wrapping).
Item {
    id: row

    // A row map of KnowledgeQuestionsPaneModel.
    required property var row
    property bool last: false
    property color ruleColor
    property bool oneLine: true
    property real answerHeight: 32
    signal answer()

    onAnswerHeightChanged: viewsStyle.styleButton(answer.buttonStyle, row.answerHeight, 8)

    readonly property real inner: Math.max(0, row.width - 40)

    KnowledgeViewsStyle {
        id: viewsStyle
    }

    implicitHeight: (row.oneLine ? Math.max(texts.height, actions.height) : texts.height + 8 + actions.height) + 28

    RenewalText {
        id: idText
        objectName: "knowledge.question.id"
        x: 20
        y: row.oneLine ? 14 + (Math.max(texts.height, actions.height) - idText.height) / 2 : 14
        text: row.row.id
        size: 13
        color: RenewalLook.subtle
    }

    Column {
        id: texts
        x: idText.x + idText.width + 14
        y: row.oneLine ? 14 + (Math.max(texts.height, actions.height) - texts.height) / 2 : 14
        width: row.oneLine ? row.inner - idText.width - actions.width - 28 : row.inner - idText.width - 14
        spacing: 2

        RenewalText {
            objectName: "knowledge.question.text"
            width: texts.width
            maxLines: null
            text: row.row.text
            size: 15
            weight: Font.DemiBold
        }
        RenewalText {
            objectName: "knowledge.question.related"
            width: texts.width
            text: row.row.related
            size: 12
            color: RenewalLook.subtle
        }
    }

    // Laid out from the end, so the badge and the button keep to the row's end when they wrap.
    Flow {
        id: actions
        readonly property real natural: (row.row.problem ? problem.implicitWidth : neutral.implicitWidth) + actions.spacing + answer.implicitWidth
        width: row.oneLine ? actions.natural : Math.min(actions.natural, row.inner)
        x: row.width - 20 - actions.width
        y: row.oneLine ? 14 + (Math.max(texts.height, actions.height) - actions.height) / 2 : texts.y + texts.height + 8
        spacing: 14
        layoutDirection: Qt.RightToLeft

        Kit.Button {
            id: answer
            objectName: row.row.key
            text: "답하기"
            variant: Kit.ButtonStyle.Secondary
            size: Kit.ButtonStyle.Sm
            onPressed: row.answer()
            Component.onCompleted: viewsStyle.styleButton(answer.buttonStyle, row.answerHeight, 8)
        }
        // Centred on the button's height.
        Item {
            width: row.row.problem ? problem.implicitWidth : neutral.implicitWidth
            height: answer.height

            VarnelProblemBadge {
                id: problem
                objectName: "knowledge.question.badge"
                visible: row.row.problem
                anchors.verticalCenter: parent.verticalCenter
                label: row.row.label
                tone: row.row.tone
                selected: true
            }
            Kit.Badge {
                id: neutral
                objectName: "knowledge.question.label"
                visible: !row.row.problem
                anchors.verticalCenter: parent.verticalCenter
                label: row.row.label
                tone: Kit.BadgeStyle.Neutral
                form: Kit.BadgeStyle.Label
                size: Kit.BadgeStyle.Md
            }
        }
    }

    Rectangle {
        visible: !row.last
        y: row.height - 1
        width: row.width
        height: 1
        color: row.ruleColor
    }
}
