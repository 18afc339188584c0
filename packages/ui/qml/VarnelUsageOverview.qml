import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// The body of the company usage page: the period and title with the export button, four figure
// tiles, the daily chart and the per-person list. Fixed rows from 1000 wide; narrower it scrolls.
// Every figure comes in; `exportHandler` (a function) runs the export.
Item {
    id: root

    property string periodLabel
    property var usagePercent: undefined
    property string usageCaption
    property var requests: 0
    property string requestCaption
    // VarnelUsageDay and VarnelUsageActor values, in display order.
    property var days: []
    property var actors: []
    property var deployments: undefined
    property var productionDeployments: undefined
    property var stagingDeployments: undefined
    property var previewLinks: undefined
    property var otherRequests: 0
    property var exportHandler: null
    property bool exporting: false
    property string note: usageLook.note
    readonly property alias look: usageLook
    readonly property bool fixed: usageLook.fixedLayout(root.width)
    readonly property real padX: root.fixed ? 36 : 24
    readonly property real padY: root.fixed ? 30 : 24
    readonly property real inner: Math.max(0, root.width - 2 * root.padX)

    VarnelUsageStyle { id: usageLook }

    Flickable {
        id: scroller
        objectName: "varnel.usage.scroll"
        anchors.fill: parent
        clip: true
        interactive: !root.fixed
        contentWidth: width
        contentHeight: root.fixed ? height : column.height + 2 * root.padY
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: root.padX
            y: root.padY
            width: root.inner
            spacing: 20

            Item {
                id: header
                width: column.width
                height: Math.max(heading.height, exportButton.height)

                Column {
                    id: heading
                    anchors.bottom: parent.bottom
                    width: Math.min(implicitWidth, header.width - exportButton.width - 16)
                    spacing: 4

                    VarnelUsageText {
                        objectName: "varnel.usage.period"
                        text: root.periodLabel
                        textStyle: usageLook.value.period
                    }

                    Kit.Tooltip {
                        objectName: "varnel.usage.title.tooltip"
                        message: root.note
                        width: titleText.implicitWidth
                        height: titleText.implicitHeight

                        VarnelUsageText {
                            id: titleText
                            objectName: "varnel.usage.title"
                            text: "사용량"
                            textStyle: usageLook.value.title
                        }
                    }
                }

                VarnelButton {
                    id: exportButton
                    objectName: "varnel.usage.export"
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 40
                    label: root.exporting ? "내보내는 중" : "CSV 내려받기"
                    onPressed: if (root.exportHandler) root.exportHandler()
                    Component.onCompleted: exportButton.pressable = Qt.binding(() => !root.exporting)
                }
            }

            Flow {
                id: tiles
                objectName: "varnel.usage.stats"
                width: column.width
                spacing: 16
                readonly property real tileWidth: root.fixed ? (tiles.width - 48) / 4 : usageLook.tileWidth(tiles.width)
                property real tallest: 0

                function measure() {
                    let most = 0
                    for (let i = 0; i < statRepeater.count; ++i)
                        if (statRepeater.itemAt(i))
                            most = Math.max(most, statRepeater.itemAt(i).implicitHeight)
                    tiles.tallest = most
                }

                Repeater {
                    id: statRepeater
                    model: usageLook.stats(root.usagePercent, root.usageCaption, root.requests, root.requestCaption,
                                      root.deployments, root.productionDeployments, root.stagingDeployments,
                                      root.previewLinks)

                    Kit.Stat {
                        objectName: "varnel.usage.stat." + index
                        required property var modelData
                        required property int index
                        width: tiles.tileWidth
                        height: root.fixed ? Math.max(implicitHeight, tiles.tallest) : implicitHeight
                        variant: Kit.StatStyle.Outlined
                        size: Kit.StatStyle.Md
                        label: modelData.label
                        value: modelData.value
                        unit: modelData.unit
                        caption: modelData.caption
                        onImplicitHeightChanged: tiles.measure()
                        Component.onCompleted: { usageLook.styleStat(look); tiles.measure() }
                    }
                }
            }

            Item {
                id: panels
                width: column.width
                height: root.fixed ? Math.max(0, root.height - 2 * root.padY - header.height - tiles.height - 40) : 360 + 16 + 420

                VarnelUsageChart {
                    id: chart
                    objectName: "varnel.usage.chart"
                    look: usageLook
                    days: root.days
                    width: root.fixed ? Math.max(0, panels.width - 420 - 16) : panels.width
                    height: root.fixed ? panels.height : 360
                }

                VarnelUsageActors {
                    objectName: "varnel.usage.actors"
                    look: usageLook
                    actors: root.actors
                    total: root.requests
                    otherRequests: root.otherRequests
                    x: root.fixed ? chart.width + 16 : 0
                    y: root.fixed ? 0 : chart.height + 16
                    width: root.fixed ? 420 : panels.width
                    height: root.fixed ? panels.height : 420
                }
            }
        }
    }
}
