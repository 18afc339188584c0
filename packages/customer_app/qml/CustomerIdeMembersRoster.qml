import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.customer_app

// The members tab: the roster and the inspector of the inspected member, side by side when
// the page is wide enough.
Item {
    id: root

    required property QtObject model
    property bool wide: false
    readonly property var inspector: root.model.inspector
    readonly property bool inspected: root.inspector.userId !== undefined
    readonly property real tableWidth: root.wide && root.inspected ? root.width - 360 - 16 : root.width

    implicitHeight: root.wide || !root.inspected ? Math.max(rosterPanel.height, inspectorPanel.height)
                                                  : rosterPanel.height + 16 + inspectorPanel.height

    // The roster may hold a thousand members: only the rows in view are made.
    VarnelPanel {
        id: rosterPanel
        width: root.tableWidth
        height: 480
        radius: 16
        color: CustomerPalette.card
        outlined: false

        Flickable {
            id: rosterScroll
            objectName: "ide.members.roster.scroll"
            width: rosterPanel.width
            height: rosterPanel.height
            contentWidth: Math.max(width, 640)
            contentHeight: height
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.HorizontalFlick
            clip: true

            Item {
                id: columns
                readonly property real nameWidth: rosterScroll.contentWidth - 120 - 120 - 72 - 32
                width: rosterScroll.contentWidth
                height: rosterScroll.height

                Row {
                    id: headerRow
                    x: 16
                    height: 40
                    Repeater {
                        model: [{ "text": "이름", "width": columns.nameWidth }, { "text": "역할", "width": 120 },
                                { "text": "마지막 접속", "width": 120 }, { "text": "사용", "width": 72 }]
                        delegate: CustomerText {
                            required property var modelData
                            width: modelData.width
                            anchors.verticalCenter: parent.verticalCenter
                            size: 13
                            color: CustomerPalette.dim
                            text: modelData.text
                        }
                    }
                }

                ListView {
                    id: table
                    objectName: "ide.members.roster"
                    y: headerRow.height
                    width: columns.width
                    height: columns.height - headerRow.height
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: root.model.memberRows
                    delegate: Item {
                        id: memberRow
                        required property var modelData
                        width: table.width
                        height: Math.max(64, nameColumn.implicitHeight + 24)

                        Rectangle {
                            anchors.fill: parent
                            color: memberRow.modelData.selected ? CustomerPalette.tint : CustomerPalette.card
                        }
                        Rectangle {
                            anchors.top: parent.top
                            width: parent.width
                            height: 1
                            color: CustomerPalette.line
                        }

                        Row {
                            x: 16
                            anchors.verticalCenter: parent.verticalCenter
                            Item {
                                objectName: "ide.members.select." + memberRow.modelData.userId
                                width: columns.nameWidth
                                height: nameColumn.implicitHeight
                                Row {
                                    id: nameColumn
                                    spacing: 10
                                    Kit.Avatar { size: Kit.AvatarStyle.Sm; name: memberRow.modelData.avatar }
                                    Column {
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: columns.nameWidth - 52
                                        CustomerText { width: parent.width; text: memberRow.modelData.name; elide: Text.ElideRight; maximumLineCount: 1 }
                                        CustomerText { width: parent.width; size: 12; color: CustomerPalette.dim; text: memberRow.modelData.email; elide: Text.ElideRight; maximumLineCount: 1 }
                                    }
                                }
                                MouseArea { anchors.fill: parent; onClicked: root.model.select(memberRow.modelData.userId) }
                            }
                            Item {
                                width: 120
                                height: roleSelect.height
                                Kit.Select {
                                    id: roleSelect
                                    objectName: memberRow.modelData.roleKey
                                    width: 110
                                    options: [{ "value": "admin", "label": "Admin" }, { "value": "customer", "label": "고객" }]
                                    value: memberRow.modelData.role
                                    enabled: memberRow.modelData.changeable
                                    onChanged: (value) => root.model.chooseRole(memberRow.modelData.userId, value)
                                }
                            }
                            CustomerText {
                                width: 120
                                anchors.verticalCenter: parent.verticalCenter
                                text: memberRow.modelData.lastSeen
                                MouseArea { anchors.fill: parent; onClicked: root.model.select(memberRow.modelData.userId) }
                            }
                            Kit.Toggle {
                                objectName: "ide.members.enabled." + memberRow.modelData.userId
                                anchors.verticalCenter: parent.verticalCenter
                                value: memberRow.modelData.on
                                interactive: memberRow.modelData.changeable
                                onChanged: (value) => root.model.switchMember(memberRow.modelData.userId, value)
                            }
                        }
                    }
                }
            }
        }
    }

    VarnelPanel {
        id: inspectorPanel
        objectName: root.inspected ? "ide.members.inspector." + root.inspector.userId : ""
        visible: root.inspected
        x: root.wide ? root.tableWidth + 16 : 0
        y: root.wide ? 0 : rosterPanel.height + 16
        width: root.wide ? 360 : root.width
        height: inspectorColumn.implicitHeight + 40
        padding: 20
        radius: 16
        color: CustomerPalette.card
        outlined: false

        Column {
            id: inspectorColumn
            width: inspectorPanel.width - 40
            spacing: 12
            Row {
                spacing: 12
                Kit.Avatar { size: Kit.AvatarStyle.Md; name: root.inspected ? root.inspector.avatar : "" }
                Column {
                    CustomerText { weight: Font.DemiBold; text: root.inspected ? root.inspector.title : "" }
                    CustomerText {
                        objectName: "ide.members.inspector.count"
                        size: 12
                        color: CustomerPalette.dim
                        text: root.inspected ? root.inspector.count : ""
                    }
                }
            }
            VarnelPanel {
                width: parent.width
                padding: 12
                radius: 12
                color: CustomerPalette.tint
                outlined: false
                CustomerText { text: "권한은 역할마다 정해져 있어요" }
            }
            Repeater {
                model: root.inspected ? root.inspector.permissions : []
                delegate: Item {
                    required property var modelData
                    width: inspectorColumn.width
                    height: Math.max(permissionLabel.implicitHeight, permissionSwitch.implicitHeight)
                    Accessible.name: modelData.accessible
                    CustomerText { id: permissionLabel; anchors.verticalCenter: parent.verticalCenter; text: parent.modelData.label }
                    Kit.Toggle {
                        id: permissionSwitch
                        anchors.right: parent.right
                        value: parent.modelData.on
                        interactive: false
                    }
                }
            }
        }
    }
}
