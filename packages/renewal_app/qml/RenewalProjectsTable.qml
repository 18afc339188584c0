import QtQuick
import varnel.vexa_kit as Kit
import varnel.renewal_app

// The apps page's list of projects in a panel that takes only the height it needs: a header and
// one row per visible project, the rows scrolling when the table is given less. Columns come and go
// with the width (narrow below 420, wide from 1000); every action goes back through the model.
Item {
    id: root

    required property RenewalProjectsTableModel model

    readonly property real headerHeight: header.implicitHeight + 20
    readonly property real rowsHeight: root.model.rows.length > 0 ? rows.implicitHeight : empty.implicitHeight

    objectName: "renewal.projects.table"
    implicitWidth: 640
    implicitHeight: 16 + root.headerHeight + root.rowsHeight

    Binding {
        target: root.model
        property: "width"
        value: root.width
    }

    RenewalPanel {
        objectName: "renewal.projects.panel"
        width: root.width
        leftPadding: 24
        topPadding: 10
        rightPadding: 24
        bottomPadding: 6

        Column {
            width: root.width - 48
            height: root.headerHeight + list.height

            Item {
                width: parent.width
                height: root.headerHeight

                Row {
                    id: header
                    objectName: "renewal.projects.header"
                    y: 10
                    spacing: 12

                    RenewalText {
                        width: root.model.nameWidth
                        text: "이름"
                        size: 12
                        color: RenewalLook.muted
                    }
                    RenewalText {
                        visible: !root.model.narrow
                        width: 96
                        text: "상태"
                        size: 12
                        color: RenewalLook.muted
                    }
                    RenewalText {
                        visible: root.model.wide
                        width: 96
                        text: "출처"
                        size: 12
                        color: RenewalLook.muted
                    }
                    RenewalText {
                        visible: root.model.wide
                        width: 120
                        text: "최근 열람"
                        size: 12
                        color: RenewalLook.muted
                    }
                    RenewalText {
                        visible: !root.model.narrow
                        width: root.model.locationWidth
                        text: "위치"
                        size: 12
                        color: RenewalLook.muted
                    }
                    Item {
                        width: root.model.trailingWidth
                        height: 1
                    }
                }
            }

            Flickable {
                id: list
                objectName: "renewal.projects.rows"
                width: parent.width
                height: Math.max(0, Math.min(root.rowsHeight, root.height - 16 - root.headerHeight))
                contentHeight: root.rowsHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds

                RenewalText {
                    id: empty
                    objectName: "renewal.projects.empty"
                    visible: root.model.rows.length === 0
                    width: list.width
                    padding: 40
                    horizontalAlignment: Text.AlignHCenter
                    maxLines: null
                    text: root.model.emptyText
                    color: RenewalLook.subtle
                }

                Column {
                    id: rows
                    width: list.width

                    Repeater {
                        model: root.model.rows

                        delegate: Rectangle {
                            id: row
                            required property var modelData
                            objectName: "renewal.project." + row.modelData.path
                            width: rows.width
                            height: Math.max(72, cells.implicitHeight + 20)
                            color: row.modelData.selected ? root.model.selectedFill : RenewalLook.transparent
                            Accessible.role: Accessible.Row
                            Accessible.name: row.modelData.name
                            Accessible.selected: row.modelData.selected

                            Rectangle {
                                width: row.width
                                height: 1
                                color: RenewalLook.border
                            }

                            Row {
                                id: cells
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 12

                                Kit.Button {
                                    objectName: "renewal.project.open." + row.modelData.path
                                    width: root.model.nameWidth
                                    variant: Kit.ButtonStyle.Ghost
                                    alignment: Qt.AlignLeft
                                    interactive: row.modelData.available
                                    onPressed: root.model.open(row.modelData.path)
                                    Component.onCompleted: root.model.styleNameButton(buttonStyle)
                                    child: Component {
                                        Row {
                                            spacing: 12

                                            RenewalProjectIcon {
                                                anchors.verticalCenter: parent.verticalCenter
                                                root: row.modelData.path
                                                radius: 7
                                                fallback: Component {
                                                    RenewalAsset {
                                                        name: "logo"
                                                        size: 18
                                                    }
                                                }
                                            }
                                            Column {
                                                anchors.verticalCenter: parent.verticalCenter
                                                spacing: 2

                                                RenewalText {
                                                    width: Math.max(0, root.model.nameWidth - 36)
                                                    text: row.modelData.name
                                                    size: 15
                                                    weight: Font.DemiBold
                                                }
                                                RenewalText {
                                                    width: Math.max(0, root.model.nameWidth - 36)
                                                    text: row.modelData.folder
                                                    size: 12
                                                    color: RenewalLook.muted
                                                }
                                            }
                                        }
                                    }
                                }
                                Item {
                                    visible: !root.model.narrow
                                    width: 96
                                    height: status.height
                                    anchors.verticalCenter: parent.verticalCenter

                                    RenewalTag {
                                        id: status
                                        objectName: "renewal.project.status." + row.modelData.path
                                        text: row.modelData.status
                                        color: row.modelData.statusColor
                                    }
                                }
                                RenewalText {
                                    visible: root.model.wide
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 96
                                    text: row.modelData.origin
                                    size: 12
                                    color: RenewalLook.subtle
                                }
                                RenewalText {
                                    visible: root.model.wide
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 120
                                    text: row.modelData.lastOpened
                                    size: 12
                                    color: RenewalLook.subtle
                                }
                                Kit.Tooltip {
                                    visible: !root.model.narrow
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: root.model.locationWidth
                                    height: location.implicitHeight
                                    message: row.modelData.path
                                    position: "top"

                                    RenewalText {
                                        id: location
                                        objectName: "renewal.project.location." + row.modelData.path
                                        width: root.model.locationWidth
                                        text: row.modelData.path
                                        size: 12
                                        color: RenewalLook.subtle
                                    }
                                }
                                Row {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: root.model.trailingWidth
                                    layoutDirection: Qt.RightToLeft
                                    spacing: 4

                                    RenewalProjectRowMenu {
                                        anchors.verticalCenter: parent.verticalCenter
                                        table: root.model
                                        path: row.modelData.path
                                        withLaunch: root.model.narrow
                                    }
                                    Loader {
                                        active: !root.model.narrow
                                        anchors.verticalCenter: parent.verticalCenter
                                        sourceComponent: RenewalButton {
                                            objectName: "renewal.launch." + row.modelData.path
                                            label: "새 워크트리"
                                            height: 32
                                            onPressed: root.model.launch(row.modelData.path)
                                        }
                                        onLoaded: item.pressable = Qt.binding(() => row.modelData.available)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
