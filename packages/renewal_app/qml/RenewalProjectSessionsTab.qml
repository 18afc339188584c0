import QtQuick
import varnel.renewal_app

// The sessions tab: the count with the way to the board, the new-worktree button and every
// session of the project with its status in its board column's colour and 열기.
RenewalPanel {
    id: root

    required property RenewalProjectDetailModel model

    Column {
        width: root.width - 48
        spacing: 16

        Item {
            width: parent.width
            height: Math.max(count.height, board.height)

            RenewalText {
                id: count
                anchors.verticalCenter: parent.verticalCenter
                text: "세션 " + root.model.sessionCount
                size: 20
                weight: Font.Bold
            }
            RenewalButton {
                id: board
                anchors.right: parent.right
                label: "작업 보드에서 보기"
                quiet: true
                height: 32
                onPressed: root.model.showBoard()
            }
        }
        Loader {
            sourceComponent: RenewalButton {
                objectName: "renewal.project.detail.launch"
                label: "새 워크트리"
                onPressed: root.model.newWorktree()
            }
            onLoaded: item.pressable = Qt.binding(() => !root.model.missing)
        }
        RenewalText {
            visible: root.model.sessionCount === 0
            text: "이 앱에 저장된 세션이 없습니다."
            color: RenewalLook.muted
        }
        Repeater {
            model: root.model.sessions

            delegate: Column {
                id: row
                required property var modelData
                readonly property bool oneLine: root.model.sessionOneLine(row.width)

                objectName: "renewal.project.session." + row.modelData.id
                width: parent ? parent.width : 0
                spacing: 8

                Rectangle {
                    visible: row.modelData.index > 0
                    width: row.width
                    height: 1
                    color: RenewalLook.border
                }
                Item {
                    width: row.width
                    height: row.oneLine ? Math.max(texts.height, open.height) : texts.height + 8 + open.height

                    Column {
                        id: texts
                        width: row.oneLine ? row.width - open.width - 12 : row.width
                        spacing: 4

                        RenewalText {
                            width: parent.width
                            text: row.modelData.title
                            weight: Font.DemiBold
                        }
                        Row {
                            spacing: 8

                            RenewalTag {
                                text: row.modelData.status
                                color: row.modelData.tagColor
                            }
                            Loader {
                                anchors.verticalCenter: parent.verticalCenter
                                active: row.modelData.agentLabel !== null
                                sourceComponent: row.modelData.agentLabel
                            }
                        }
                        RenewalText {
                            visible: row.modelData.detail.length > 0
                            width: parent.width
                            text: row.modelData.detail
                            size: 12
                            color: RenewalLook.muted
                        }
                    }
                    RenewalButton {
                        id: open
                        objectName: "renewal.project.session.open." + row.modelData.id
                        x: row.oneLine ? row.width - open.width : 0
                        y: row.oneLine ? (parent.height - open.height) / 2 : texts.height + 8
                        label: "열기"
                        height: 32
                        onPressed: root.model.openSession(row.modelData.index)
                    }
                }
            }
        }
    }
}
