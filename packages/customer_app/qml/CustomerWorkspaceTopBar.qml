import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.customer_app

// The shell's 48-high bar: the workspace, where the customer is, the command search and the account.
// What shows depends on the bar's own width less its right inset: the badges from 600, the sidebar
// toggle and the breadcrumb from 700, the search field from 1050.
Rectangle {
    id: bar
    objectName: "customer.topbar"

    required property var shell
    readonly property real measured: bar.width - 16
    readonly property bool badges: bar.measured >= 600
    readonly property bool wide: bar.measured >= 700
    readonly property bool searchShown: bar.measured >= 1050
    readonly property bool crumbShown: bar.wide && !(bar.shell.page === "editor" && !bar.shell.browsing)

    height: 48
    color: CustomerPalette.bar

    Rectangle {
        y: parent.height - 1
        width: parent.width
        height: 1
        color: CustomerPalette.divider
    }

    RowLayout {
        x: 0
        width: bar.measured
        height: parent.height
        spacing: 14

        Item {
            Layout.preferredWidth: 70
        }

        VarnelSidebarToggle {
            objectName: "customer.sidebar.toggle"
            visible: bar.wide
            collapsed: bar.shell.sidebarCollapsed
            onPressed: bar.shell.toggleSidebar()
        }

        Rectangle {
            id: workspaceButton
            objectName: "customer.workspace-button"
            // 8 inside either end, 8 between the avatar, the name and the chevron.
            Layout.preferredWidth: Math.min(8 + 22 + 8 + workspaceName.implicitWidth + 8 + 14 + 8, bar.wide ? 240 : 180)
            Layout.preferredHeight: 32
            radius: 8
            color: workspaceArea.containsMouse && workspaceButton.enabled ? CustomerPalette.tint : CustomerPalette.transparent
            enabled: !bar.shell.browsing
            Accessible.role: Accessible.Button
            Accessible.name: bar.shell.workspaceName

            Row {
                id: workspaceRow
                x: 8
                width: workspaceButton.width - 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                Rectangle {
                    objectName: "customer.workspace-button.avatar"
                    width: 22
                    height: 22
                    radius: 6
                    anchors.verticalCenter: parent.verticalCenter
                    color: bar.shell.browsing ? CustomerPalette.line : CustomerPalette.brand

                    CustomerWorkspaceIcon {
                        anchors.centerIn: parent
                        name: "brand"
                        size: 18
                        iconWidth: 14.004
                        iconHeight: 8.389
                    }
                }
                CustomerText {
                    id: workspaceName
                    objectName: "customer.workspace-button.name"
                    width: Math.max(0, Math.min(implicitWidth, workspaceButton.width - 68))
                    anchors.verticalCenter: parent.verticalCenter
                    size: 14
                    weight: Font.DemiBold
                    text: bar.shell.workspaceName
                    wrapMode: Text.NoWrap
                    lineHeight: 1
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                CustomerWorkspaceIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevron"
                    size: 14
                }
            }
            MouseArea {
                id: workspaceArea
                anchors.fill: parent
                hoverEnabled: true
                enabled: workspaceButton.enabled
                onClicked: bar.shell.navigate("apps")
            }
        }

        CustomerText {
            objectName: "customer.breadcrumb.separator"
            visible: bar.crumbShown
            text: "/"
            color: CustomerPalette.dim
            wrapMode: Text.NoWrap
            lineHeight: 1
        }

        Item {
            objectName: "customer.breadcrumb"
            visible: bar.crumbShown
            Layout.preferredWidth: crumbText.implicitWidth
            Layout.preferredHeight: crumbText.implicitHeight
            Layout.minimumWidth: 0
            Layout.fillWidth: false
            clip: true

            CustomerText {
                id: crumbText
                objectName: "customer.breadcrumb.text"
                text: bar.shell.breadcrumb
                weight: Font.DemiBold
                lineHeight: 1.4
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                visible: !bar.shell.breadcrumbGoesBack
            }
            Kit.Tooltip {
                visible: bar.shell.breadcrumbGoesBack
                message: "공유 · 출시로 돌아가기"

                CustomerText {
                    objectName: "customer.publishing.back"
                    text: bar.shell.breadcrumb
                    weight: Font.DemiBold
                    lineHeight: 1.4
                    wrapMode: Text.NoWrap
                    Accessible.role: Accessible.Button
                    Accessible.name: bar.shell.breadcrumb

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: bar.shell.goBackFromPublishing()
                    }
                }
            }
        }

        Item {
            objectName: "customer.topbar.gap.start"
            Layout.fillWidth: true
        }

        Rectangle {
            id: searchField
            objectName: "customer.search"
            visible: bar.searchShown
            Layout.preferredWidth: 380
            Layout.preferredHeight: 32
            radius: 8
            color: CustomerPalette.windowBackground
            border.color: CustomerPalette.divider
            Accessible.role: Accessible.Button
            Accessible.name: bar.shell.searchPlaceholder

            CustomerWorkspaceIcon {
                id: searchIcon
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                name: "search"
                size: 16
            }
            CustomerText {
                objectName: "customer.search.placeholder"
                x: searchIcon.x + searchIcon.width + 8
                width: keyCap.x - x - 8
                anchors.verticalCenter: parent.verticalCenter
                size: 13
                color: CustomerPalette.dim
                text: bar.shell.searchPlaceholder
                wrapMode: Text.NoWrap
                lineHeight: 1
                elide: Text.ElideRight
            }
            CustomerText {
                id: keyCap
                objectName: "customer.search.shortcut"
                x: parent.width - 10 - width
                anchors.verticalCenter: parent.verticalCenter
                size: 11
                weight: Font.Medium
                color: CustomerPalette.label
                text: "Ctrl+K"
                wrapMode: Text.NoWrap
                lineHeight: 1
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: bar.shell.search()
            }
        }

        Item {
            objectName: "customer.topbar.gap.end"
            visible: bar.searchShown
            Layout.fillWidth: true
        }

        Kit.Badge {
            objectName: "customer.browse.badge"
            visible: bar.shell.browsing && bar.badges
            label: "둘러보기"
            tone: Kit.BadgeStyle.Neutral
            icon: Component {
                CustomerWorkspaceIcon {
                    name: "browse-guest-dot"
                    size: 6
                }
            }
        }

        Rectangle {
            objectName: "customer.browse.avatar"
            visible: bar.shell.browsing
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            radius: 16
            color: CustomerPalette.line
            Accessible.ignored: true

            CustomerText {
                anchors.centerIn: parent
                size: 13
                weight: Font.DemiBold
                text: "?"
                wrapMode: Text.NoWrap
                lineHeight: 1
            }
        }

        Kit.Badge {
            objectName: "customer.role"
            visible: !bar.shell.browsing && bar.shell.admin && bar.badges
            Layout.preferredHeight: 24
            label: "Admin"
            tone: Kit.BadgeStyle.Warning
        }

        Kit.Popover {
            objectName: "customer.account.popover"
            visible: !bar.shell.browsing
            placement: "bottomEnd"
            trigger: Kit.PopoverHost.Manual
            controller: bar.shell.accountMenu
            content: Component {
                CustomerAccountMenu {
                    shell: bar.shell
                }
            }

            Rectangle {
                objectName: "customer.account"
                implicitWidth: 32
                implicitHeight: 32
                width: 32
                height: 32
                radius: 16
                color: CustomerPalette.brand
                Accessible.role: Accessible.Button
                Accessible.name: "계정 메뉴"

                CustomerText {
                    objectName: "customer.account.letter"
                    anchors.centerIn: parent
                    size: 13
                    weight: Font.Medium
                    text: bar.shell.avatarLetter
                    wrapMode: Text.NoWrap
                    lineHeight: 1
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: bar.shell.accountMenu.show()
                }
            }
        }
    }
}
