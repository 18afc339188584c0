import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.search_app
import varnel.source_control_app
import varnel.varnel

// The code side bar's body over the workbench (a VarnelWorkbenchCodePanelModel): the navigation pane with
// the explorer (the workbench's change badges on the rows; in content mode the query field and the
// search panel over its results) and the source-control panel, read-only until the first tree load
// made a git workspace controller, with the source-control menu as its trailing action.
Item {
    id: root

    required property VarnelWorkbenchCodePanelModel panel

    function findByKey(item, key) {
        if (item.objectName === key)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = root.findByKey(item.children[i], key)
            if (found !== null)
                return found
        }
        return null
    }

    VarnelNavigationPane {
        objectName: "varnel.workbench.navigation"
        anchors.fill: parent
        model: root.panel.navigation
        explorerView: Component {
            VarnelExplorerView {
                id: explorer
                objectName: "varnel.workbench.explorer"
                model: root.panel.explorer
                contentQueryField: root.panel.hasSearch ? queryFieldPart : null
                searchView: root.panel.hasSearch ? searchPart : null
                badge: rowBadge
                findFocus: root.panel.findFocus
                Component.onCompleted: root.panel.attachTree(explorer.fileTree.behaviour)
            }
        }
        sourceControlPanel: !root.panel.hasGitPanel ? null : root.panel.writePanel ? writePanel : readOnlyPanel
    }

    Component {
        id: queryFieldPart
        VarnelSearchPanel {
            model: root.panel.queryField
            part: "queryField"
            label: "내용 찾기"
            queryFocus: root.panel.queryFocus
        }
    }

    Component {
        id: searchPart
        Item {
            objectName: "varnel.workbench.search"
            VarnelSearchPanel {
                id: whole
                width: parent.width
                model: root.panel.searchPanel
                part: "whole"
                label: "검색"
                // The panel keeps its replace text to itself; the workbench's replace-all reads it.
                Component.onCompleted: {
                    const field = root.findByKey(whole, "varnel.search.replace_field")
                    if (field !== null)
                        field.changed.connect(text => root.panel.changeReplace(text))
                }
            }
            VarnelSearchResults {
                anchors.top: whole.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                results: root.panel.results
                onClearRequested: root.panel.clearSearch()
            }
        }
    }

    Component {
        id: rowBadge
        Item {
            id: badgeSlot
            property var node
            readonly property var badge: root.panel.revision >= 0 && badgeSlot.node ? root.panel.badgeOf(badgeSlot.node)
                                                                                  : ({ shown: false })
            implicitWidth: badgeSlot.badge.shown ? changeBadge.implicitWidth : 0
            implicitHeight: changeBadge.implicitHeight
            VarnelChangeStatusBadge {
                id: changeBadge
                objectName: badgeSlot.badge.shown ? "varnel.workbench.badge." + badgeSlot.node.path : ""
                visible: badgeSlot.badge.shown
                status: badgeSlot.badge.shown ? badgeSlot.badge.status : 0
                compact: badgeSlot.badge.shown ? badgeSlot.badge.compact : false
            }
        }
    }

    Component {
        id: readOnlyPanel
        VarnelSourceControlPanel {
            objectName: "varnel.workbench.source_control"
            model: root.panel.sourceControl
            actions: sourceControlMenu
        }
    }

    Component {
        id: writePanel
        VarnelGitWorkspacePanel {
            objectName: "varnel.workbench.git_panel"
            model: root.panel.gitPanel
            actions: sourceControlMenu
        }
    }

    Component {
        id: sourceControlMenu
        Kit.Tooltip {
            message: "소스 제어 메뉴"
            position: "top"
            Kit.DropdownMenu {
                entries: [
                    Kit.MenuEntry {
                        objectName: root.panel.sourceControlMenu[0].key
                        label: root.panel.sourceControlMenu[0].label
                        icon: Component { Kit.Icon { name: "lucide:" + root.panel.sourceControlMenu[0].icon; size: 15 } }
                        onTriggered: root.panel.selectTab(root.panel.sourceControlMenu[0].tab)
                    },
                    Kit.MenuEntry {
                        objectName: root.panel.sourceControlMenu[1].key
                        label: root.panel.sourceControlMenu[1].label
                        icon: Component { Kit.Icon { name: "lucide:" + root.panel.sourceControlMenu[1].icon; size: 15 } }
                        onTriggered: root.panel.selectTab(root.panel.sourceControlMenu[1].tab)
                    }
                ]
                Kit.Button {
                    objectName: "varnel.source_control.more"
                    width: 32
                    height: 32
                    variant: Kit.ButtonStyle.Ghost
                    shape: Kit.ButtonStyle.Square
                    size: Kit.ButtonStyle.Sm
                    child: Kit.Icon { name: "lucide:ellipsis"; size: 15 }
                    Accessible.name: "소스 제어 메뉴"
                }
            }
        }
    }
}
