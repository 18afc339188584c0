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

        VarnelUsageText {
            id: title
            objectName: "varnel.usage.actors.title"
            text: "사람 · 에이전트별"
            textStyle: root.look.value.panelTitle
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

                VarnelUsageText {
                    objectName: "varnel.usage.actors.empty"
                    visible: root.actors.length === 0
                    topPadding: 20
                    text: "이 기간의 사용자가 없습니다"
                    textStyle: root.look.value.empty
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

                                VarnelUsageText {
                                    id: nameText
                                    objectName: "varnel.usage.actor." + row.index + ".name"
                                    width: parent.width - countText.width - 8
                                    text: row.modelData.name
                                                elide: Text.ElideRight
                                    textStyle: root.look.value.actorName
                                }

                                VarnelUsageText {
                                    id: countText
                                    objectName: "varnel.usage.actor." + row.index + ".count"
                                    anchors.right: parent.right
                                    text: root.look.number(row.modelData.requests) + "회"
                                    textStyle: root.look.value.actorCount
                                }
                            }

                            VarnelUsageText {
                                objectName: "varnel.usage.actor." + row.index + ".detail"
                                width: block.width
                                text: row.modelData.detail
                                        elide: Text.ElideRight
                                maximumLineCount: 1
                                textStyle: root.look.value.actorDetail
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

                VarnelUsageText {
                    objectName: "varnel.usage.other"
                    visible: root.otherRequests > 0
                    topPadding: 12
                    text: root.look.otherRequests(root.otherRequests)
                    textStyle: root.look.value.other
                }
            }
        }
    }
}
