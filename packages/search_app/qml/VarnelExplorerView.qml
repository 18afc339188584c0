import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.search_app

// The explore tab over its model: the header whose actions show only while it is hovered or one of
// them has the focus or the menu is open, the find block, the ignore-fallback and notice banners,
// and the body by mode (tree, name matches or the search view). Without a workspace, the whole view
// is the empty state that offers to open a folder. The workbench puts the content query field and
// the search view in `contentQueryField` and `searchView`, and configures the tree's behaviour
// (`fileTree.behaviour`) from C++.
Item {
    id: root

    required property ExplorerViewModel model
    property Component contentQueryField: null
    property Component searchView: null
    property Component badge: null
    // The name field's focus node, when the workbench moves the keyboard focus there.
    property Kit.FocusNode findFocus: null
    readonly property alias fileTree: tree
    readonly property var headerActions: [findButton, collapseButton, refreshButton, moreButton]
    // The header's own handler loses the pointer whenever a kit button takes it over (for the
    // moment the pointer comes onto the button), so the handlers inside the buttons count too.
    readonly property bool headerActionsShown: headerHover.hovered || moreMenu.open
        || root.headerActions.some(action => action.focused
                                   || (action.labelItem.item !== null && action.labelItem.item.pointerOn))

    // Whether the keyboard focus lies in `container`: a kit control takes it on an inner item, so the
    // control's own activeFocus stays false.
    function holdsFocus(container) {
        for (let at = root.Window.activeFocusItem; at !== null; at = at.parent) {
            if (at === container)
                return true
        }
        return false
    }

    // A header action's icon, and whether the pointer is anywhere on its button: the handler sits in
    // the button, so it hears of the pointer before the button keeps it, and reaches the button's
    // edges around the icon.
    component ActionIcon: Item {
        required property Item button
        required property string icon
        readonly property bool pointerOn: hover.hovered
        implicitWidth: glyph.width
        implicitHeight: glyph.height

        Kit.Icon {
            id: glyph
            name: "lucide:" + parent.icon
            size: 15
        }
        HoverHandler {
            id: hover
            margin: Math.max(0, (parent.button.width - glyph.width) / 2)
        }
    }

    Kit.EmptyState {
        objectName: "varnel.explorer.empty_state"
        anchors.centerIn: parent
        width: root.width
        visible: !root.model.hasWorkspace
        title: "워크스페이스 없음"
        description: "폴더를 여는 경로는 아직 정해지지 않았습니다 (D-018)"
        action: Kit.Button {
            objectName: "varnel.explorer.open_folder_button"
            text: "폴더 열기…"
            variant: Kit.ButtonStyle.Outline
            size: Kit.ButtonStyle.Sm
            enabled: root.model.canOpenFolder
            onPressed: root.model.openFolder()
        }
    }

    Column {
        id: top
        width: root.width
        visible: root.model.hasWorkspace
        spacing: 4

        Item {
            id: header
            objectName: "varnel.explorer.header"
            width: parent.width
            height: 32

            HoverHandler {
                id: headerHover
            }

            Kit.WrappedText {
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                steps: ["labelMedium", "semiBold"]
                text: "탐색기"
            }

            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 0
                // Hidden, the actions take no pointer events: what is under them gets the clicks.
                visible: root.headerActionsShown

                Kit.Tooltip {
                    message: "파일 찾기"
                    position: "bottom"
                    Kit.Button {
                        id: findButton
                        objectName: "varnel.explorer.find_button"
                        width: 28
                        height: 28
                        variant: Kit.ButtonStyle.Ghost
                        shape: Kit.ButtonStyle.Square
                        size: Kit.ButtonStyle.Sm
                        child: ActionIcon { button: findButton; icon: "search" }
                        Accessible.name: "파일 찾기"
                        onPressed: findField.forceActiveFocus()
                    }
                }
                Kit.Tooltip {
                    message: "모두 접기"
                    position: "bottom"
                    Kit.Button {
                        id: collapseButton
                        objectName: "varnel.explorer.collapse_all_button"
                        width: 28
                        height: 28
                        enabled: root.model.canCollapseAll
                        variant: Kit.ButtonStyle.Ghost
                        shape: Kit.ButtonStyle.Square
                        size: Kit.ButtonStyle.Sm
                        child: ActionIcon { button: collapseButton; icon: "chevrons-down-up" }
                        Accessible.name: "모두 접기"
                        onPressed: root.model.collapseAll()
                    }
                }
                Kit.Tooltip {
                    message: "새로 고침"
                    position: "bottom"
                    Kit.Button {
                        id: refreshButton
                        objectName: "varnel.explorer.refresh_button"
                        width: 28
                        height: 28
                        enabled: root.model.canRefresh
                        variant: Kit.ButtonStyle.Ghost
                        shape: Kit.ButtonStyle.Square
                        size: Kit.ButtonStyle.Sm
                        child: ActionIcon { button: refreshButton; icon: "refresh-cw" }
                        Accessible.name: "새로 고침"
                        onPressed: root.model.refresh()
                    }
                }
                Kit.Tooltip {
                    message: "더 보기"
                    position: "bottom"
                    Kit.DropdownMenu {
                        id: moreMenu
                        entries: [
                            Kit.MenuEntry {
                                label: "파일 추가…"
                                icon: Component { Kit.Icon { name: "lucide:plus"; size: 15 } }
                                disabled: !root.model.canPickFiles
                                onTriggered: root.model.pickFiles()
                            },
                            Kit.MenuEntry { kind: Kit.MenuEntry.Divider },
                            Kit.MenuEntry {
                                label: root.model.tabEntries[0].label
                                icon: Component { Kit.Icon { name: "lucide:" + root.model.tabEntries[0].icon; size: 15 } }
                                onTriggered: root.model.selectTab(root.model.tabEntries[0].tab)
                            },
                            Kit.MenuEntry {
                                label: root.model.tabEntries[1].label
                                icon: Component { Kit.Icon { name: "lucide:" + root.model.tabEntries[1].icon; size: 15 } }
                                onTriggered: root.model.selectTab(root.model.tabEntries[1].tab)
                            }
                        ]
                        Kit.Button {
                            id: moreButton
                            objectName: "varnel.explorer.more_button"
                            width: 28
                            height: 28
                            variant: Kit.ButtonStyle.Ghost
                            shape: Kit.ButtonStyle.Square
                            size: Kit.ButtonStyle.Sm
                            child: ActionIcon { button: moreButton; icon: "ellipsis" }
                            Accessible.name: "더 보기"
                        }
                    }
                }
            }
        }

        Column {
            id: findBlock
            width: parent.width - 16
            x: 8
            spacing: 4
            readonly property bool focused: root.holdsFocus(findBlock)
            // Kept built while hidden, so the field keeps its text and focus node.
            visible: root.model.contentMode || root.model.findText !== "" || findBlock.focused

            Kit.TextField {
                id: findField
                objectName: "varnel.explorer.find_field"
                width: parent.width
                visible: !root.model.contentMode
                focusNode: root.findFocus
                value: root.model.findText
                hintText: "파일 찾기"
                prefix: Component { Kit.Icon { name: "lucide:search"; size: 14 } }
                onChanged: text => root.model.editFind(text)
                onSubmitted: root.model.submitFind()
            }

            Loader {
                id: contentField
                width: parent.width
                visible: root.model.contentMode
                active: root.model.contentMode
                sourceComponent: root.contentQueryField !== null ? root.contentQueryField : disabledContentField
            }

            Component {
                id: disabledContentField
                Kit.TextField {
                    readOnly: true
                    enabled: false
                    hintText: "내용 찾기"
                }
            }

            Row {
                width: parent.width
                Accessible.name: "찾는 대상"

                Kit.Button {
                    id: nameMode
                    objectName: "varnel.explorer.mode.name"
                    width: parent.width / 2
                    text: root.model.nameModeLabel
                    size: Kit.ButtonStyle.Sm
                    variant: root.model.contentMode ? Kit.ButtonStyle.Ghost : Kit.ButtonStyle.Tonal
                    onPressed: root.model.chooseMode("name")
                }
                Kit.Button {
                    id: contentMode
                    objectName: "varnel.explorer.mode.content"
                    width: parent.width / 2
                    text: root.model.contentModeLabel
                    size: Kit.ButtonStyle.Sm
                    variant: root.model.contentMode ? Kit.ButtonStyle.Tonal : Kit.ButtonStyle.Ghost
                    onPressed: root.model.chooseMode("content")
                }
            }
        }

        Kit.Banner {
            objectName: "varnel.explorer.ignore_fallback_banner"
            width: parent.width
            visible: root.model.ignoreFallback
            variant: Kit.BannerStyle.Warning
            title: "git 판정 불가 — 루트 .gitignore 규칙만 적용됩니다"
        }

        Kit.Banner {
            objectName: "varnel.explorer.notice"
            width: parent.width
            visible: root.model.showsNotice
            variant: root.model.noticeIsError ? Kit.BannerStyle.Destructive : Kit.BannerStyle.Success
            title: root.model.notice
        }
    }

    Item {
        id: body
        anchors.top: top.bottom
        anchors.topMargin: 4
        anchors.bottom: root.bottom
        width: root.width
        visible: root.model.hasWorkspace

        VarnelFileTree {
            id: tree
            anchors.fill: parent
            visible: root.model.bodyKind === "tree" && root.model.treeKind === "tree"
            behaviour.rootLabel: root.model.workspaceName
            trailing: root.badge
            // The kit's node of the row (on the loader the file tree puts each icon in) says whether
            // a folder is open; the file tree hands the icon only the explorer's node.
            leading: Component {
                Item {
                    id: fileIcon
                    property var node
                    readonly property bool opened: fileIcon.node !== undefined && fileIcon.node !== null
                        && fileIcon.node.kind === "directory" && fileIcon.parent !== null
                        && fileIcon.parent.node !== undefined && fileIcon.parent.node.expanded
                    implicitWidth: 14
                    implicitHeight: 14

                    VarnelFileIcon {
                        id: closedIcon
                        visible: !fileIcon.opened
                        name: fileIcon.node ? fileIcon.node.name : ""
                        isDirectory: fileIcon.node ? fileIcon.node.kind === "directory" : false
                        size: 14
                    }
                    Kit.Icon {
                        visible: fileIcon.opened
                        name: "lucide:folder-open"
                        size: 14
                        color: closedIcon.look.value.color
                    }
                }
            }
            Component.onCompleted: root.model.lookAsExplorer(tree.behaviour)
        }

        Kit.EmptyState {
            objectName: "varnel.explorer.tree_preparing"
            width: parent.width
            visible: root.model.bodyKind === "tree" && root.model.treeKind === "preparing"
            title: "파일 목록 준비 중"
            description: "워크스페이스는 열려 있지만 파일 목록을 아직 읽지 못합니다"
        }

        Kit.EmptyState {
            objectName: "varnel.explorer.tree_error"
            width: parent.width
            visible: root.model.bodyKind === "tree" && root.model.treeKind === "error"
            title: "파일 목록을 읽지 못했습니다"
            description: root.model.treeError
            action: Kit.Button {
                text: "다시 시도"
                variant: Kit.ButtonStyle.Outline
                size: Kit.ButtonStyle.Sm
                enabled: root.model.canRetry
                onPressed: root.model.retry()
            }
        }

        Row {
            visible: root.model.bodyKind === "nameResults" && root.model.nameResultsKind === "reading"
            x: 8
            spacing: 6
            Kit.Loading { width: 14; height: 14 }
            Kit.WrappedText { steps: ["labelSmall", "onSurfaceVariant"]; text: "파일 목록을 읽는 중…" }
        }

        Kit.EmptyState {
            objectName: "varnel.explorer.name_empty_state"
            width: parent.width
            visible: root.model.bodyKind === "nameResults" && root.model.nameResultsKind === "none"
            title: "이름이 맞는 파일 없음"
            description: "다른 이름으로 찾거나 파일 내용에서 찾아 보세요"
            action: Kit.Button {
                objectName: "varnel.explorer.find_in_content_button"
                text: "내용에서 찾기"
                variant: Kit.ButtonStyle.Outline
                size: Kit.ButtonStyle.Sm
                onPressed: root.model.chooseMode("content")
            }
        }

        Column {
            objectName: "varnel.explorer.name_results"
            anchors.fill: parent
            visible: root.model.bodyKind === "nameResults" && root.model.nameResultsKind === "results"

            Kit.WrappedText {
                x: 8
                width: parent.width - 16
                visible: root.model.nameResultsNote !== ""
                steps: ["labelSmall", "onSurfaceVariant"]
                wrapMode: Text.Wrap
                text: root.model.nameResultsNote
            }

            ListView {
                width: parent.width
                height: parent.height - y
                clip: true
                model: root.model.nameResults
                delegate: Item {
                    id: result
                    required property var modelData
                    objectName: result.modelData.key
                    width: ListView.view.width
                    height: 28

                    Rectangle {
                        anchors.fill: parent
                        visible: result.modelData.path === root.model.selectedPath
                        color: look.value.cursorBackground
                    }
                    TapHandler {
                        onTapped: root.model.selectResult(result.modelData.path)
                    }
                    Row {
                        x: 8
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        VarnelFileIcon { name: result.modelData.name; size: 14 }
                        Kit.WrappedText {
                            steps: ["labelMedium"]
                            elide: Text.ElideRight
                            width: Math.min(implicitWidth, result.width * 0.5)
                            text: result.modelData.name
                        }
                        Kit.WrappedText {
                            visible: result.modelData.folder !== ""
                            steps: ["labelSmall", "onSurfaceVariant"]
                            elide: Text.ElideRight
                            width: Math.min(implicitWidth, result.width * 0.4)
                            text: result.modelData.folder
                        }
                    }
                }
            }
        }

        Loader {
            anchors.fill: parent
            active: root.model.bodyKind === "content" && root.searchView !== null
            visible: active
            sourceComponent: root.searchView
        }

        Kit.EmptyState {
            width: parent.width
            visible: root.model.bodyKind === "content" && root.searchView === null
            title: "검색 준비 중"
            description: "워크스페이스 파일 목록을 읽으면 내용을 검색할 수 있습니다"
        }
    }

    SearchViewStyle {
        id: look
    }
}
