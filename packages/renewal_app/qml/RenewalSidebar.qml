import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// The window's left column on every destination but the workbench: the destinations, the settings
// entry, the way back to the workspace and, at the bottom, the usage card or the project card.
Rectangle {
    id: sidebar
    objectName: "renewal.sidebar.render"

    required property var shell
    readonly property alias usageCardSlot: usageArea
    readonly property bool collapsed: shell.sidebarCollapsed
    readonly property real side: collapsed ? 10 : 12

    color: shell.look.bar
    clip: true

    Rectangle {
        x: sidebar.width - 1
        width: 1
        height: sidebar.height
        color: sidebar.shell.look.border
    }

    Flickable {
        id: entries
        x: sidebar.side
        y: 16
        width: sidebar.width - 2 * sidebar.side
        height: sidebar.height - 32 - bottom.height
        contentHeight: entryColumn.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: entryColumn
            width: entries.width

            Repeater {
                model: sidebar.shell.sidebarEntries

                Column {
                    id: entry
                    required property var modelData
                    width: entryColumn.width
                    spacing: 0

                    VarnelNavigationSection {
                        visible: entry.modelData.heading.length > 0
                        width: parent.width
                        title: entry.modelData.heading
                        collapsed: sidebar.collapsed
                    }
                    VarnelNavigationItem {
                        objectName: "renewal.nav." + entry.modelData.value
                        width: parent.width
                        label: entry.modelData.label
                        selected: entry.modelData.selected
                        collapsed: sidebar.collapsed
                        icon: Component {
                            VarnelNavigationIcon {
                                glyph: entry.modelData.glyph
                            }
                        }
                        count: entry.modelData.count > 0 ? countBadge : null
                        onPressed: sidebar.shell.go(entry.modelData.value)

                        Component {
                            id: countBadge
                            VarnelNavigationCount {
                                objectName: "renewal.nav.board.count"
                                count: entry.modelData.count
                            }
                        }
                    }
                    Item {
                        width: 1
                        height: 2
                    }
                }
            }

            VarnelNavigationItem {
                objectName: "renewal.nav.settings"
                width: parent.width
                label: "설정"
                selected: sidebar.shell.destination === "account"
                collapsed: sidebar.collapsed
                icon: Component {
                    VarnelNavigationIcon {
                        glyph: VarnelNavigationArtwork.Settings
                    }
                }
                onPressed: sidebar.shell.accountSettings()
            }

            Item {
                visible: sidebar.shell.hasRoot && !sidebar.collapsed
                width: parent.width
                height: visible ? 18 + 32 : 0

                Kit.Button {
                    objectName: "renewal.nav.back"
                    y: 18
                    width: parent.width
                    height: 32
                    variant: Kit.ButtonStyle.Ghost
                    size: Kit.ButtonStyle.Sm
                    text: sidebar.shell.destination === "account" ? "이전 화면으로 돌아가기" : "작업 공간으로 돌아가기"
                    onPressed: sidebar.shell.destination === "account" ? sidebar.shell.returnFromAccount()
                                                                        : sidebar.shell.go("workbench")
                }
            }
        }
    }

    Item {
        id: bottom
        x: sidebar.side
        y: sidebar.height - 16 - height
        width: sidebar.width - 2 * sidebar.side
        height: sidebar.collapsed ? 0 : (sidebar.shell.hasUsageCard ? usageArea.childrenRect.height : projectCard.height)
        visible: !sidebar.collapsed

        Item {
            id: usageArea
            objectName: "renewal.sidebar.usage"
            width: parent.width
            height: childrenRect.height
            visible: sidebar.shell.hasUsageCard
        }

        Rectangle {
            id: projectCard
            objectName: "renewal.sidebar.project"
            visible: !sidebar.shell.hasUsageCard
            width: parent.width
            height: cardColumn.height + 28
            radius: 12
            color: sidebar.shell.look.background
            border.color: sidebar.shell.look.border

            Column {
                id: cardColumn
                x: 14
                y: 14
                width: parent.width - 28

                Text {
                    width: parent.width
                    text: sidebar.shell.hasRoot ? "선택한 프로젝트" : "프로젝트 선택"
                    color: sidebar.shell.look.text
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                }
                Item {
                    width: 1
                    height: sidebar.shell.hasRoot ? 8 : 0
                }
                Text {
                    visible: sidebar.shell.hasRoot
                    width: parent.width
                    text: sidebar.shell.rootPath
                    textFormat: Text.PlainText
                    wrapMode: Text.WrapAnywhere
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    color: sidebar.shell.look.muted
                    font.pixelSize: 12
                }
                Item {
                    width: 1
                    height: sidebar.shell.hasRoot ? 12 : 0
                }
                Kit.Button {
                    objectName: "renewal.newWorktree"
                    visible: sidebar.shell.hasRoot
                    width: parent.width
                    height: 32
                    size: Kit.ButtonStyle.Sm
                    variant: Kit.ButtonStyle.Secondary
                    text: "새 워크트리"
                    onPressed: sidebar.shell.go("agentTeam")
                }
                Item {
                    width: 1
                    height: 8
                }
                Text {
                    objectName: "renewal.sidebar.projectCount"
                    text: "등록된 앱 " + sidebar.shell.projectCount + "개"
                    color: sidebar.shell.look.faint
                    font.pixelSize: 12
                }
            }
        }
    }
}
