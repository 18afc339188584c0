import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.customer_app

// The customer shell's billing page: the extra AI credit panel over the controller's client and this
// month's usage measures, in one scrolling column whose sections take the full width.
Flickable {
    id: page
    objectName: "customer.billing"

    required property QtObject controller
    readonly property real inset: 24

    contentWidth: width
    contentHeight: column.implicitHeight + page.inset * 2
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Column {
        id: column
        x: page.inset
        y: page.inset
        width: page.width - page.inset * 2
        spacing: 20

        Kit.PageHeader {
            id: header
            objectName: "customer.billing.header"
            width: parent.width
            title: "요금제 · 결제"
            Component.onCompleted: grid.styleHeader(header.look)
        }

        CustomerCreditSettings {
            objectName: "customer.billing.credits"
            width: parent.width
            controller: page.controller
        }

        CustomerPanel {
            id: usage
            objectName: "customer.billing.usage"
            width: parent.width
            leftPadding: 24
            rightPadding: 24
            topPadding: 24
            bottomPadding: 24
            color: CustomerPalette.card
            radius: 16
            outlined: true

            CustomerBillingGrid {
                id: grid
                available: usage.width - usage.leftPadding - usage.rightPadding
            }

            Column {
                width: grid.available
                spacing: 16

                CustomerText {
                    objectName: "customer.billing.usage.title"
                    width: parent.width
                    size: 18
                    weight: Font.Bold
                    text: "이번 달 사용량"
                }

                Item {
                    id: tiles
                    objectName: "customer.billing.usage.grid"
                    readonly property real tileHeight: repeater.count > 0 && repeater.itemAt(0) ? repeater.itemAt(0).implicitHeight : 0
                    readonly property int rows: Math.ceil(repeater.count / grid.columns)
                    width: parent.width
                    height: tiles.rows > 0 ? tiles.rows * (tiles.tileHeight + grid.rowGap) - grid.rowGap : 0

                    Repeater {
                        id: repeater
                        model: grid.measures
                        Column {
                            required property var modelData
                            required property int index
                            objectName: "customer.billing.measure." + index
                            x: (index % grid.columns) * (grid.tileWidth + grid.tileGap)
                            y: Math.floor(index / grid.columns) * (tiles.tileHeight + grid.rowGap)
                            width: grid.tileWidth
                            spacing: 6

                            CustomerText {
                                width: parent.width
                                weight: 500
                                color: CustomerPalette.dim
                                text: modelData.label
                            }
                            CustomerText {
                                width: parent.width
                                size: 16
                                weight: Font.Bold
                                text: modelData.value
                            }
                            Kit.Progress {
                                width: parent.width
                                size: Kit.ProgressStyle.Sm
                                value: 0
                            }
                        }
                    }
                }
            }
        }
    }
}
