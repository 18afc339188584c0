import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// The source view's file panel: "파일" over the tree of the files, which scrolls. A file's row opens
// it; a folder's row only expands or collapses. The tree is made again for every list of files, so
// each list starts with every folder open.
Rectangle {
    id: panel
    objectName: "source.files"

    required property CustomerSourceViewState viewState

    color: CustomerPalette.bar

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: CustomerPalette.divider
    }

    CustomerText {
        id: title
        x: 16
        y: 14
        size: 13
        weight: 600
        color: CustomerPalette.dim
        text: "파일"
    }

    Flickable {
        id: scroll
        objectName: "source.files.scroll"
        y: title.y + title.height + 8
        width: panel.width - 1
        height: Math.max(0, panel.height - scroll.y)
        clip: true
        contentWidth: width
        contentHeight: treeLoader.height + 12
        boundsBehavior: Flickable.StopAtBounds

        Loader {
            id: treeLoader
            x: 8
            width: scroll.width - 16
            active: panel.viewState.body === "files"

            sourceComponent: Kit.Tree {
                id: tree
                objectName: "source.tree"
                width: treeLoader.width
                nodes: panel.viewState.nodes
                keyPrefix: "source.file"
                selectedKey: panel.viewState.currentPath
                onSelect: (node) => panel.viewState.open(node.key)
                Component.onCompleted: panel.viewState.styleTree(tree.treeStyle)

                leading: Component {
                    CustomerWorkspaceIcon {
                        property var node
                        name: node && node.isBranch ? "code-folder" : "code-file"
                        size: 14
                    }
                }
            }
        }
    }
}
