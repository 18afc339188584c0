import QtQuick
import varnel.ui

// The daily chart: one bar per day, scaled to the busiest day, or the empty text without requests.
VarnelUsagePanel {
    id: root

    property var days: []
    readonly property var peak: look.peak(root.days)

    Item {
        width: root.innerWidth
        height: root.innerHeight

        VarnelUsageText {
            id: title
            objectName: "varnel.usage.chart.title"
            text: "날마다 AI 요청"
            textStyle: root.look.value.panelTitle
            Accessible.name: root.look.chartLabel(root.days.length)
        }

        Item {
            id: plot
            objectName: "varnel.usage.chart.plot"
            y: title.height + 12
            width: parent.width
            height: Math.max(0, parent.height - y)

            VarnelUsageText {
                objectName: "varnel.usage.chart.empty"
                visible: root.peak <= 0
                anchors.centerIn: parent
                text: "이 기간의 AI 요청이 없습니다"
                textStyle: root.look.value.empty
            }

            Row {
                id: bars
                visible: root.peak > 0
                anchors.fill: parent
                spacing: 6
                readonly property real barWidth: root.days.length > 0 ? Math.max(0, (width - spacing * (root.days.length - 1)) / root.days.length) : 0

                Repeater {
                    model: root.days

                    Item {
                        required property var modelData
                        required property int index
                        width: bars.barWidth
                        height: bars.height

                        Rectangle {
                            objectName: "varnel.usage.bar." + index
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: root.look.barHeight(modelData.requests, root.peak, plot.height)
                            radius: 4
                            color: modelData.costUnknown ? root.look.value.costUnknownBar : root.look.value.bar
                            Accessible.role: Accessible.Graphic
                            Accessible.name: root.look.barLabel(modelData)
                        }
                    }
                }
            }
        }
    }
}
