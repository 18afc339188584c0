import QtQuick
import varnel.vexa_kit as Kit
import varnel.renewal_app

// The main window: the command dialog, the title bar and the body (sidebar, main column, task
// panel) on the frame's background. The shell item decides; this file lays out its slots. The root
// is a plain item so the module's own views below load like any other.
Item {
    id: root

    readonly property alias shell: shell
    // Wide from 1100: the task panel takes its own column instead of floating.
    readonly property bool wide: root.width >= 1100

    RenewalShell {
        id: shell
        anchors.fill: parent

        menuSlot: titlebar.menuSlot
        badgeSlot: titlebar.badgeSlot
        noticeSlot: noticeArea
        usageCardSlot: sidebar.usageCardSlot
        resourceSlot: resourceArea
        workbenchSlot: workbenchArea
        pageSlot: builtPageArea
        knowledgeSlot: knowledgeArea
        agentTeamSlot: agentTeamArea
        taskSlot: taskArea

        Rectangle {
            anchors.fill: parent
            color: shell.look.background
        }

        Shortcut {
            sequences: ["Ctrl+K"]
            enabled: shell.localAllowed
            autoRepeat: true
            context: Qt.WindowShortcut
            onActivated: shell.openSearch()
        }
        Shortcut {
            sequences: ["Ctrl+,"]
            enabled: shell.localAllowed
            autoRepeat: true
            context: Qt.WindowShortcut
            onActivated: shell.accountSettings()
        }
        Shortcut {
            sequences: ["Ctrl+E"]
            enabled: shell.localAllowed
            autoRepeat: true
            context: Qt.WindowShortcut
            onActivated: shell.openAccountMenu()
        }

        FocusScope {
            id: frame
            objectName: "renewal.frame"
            anchors.fill: parent
            focus: true

            RenewalTitlebar {
                id: titlebar
                x: 0
                y: 0
                width: frame.width
                shell: root.shell
                enabled: shell.localAllowed
            }

            Item {
                id: body
                objectName: "renewal.body"
                y: titlebar.height
                width: frame.width
                height: frame.height - titlebar.height

                RenewalSidebar {
                    id: sidebar
                    shell: root.shell
                    visible: shell.sidebarShown
                    width: shell.sidebarShown ? (shell.sidebarCollapsed ? 64 : 232) : 0
                    height: body.height
                    enabled: shell.localAllowed
                }

                Item {
                    id: mainColumn
                    objectName: "renewal.main"
                    x: sidebar.width
                    width: body.width - sidebar.width - (root.wide && shell.tasksOpen ? rightPanel.width : 0)
                    height: body.height

                    Item {
                        id: noticeArea
                        objectName: "renewal.notice"
                        x: 36
                        y: shell.noticeHeight > 0 ? 30 : 0
                        width: mainColumn.width - 72
                        height: shell.noticeHeight
                    }

                    Item {
                        id: content
                        objectName: "renewal.content"
                        y: shell.noticeHeight > 0 ? noticeArea.y + noticeArea.height : 0
                        width: mainColumn.width
                        height: mainColumn.height - y
                        enabled: shell.localAllowed

                        Item {
                            id: workbenchArea
                            objectName: "renewal.slot.workbench"
                            anchors.fill: parent
                            visible: shell.shownSlot === 0
                        }
                        Item {
                            id: pageArea
                            objectName: "renewal.slot.page"
                            anchors.fill: parent
                            visible: shell.shownSlot === 1

                            Item {
                                id: builtPageArea
                                anchors.fill: parent
                                visible: shell.builtPage
                            }
                            Loader {
                                anchors.fill: parent
                                active: !shell.builtPage
                                sourceComponent: {
                                    switch (shell.destination) {
                                    case "home": return dashboard
                                    case "apps": return apps
                                    case "board": return board
                                    case "usage": return shell.serviceUnavailable ? unavailable : null
                                    default: return null
                                    }
                                }
                            }
                        }
                        Item {
                            id: knowledgeArea
                            objectName: "renewal.slot.knowledge"
                            anchors.fill: parent
                            visible: shell.shownSlot === 2
                        }
                        Item {
                            id: agentTeamArea
                            objectName: "renewal.slot.agentTeam"
                            anchors.fill: parent
                            visible: shell.shownSlot === 3
                        }
                        Item {
                            id: taskArea
                            objectName: "renewal.slot.task"
                            anchors.fill: parent
                            visible: shell.shownSlot === 4
                        }
                    }
                }

                // Its own column when wide; over the body's right edge otherwise.
                Rectangle {
                    id: rightPanel
                    objectName: "renewal.rightPanel"
                    visible: shell.tasksOpen
                    enabled: shell.localAllowed
                    width: root.wide ? 320 : Math.min(body.width, 320)
                    height: body.height
                    x: body.width - width
                    z: 2
                    color: shell.look.background

                    RenewalTaskPanel {
                        id: taskPanel
                        width: rightPanel.width
                        height: rightPanel.height - resourceBar.height
                        model: root.shell.taskPanel
                        closeAction: () => root.shell.toggleTasks()
                        newTaskAction: () => root.shell.newSession()
                        openBoardAction: () => root.shell.go("board")
                        openWorktreeAction: path => root.shell.openWorktree(path)
                        agentSettingsAction: () => root.shell.agentSettings()
                    }
                    Rectangle {
                        id: resourceBar
                        objectName: "renewal.resourceBar"
                        y: rightPanel.height - height
                        width: rightPanel.width
                        height: 32
                        color: shell.look.bar

                        Rectangle {
                            width: parent.width
                            height: 1
                            color: shell.look.border
                        }
                        Item {
                            id: resourceArea
                            objectName: "renewal.resourceManager"
                            x: parent.width - 12 - width
                            width: childrenRect.width
                            height: parent.height
                        }
                    }
                }
            }
        }

        RenewalCommandDialog {
            anchors.fill: parent
            model: root.shell.commandResults
            z: 10
        }

        Component {
            id: dashboard
            RenewalDashboard {
                shell: root.shell
            }
        }
        Component {
            id: apps
            RenewalAppsPage {
                shell: root.shell
            }
        }
        Component {
            id: board
            RenewalBoardPage {
                shell: root.shell
            }
        }
        Component {
            id: unavailable
            RenewalServiceUnavailable {
                shell: root.shell
            }
        }
    }
}
