import QtQuick
import varnel.customer_app

// The three steps of the base flow: side by side with equal widths when `wide`, else one under
// another.
Item {
    id: steps

    property bool wide: true
    readonly property real stepWidth: steps.wide ? (steps.width - 2 * 16) / 3 : steps.width
    readonly property var entries: [
        { title: "1  기본 앱 열기", text: "바로 열리고 직접 눌러 볼 수 있어요" },
        { title: "2  말로 바꾸기", text: "어떤 가게인지 한 줄로 알려 주세요" },
        { title: "3  고치고 공유", text: "말로 고치고 링크로 보내요" }
    ]

    objectName: "customer.base.steps"
    implicitHeight: steps.wide ? row.implicitHeight : list.implicitHeight

    component Step: CustomerPanel {
        id: panel
        property var entry: ({ title: "", text: "" })
        width: steps.stepWidth
        padding: 20
        radius: 16
        color: CustomerPalette.card
        implicitHeight: texts.implicitHeight + 2 * panel.padding

        Column {
            id: texts
            width: panel.width - 2 * panel.padding
            spacing: 6

            CustomerText {
                width: parent.width
                text: panel.entry.title
                size: 15
                weight: 600
            }

            CustomerText {
                width: parent.width
                text: panel.entry.text
                size: 13
                color: CustomerPalette.dim
            }
        }
    }

    Row {
        id: row
        visible: steps.wide
        spacing: 16

        Repeater {
            model: steps.wide ? steps.entries : []
            Step {
                required property var modelData
                required property int index
                objectName: "customer.base.step." + index
                entry: modelData
            }
        }
    }

    Column {
        id: list
        visible: !steps.wide
        spacing: 12

        Repeater {
            model: steps.wide ? [] : steps.entries
            Step {
                required property var modelData
                required property int index
                objectName: "customer.base.step." + index
                entry: modelData
            }
        }
    }
}
