import QtQuick
import varnel.customer_app

// The revisions panel: the newest revisions of all apps with their chip, label and day, each with
// a button that opens its app, or a line that says where they will show.
CustomerPanel {
    id: panel

    required property CustomerProjectsModel model
    property real minHeight: 0

    objectName: "customer.revisions-panel"
    implicitHeight: Math.max(content.implicitHeight, panel.model.panelContentHeight(panel.minHeight)) + 44
    padding: 22
    color: CustomerPalette.card
    radius: 16
    outlined: false

    Column {
        id: content
        width: panel.width - 44
        spacing: 14

        CustomerText {
            width: parent.width
            size: 16
            weight: Font.Bold
            text: "요청한 수정"
        }

        CustomerText {
            objectName: "customer.revisions.empty"
            visible: panel.model.revisions.length === 0
            width: parent.width
            size: 14
            color: CustomerPalette.dim
            text: "앱을 고치면 수정 내역이 여기에 보여요."
        }

        Column {
            width: parent.width

            Repeater {
                model: panel.model.revisions

                Column {
                    id: row

                    required property var modelData
                    required property int index

                    objectName: "customer.revision." + row.index
                    width: parent.width
                    spacing: 12
                    topPadding: row.index === 0 ? 0 : 12

                    Rectangle {
                        visible: row.index > 0
                        width: parent.width
                        height: 1
                        color: CustomerPalette.divider
                    }

                    Item {
                        width: parent.width
                        height: Math.max(texts.implicitHeight, openButton.height, chip.implicitHeight)

                        CustomerProjectsStatus {
                            id: chip
                            anchors.verticalCenter: parent.verticalCenter
                            label: row.modelData.statusLabel
                            textColor: row.modelData.statusText
                            fill: row.modelData.statusFill
                            icon: row.modelData.statusIcon
                        }

                        Column {
                            id: texts
                            x: chip.width + 12
                            width: parent.width - x - openButton.width - 12
                            anchors.verticalCenter: parent.verticalCenter

                            CustomerText {
                                objectName: "customer.revision.label." + row.index
                                width: parent.width
                                size: 14
                                weight: 600
                                wrapMode: Text.NoWrap
                                elide: Text.ElideRight
                                text: row.modelData.label
                            }

                            CustomerText {
                                objectName: "customer.revision.day." + row.index
                                width: parent.width
                                size: 12
                                color: CustomerPalette.dim
                                text: row.modelData.day
                            }
                        }

                        CustomerButton {
                            id: openButton
                            objectName: "customer.revision.open." + row.index
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            width: 64
                            height: 32
                            label: "열기"
                            onPressed: panel.model.open(row.modelData.projectId)
                        }
                    }
                }
            }
        }
    }
}
