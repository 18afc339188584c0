import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// The explorer's file tree: the kit's Tree in fixed rows over `behaviour`'s node list, with the
// explorer's `leading` icon and `trailing` badge views (each given `node`, a VarnelTreeNode, when it
// declares one) and an unreadable folder's reason before the badge. Keys pressed while the tree has
// the focus go to the behaviour's key table; rows are keyed "varnel.tree.node.<path>". Without rows
// the whole view takes files from the desktop into the root. A row's context menu renames it, after
// the next frame; on a row that cannot be renamed the entry is there but disabled.
Item {
    id: fileTree

    property Component leading: null
    property Component trailing: null
    readonly property alias behaviour: behaviour
    readonly property alias kitTree: kitTree

    Keys.onPressed: (event) => event.accepted = behaviour.handleKey(event.key, event.modifiers, event.isAutoRepeat)

    VarnelFileTreeState {
        id: behaviour
        objectName: "varnel.ui.fileTree.state"
        tree: kitTree
        onStyleChanged: behaviour.styleTree(kitTree.treeStyle)
    }

    VarnelFileTreeStyle {
        id: rowLook
        objectName: "varnel.ui.fileTree.style"
    }

    Component {
        id: pencil
        Kit.Icon {
            objectName: "varnel.tree.menu.rename.icon"
            name: "lucide:pencil"
            size: 15
        }
    }

    Kit.MenuEntry {
        id: renameEntry
        objectName: "varnel.tree.menu.rename"
        label: "이름 바꾸기"
        icon: pencil
        onTriggered: behaviour.renameFromMenu(kitTree.contextNode.key)
    }

    Kit.MenuEntry {
        id: lockedRenameEntry
        objectName: "varnel.tree.menu.rename"
        label: "이름 바꾸기"
        icon: pencil
        disabled: true
    }

    Kit.FocusNodeLink {
        node: behaviour.focusNode
        item: fileTree
    }

    Kit.Tree {
        id: kitTree
        objectName: "varnel.ui.fileTree.tree"
        anchors.fill: parent
        visible: !behaviour.empty
        nodes: behaviour.nodes
        showRoots: false
        expansionFromNodes: true
        itemExtent: kitTree.look.rowHeight
        keyPrefix: "varnel.tree.node"
        selectedKey: behaviour.selectedKey
        controller: behaviour.controller
        canRename: (node) => behaviour.canRename(node.key)
        canDrag: (node) => behaviour.canDrag(node.key)
        canPlace: (node, target) => behaviour.canPlace(node.key, target)
        contextMenuFor: (node) => [behaviour.canRename(node.key) ? renameEntry : lockedRenameEntry]
        onSelect: (node) => behaviour.select(node.key)
        onToggle: (node) => behaviour.toggle(node.key)
        onRename: (node, label) => behaviour.rename(node.key, label)
        onPlace: (node, target) => behaviour.place(node.key, target)
        onFilesPlaced: (files, target) => behaviour.filesPlaced(files, target)
        Component.onCompleted: behaviour.styleTree(kitTree.treeStyle)

        leading: Component {
            Loader {
                property var node
                readonly property var fileNode: node ? (behaviour.revision, behaviour.nodeFor(node.key)) : undefined
                active: fileTree.leading !== null && fileNode !== undefined && node.key !== ""
                sourceComponent: fileTree.leading
                onLoaded: if ("node" in item) item.node = Qt.binding(() => fileNode)
            }
        }

        trailing: Component {
            Row {
                property var node
                readonly property var fileNode: node ? (behaviour.revision, behaviour.nodeFor(node.key)) : undefined
                spacing: kitTree.look.gap

                Text {
                    objectName: "varnel.ui.fileTree.reason"
                    visible: fileNode !== undefined && fileNode.kind === "unreadable"
                    width: Math.min(implicitWidth, fileTree.width / 2)
                    anchors.verticalCenter: parent.verticalCenter
                    text: visible ? fileNode.reason : ""
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    font: Kit.DefaultTextStyle.font
                    lineHeightMode: Kit.DefaultTextStyle.lineHeightMode
                    lineHeight: Kit.DefaultTextStyle.lineHeight
                    color: rowLook.value.reasonColor
                }

                Loader {
                    anchors.verticalCenter: parent.verticalCenter
                    active: fileTree.trailing !== null && fileNode !== undefined
                    sourceComponent: fileTree.trailing
                    onLoaded: if ("node" in item) item.node = Qt.binding(() => fileNode)
                }
            }
        }
    }

    DropArea {
        objectName: "varnel.ui.fileTree.emptyDrop"
        anchors.fill: parent
        enabled: behaviour.empty
        keys: ["text/uri-list"]
        onDropped: (drop) => {
            behaviour.filesDroppedOnEmpty(drop.urls)
            drop.accept(Qt.CopyAction)
        }
    }
}
