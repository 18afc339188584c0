import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// The 48-px bar across the top: the sidebar toggle, the workspace menu and where the user is; the
// command search; the status badge, the task-panel toggle and the account menu. The window
// manager draws the window buttons in its own title bar here, so the bar starts 16 from the left.
Rectangle {
    id: bar
    objectName: "renewal.titlebar.component"

    required property var shell
    readonly property alias menuSlot: menuArea
    readonly property alias badgeSlot: badgeArea
    // The row's width inside the padding.
    readonly property real available: bar.width - 32

    height: 48
    color: shell.look.bar

    Item {
        objectName: "renewal.titlebar"
        anchors.fill: parent

        Rectangle {
            y: parent.height - 1
            width: parent.width
            height: 1
            color: bar.shell.look.barBorder
        }

        Row {
            id: leftGroup
            x: 16
            height: parent.height
            spacing: 14

            VarnelSidebarToggle {
                objectName: "renewal.sidebar.toggle"
                anchors.verticalCenter: parent.verticalCenter
                collapsed: bar.shell.toggleCollapsed
                onPressed: bar.shell.toggleSidebar()
            }
            Item {
                id: menuArea
                objectName: "renewal.workspaceMenu"
                height: parent.height
                width: childrenRect.width
            }
            Text {
                objectName: "renewal.path.separator"
                anchors.verticalCenter: parent.verticalCenter
                visible: bar.shell.breadcrumb.length > 0 && bar.available >= 750
                text: "/"
                color: bar.shell.look.faint
                font.weight: Font.Normal
                font.pixelSize: 14
            }
            Text {
                objectName: "renewal.breadcrumb"
                anchors.verticalCenter: parent.verticalCenter
                visible: bar.shell.breadcrumb.length > 0 && bar.available >= 750
                text: bar.shell.breadcrumb
                textFormat: Text.PlainText
                width: Math.min(implicitWidth, 260)
                elide: Text.ElideRight
                color: bar.shell.look.text
                font.weight: Font.DemiBold
                font.pixelSize: 14
            }
        }

        Rectangle {
            id: searchFrame
            objectName: "renewal.command-search.frame"
            width: bar.available >= 900 ? 380 : (bar.available >= 750 ? 280 : 180)
            height: 32
            x: (bar.width - width) / 2
            anchors.verticalCenter: parent.verticalCenter
            radius: 8
            color: bar.shell.look.background
            border.color: bar.shell.look.border

            Item {
                objectName: "renewal.search"
                anchors.fill: parent
                Accessible.role: Accessible.Button
                Accessible.name: "명령 검색"

                Kit.Icon {
                    id: searchIcon
                    objectName: "renewal.titlebar.asset.search"
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    name: "lucide:search"
                    size: 16
                }
                Text {
                    x: searchIcon.x + searchIcon.width + 8
                    width: keyCap.x - x - 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: "앱, 세션, 파일 검색 · 명령 실행"
                    elide: Text.ElideRight
                    color: bar.shell.look.faint
                    font.pixelSize: 13
                    font.letterSpacing: -0.13
                    lineHeight: 1.5
                }
                Text {
                    id: keyCap
                    objectName: "renewal.search.shortcut"
                    x: parent.width - 8 - width
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Ctrl+K"
                    color: bar.shell.look.muted
                    font.pixelSize: 11
                    font.weight: Font.Medium
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: bar.shell.openSearch()
                }
            }
        }

        Row {
            id: rightGroup
            x: bar.width - 16 - width
            height: parent.height
            spacing: 14

            Item {
                objectName: "renewal.account.status"
                visible: bar.available >= 750
                anchors.verticalCenter: parent.verticalCenter
                width: bar.shell.hasConnectionBadge ? badgeArea.width : roleBadge.width
                height: 24

                Item {
                    id: badgeArea
                    visible: bar.shell.hasConnectionBadge
                    height: parent.height
                    width: childrenRect.width
                }
                Rectangle {
                    id: roleBadge
                    objectName: "renewal.account.role"
                    visible: !bar.shell.hasConnectionBadge
                    readonly property bool admin: bar.shell.accountRole === "Admin"
                    width: roleRow.width + 16
                    height: parent.height
                    radius: height / 2
                    color: admin ? bar.shell.look.adminFill : bar.shell.look.transparent

                    Row {
                        id: roleRow
                        x: 8
                        spacing: 6
                        anchors.verticalCenter: parent.verticalCenter
                        visible: roleBadge.admin

                        Rectangle {
                            objectName: "renewal.titlebar.asset.role-dot"
                            width: 6
                            height: 6
                            radius: 3
                            anchors.verticalCenter: parent.verticalCenter
                            color: bar.shell.look.adminText
                        }
                        Text {
                            text: "Admin"
                            color: bar.shell.look.adminText
                            font.pixelSize: 12
                            font.weight: Font.Medium
                        }
                    }
                    Kit.Badge {
                        visible: !roleBadge.admin
                        anchors.centerIn: parent
                        label: "로컬"
                        tone: Kit.BadgeStyle.Warning
                        showDot: true
                    }
                }
            }

            Kit.Tooltip {
                objectName: "renewal.tasks.toggle.tooltip"
                visible: bar.shell.tasksToggleShown
                anchors.verticalCenter: parent.verticalCenter
                message: bar.shell.tasksOpen ? "작업 패널 접기" : "작업 현황 보기"

                Kit.Button {
                    objectName: "renewal.tasks.toggle"
                    variant: bar.shell.tasksOpen ? Kit.ButtonStyle.Secondary : Kit.ButtonStyle.Ghost
                    size: Kit.ButtonStyle.Sm
                    shape: Kit.ButtonStyle.Square
                    child: Component {
                        Kit.Icon {
                            name: "lucide:panel-right"
                            size: 18
                        }
                    }
                    onPressed: bar.shell.toggleTasks()
                }
            }

            Kit.Popover {
                anchors.verticalCenter: parent.verticalCenter
                placement: "bottomEnd"
                trigger: Kit.PopoverHost.Manual
                controller: bar.shell.accountMenu
                content: Component {
                    Column {
                        objectName: "renewal.account-menu"
                        width: 282
                        spacing: 2

                        VarnelAccountHeader {
                            width: parent.width
                            name: bar.shell.accountName
                            detail: bar.shell.accountEmail
                            lineHeight: 1.45
                        }
                        VarnelAccountMenuItem {
                            objectName: "renewal.account-menu.settings"
                            width: parent.width
                            label: "계정 설정"
                            onPressed: bar.shell.menuAccountSettings()
                        }
                        VarnelAccountMenuItem {
                            objectName: "renewal.account-menu.members"
                            width: parent.width
                            label: "멤버 · 권한"
                            onPressed: bar.shell.menuMembers()
                        }
                        VarnelAccountMenuItem {
                            objectName: "renewal.account-menu.shortcuts"
                            width: parent.width
                            label: "단축키"
                            onPressed: bar.shell.menuShortcuts()
                        }
                        VarnelAccountMenuItem {
                            objectName: "renewal.account-menu.signOut"
                            width: parent.width
                            label: "로그아웃"
                            destructive: true
                            onPressed: bar.shell.menuSignOut()
                        }
                    }
                }

                Kit.Tooltip {
                    message: "계정 및 설정"

                    Rectangle {
                        objectName: "renewal.account"
                        width: 32
                        height: 32
                        radius: 16
                        color: bar.shell.look.avatarFill
                        Accessible.role: Accessible.Button
                        Accessible.name: "계정 및 설정"

                        Text {
                            anchors.centerIn: parent
                            text: bar.shell.avatarText
                            textFormat: Text.PlainText
                            color: bar.shell.look.avatarText
                            font.pixelSize: 13
                            font.weight: Font.Medium
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: bar.shell.openAccountMenu()
                        }
                    }
                }
            }
        }
    }
}
