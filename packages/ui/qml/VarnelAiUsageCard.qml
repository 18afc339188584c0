import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// "이번 달 AI 사용량": the budget use in percent, a thin bar and a caption. The whole card is one tap
// target while `pressHandler` (a function) is given.
Item {
    id: root

    property var percent: undefined
    property var ratio: undefined
    property string caption
    property var pressHandler: null

    implicitWidth: 240
    implicitHeight: body.implicitHeight + 28

    VarnelUsageStyle { id: look }

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: look.value.panelFill
    }

    Kit.Clickable {
        objectName: "varnel.usage.card.tap"
        anchors.fill: parent
        enabled: root.pressHandler !== null && root.pressHandler !== undefined
        onPressed: if (root.pressHandler) root.pressHandler()
    }

    Column {
        id: body
        x: 14
        y: 14
        width: root.width - 28
        spacing: 8

        Item {
            width: body.width
            height: Math.max(cardTitle.height, percentText.height)

            VarnelUsageText {
                id: cardTitle
                width: parent.width - percentText.width - 8
                text: "이번 달 AI 사용량"
                elide: Text.ElideRight
                textStyle: look.value.cardTitle
            }

            VarnelUsageText {
                id: percentText
                objectName: "varnel.usage.card.percent"
                anchors.right: parent.right
                text: look.cardPercent(root.percent)
                textStyle: look.value.cardPercent
            }
        }

        VarnelUsageShareBar {
            objectName: "varnel.usage.card.bar"
            look: look
            width: body.width
            fraction: look.cardFraction(root.ratio)
            label: "AI 예산 사용률"
            value: look.cardBarValue(root.percent)
        }

        VarnelUsageText {
            objectName: "varnel.usage.card.caption"
            width: body.width
            text: root.caption
            wrapMode: Text.Wrap
            textStyle: look.value.cardCaption
        }
    }
}
