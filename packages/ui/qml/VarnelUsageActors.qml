import QtQuick
import varnel.ui

// The per-person and per-agent list: each actor's count, models and share of the month's total.
VarnelUsagePanel {
    id: root

    property var actors: []
    property var total: 0
    property var otherRequests: 0

    Item {
        width: root.innerWidth
        height: root.innerHeight

        Text {
            id: title
            objectName: "varnel.usage.actors.title"
            text: "사람 · 에이전트별"
            font: root.look.value.panelTitle.font
            color: root.look.value.panelTitle.color
            lineHeightMode: Text.FixedHeight
            lineHeight: root.look.value.panelTitle.lineHeight
        }

        Flickable {
            objectName: "varnel.usage.actors.list"
            y: title.height
            width: parent.width
            height: Math.max(0, parent.height - y)
            clip: true
            contentHeight: rows.height
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: rows
                width: parent.width

                Text {
                    objectName: "varnel.usage.actors.empty"
                    visible: root.actors.length === 0
                    topPadding: 20
                    text: "이 기간의 사용자가 없습니다"
                    font: root.look.value.empty.font
                    color: root.look.value.empty.color
                }

                Repeater {
                    model: root.actors

                    Item {
                        id: row
                        required property var modelData
                        required property int index
                        objectName: "varnel.usage.actor." + index
                        width: rows.width
                        height: block.height + 24

                        Rectangle {
                            width: parent.width
                            height: 1
                            color: root.look.value.rule
                        }

                        Column {
                            id: block
                            y: 12
                            width: parent.width
                            spacing: 6

                            Item {
                                width: block.width
                                height: Math.max(nameText.height, countText.height)

                                Text {
                                    id: nameText
                                    objectName: "varnel.usage.actor." + row.index + ".name"
                                    width: parent.width - countText.width - 8
                                    text: row.modelData.name
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font: root.look.value.actorName.font
                                    color: root.look.value.actorName.color
                                }

                                Text {
                                    id: countText
                                    objectName: "varnel.usage.actor." + row.index + ".count"
                                    anchors.right: parent.right
                                    text: root.look.number(row.modelData.requests) + "회"
                                    font: root.look.value.actorCount.font
                                    color: root.look.value.actorCount.color
                                }
                            }

                            Text {
                                objectName: "varnel.usage.actor." + row.index + ".detail"
                                width: block.width
                                text: row.modelData.detail
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font: root.look.value.actorDetail.font
                                color: root.look.value.actorDetail.color
                            }

                            VarnelUsageShareBar {
                                objectName: "varnel.usage.share." + row.index
                                look: root.look
                                width: block.width
                                fraction: root.look.shareFraction(row.modelData.requests, root.total)
                                label: "월 전체 요청 중 비율"
                                value: root.look.sharePercent(row.modelData.requests, root.total)
                            }
                        }
                    }
                }

                Text {
                    objectName: "varnel.usage.other"
                    visible: root.otherRequests > 0
                    topPadding: 12
                    text: root.look.otherRequests(root.otherRequests)
                    font: root.look.value.other.font
                    color: root.look.value.other.color
                }
            }
        }
    }
}
