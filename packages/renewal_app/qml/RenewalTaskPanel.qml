import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.renewal_app

// The right-hand task panel: every session of the workspace grouped by project under three filters,
// each row in its session's menu. The callbacks are the window's: `closeAction` folds the panel,
// `newTaskAction` and `openBoardAction` change the destination.
Rectangle {
    id: panel

    required property RenewalTaskPanelModel model
    property var closeAction: null
    property var newTaskAction: null
    property var openBoardAction: null
    property var openWorktreeAction: null
    property var agentSettingsAction: null

    objectName: "renewal.tasks.panel"
    color: RenewalLook.sidePanel

    Rectangle {
        width: 1
        height: panel.height
        color: RenewalLook.border
    }

    Column {
        id: top
        x: 1
        width: panel.width - 1

        Item {
            width: top.width
            height: header.implicitHeight + 18

            Row {
                id: header
                x: 16
                y: 10
                width: parent.width - 24
                spacing: 8

                RenewalText {
                    width: header.width - count.width - addButton.width - closeButton.width - 3 * header.spacing
                    text: "작업 현황"
                    weight: Font.DemiBold
                    anchors.verticalCenter: parent.verticalCenter
                }
                RenewalText {
                    id: count
                    objectName: "renewal.tasks.count"
                    text: panel.model.totalCount
                    size: 12
                    color: RenewalLook.muted
                    anchors.verticalCenter: parent.verticalCenter
                }
                Kit.Tooltip {
                    id: addButton
                    width: 32
                    height: 32
                    message: "새 에이전트 작업"
                    position: "top"

                    Kit.Button {
                        objectName: "renewal.tasks.add"
                        variant: Kit.ButtonStyle.Ghost
                        shape: Kit.ButtonStyle.Square
                        size: Kit.ButtonStyle.Sm
                        leading: Component { Kit.Icon { name: "lucide:plus"; size: 16 } }
                        onPressed: if (panel.newTaskAction) panel.newTaskAction()
                    }
                }
                Kit.Tooltip {
                    id: closeButton
                    width: 32
                    height: 32
                    message: "작업 패널 접기"
                    position: "top"

                    Kit.Button {
                        objectName: "renewal.tasks.close"
                        variant: Kit.ButtonStyle.Ghost
                        shape: Kit.ButtonStyle.Square
                        size: Kit.ButtonStyle.Sm
                        leading: Component { Kit.Icon { name: "lucide:panel-right"; size: 16 } }
                        onPressed: if (panel.closeAction) panel.closeAction()
                    }
                }
            }
        }

        Item {
            width: top.width
            height: filters.implicitHeight + 12

            Row {
                id: filters
                x: 12
                spacing: 4

                Repeater {
                    model: panel.model.filterLabels

                    Kit.Button {
                        required property int index
                        required property string modelData
                        objectName: "renewal.tasks.filter." + index
                        text: modelData
                        variant: panel.model.filter === index ? Kit.ButtonStyle.Secondary : Kit.ButtonStyle.Ghost
                        size: Kit.ButtonStyle.Sm
                        shape: Kit.ButtonStyle.Rectangle
                        onPressed: panel.model.filter = index
                    }
                }
            }
        }
    }

    Item {
        id: body
        x: 1
        y: top.height
        width: panel.width - 1
        height: Math.max(0, panel.height - top.height - footer.height)

        RenewalText {
            objectName: "renewal.tasks.empty"
            visible: panel.model.groups.length === 0
            anchors.centerIn: parent
            width: Math.max(0, parent.width - 48)
            horizontalAlignment: Text.AlignHCenter
            maxLines: null
            text: panel.model.emptyText
            size: 13
            color: RenewalLook.muted
        }

        Flickable {
            objectName: "renewal.tasks.list"
            visible: panel.model.groups.length > 0
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            contentHeight: groups.height
            clip: true

            Column {
                id: groups
                width: parent.width

                Repeater {
                    model: panel.model.groups

                    Column {
                        id: group
                        required property var modelData
                        width: groups.width
                        bottomPadding: 12

                        Kit.Tooltip {
                            width: group.width
                            message: group.modelData.path
                            position: "top"

                            Kit.Button {
                                objectName: "renewal.tasks.group." + group.modelData.path
                                width: group.width
                                variant: Kit.ButtonStyle.Ghost
                                size: Kit.ButtonStyle.Md
                                onPressed: panel.model.toggleGroup(group.modelData.path)
                                child: Component {
                                    Row {
                                        spacing: 8
                                        width: group.width - 16

                                        Kit.Icon { name: "lucide:folder"; size: 16; anchors.verticalCenter: parent.verticalCenter }
                                        RenewalText {
                                            width: parent.width - 16 - groupCount.width - 14 - 3 * parent.spacing
                                            text: group.modelData.name
                                            size: 13
                                            weight: Font.DemiBold
                                            anchors.verticalCenter: parent.verticalCenter
                                        }
                                        RenewalText {
                                            id: groupCount
                                            objectName: "renewal.tasks.group.count." + group.modelData.path
                                            text: group.modelData.count
                                            size: 12
                                            color: RenewalLook.muted
                                            anchors.verticalCenter: parent.verticalCenter
                                        }
                                        Kit.Icon {
                                            name: group.modelData.collapsed ? "lucide:chevron-right" : "lucide:chevron-down"
                                            size: 14
                                            anchors.verticalCenter: parent.verticalCenter
                                        }
                                    }
                                }
                            }
                        }
                        Repeater {
                            model: group.modelData.rows

                            RenewalSessionMenu {
                                id: wrapper
                                required property var modelData
                                width: group.width
                                session: wrapper.modelData
                                openAction: () => panel.model.open(wrapper.modelData)
                                openWorktreeAction: panel.openWorktreeAction
                                agentSettingsAction: panel.agentSettingsAction
                                child: Component {
                                    RenewalTaskRow {
                                        session: wrapper.modelData
                                        selected: wrapper.modelData.id === panel.model.selectedId
                                        onTapped: panel.model.open(wrapper.modelData)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Item {
        id: footer
        x: 1
        y: panel.height - footer.height
        width: panel.width - 1
        height: 56

        RenewalButton {
            objectName: "renewal.tasks.board"
            x: 12
            y: 12
            width: footer.width - 24
            height: 32
            quiet: true
            label: "작업 보드 열기"
            onPressed: if (panel.openBoardAction) panel.openBoardAction()
        }
    }
}
