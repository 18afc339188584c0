import QtQuick
import varnel.vexa_kit

// The kit's expandable tree: the shown nodes of `nodes` as indented rows with chevrons, a `leading`
// view each (given `node` and `expanded` when it declares them) and an optional `trailing` one,
// selection by `selectedKey`, and rename in place. Without `itemExtent` every row is laid out in a
// column; with it the rows are a list of that extent that builds only what is in view, in a box of
// the tree's height. Its callbacks are the signals of `reportsTo` (the tree itself unless a host
// takes them), each counting as given when it has a handler; `rename` switches rename in place on.
// Rows are keyed `keyPrefix` + "." + the node's key, their chevrons `keyPrefix` + ".toggle." + key.
// With a `place` handler the rows can be dragged onto each other (`canDrag`, `canPlace` veto), with a
// `filesPlaced` handler files from the desktop can be dropped on them; the tree only reports where.
// `contextMenuFor(node)` gives a row's context menu entries (`MenuEntry` objects the owner keeps); a
// row whose list is empty, or that is being renamed, has no menu, and `contextNode` is the node whose
// menu opened last, for the entries' handlers.
Item {
    id: treeView

    signal select(var node)
    signal toggle(var node)
    signal rename(var node, string label)
    signal place(var node, var target)
    signal filesPlaced(var files, var target)

    property alias nodes: logic.nodes
    property alias showRoots: logic.showRoots
    property alias selectBranches: logic.selectBranches
    property alias toggleOnSelect: logic.toggleOnSelect
    property alias expansionFromNodes: logic.expansionFromNodes
    property alias selectedKey: logic.selectedKey
    property alias canRename: logic.canRename
    property alias controller: logic.controller
    property alias canPlace: dragState.canPlace
    property alias canDrag: dragState.canDrag
    property QtObject reportsTo: treeView
    property string keyPrefix
    property Component leading: null
    property Component trailing: null
    property var contextMenuFor: null
    property var contextNode: null
    // Undefined: column mode.
    property var itemExtent: undefined
    readonly property bool lazy: treeView.itemExtent !== undefined
    readonly property alias logic: logic
    readonly property alias dragState: dragState
    readonly property alias treeStyle: style
    readonly property var look: style.value

    implicitWidth: column.implicitWidth
    implicitHeight: treeView.lazy ? 0 : column.implicitHeight

    TreeStyle {
        id: style
        objectName: "varnel.vexa_kit.tree.style"
    }

    TreeState {
        id: logic
        objectName: "varnel.vexa_kit.tree.state"
        view: treeView.reportsTo
        hoverRows: treeView.look.hasHover
    }

    TreeDragState {
        id: dragState
        objectName: "varnel.vexa_kit.tree.dragState"
        tree: logic
        itemExtent: treeView.itemExtent
        rowGap: treeView.look.rowGap
    }

    // Without placements the scope has no controller, and the rows inside it are not draggable.
    DragScope {
        id: scope
        objectName: "varnel.vexa_kit.tree.dragScope"
        width: treeView.width
        height: treeView.lazy ? treeView.height : column.implicitHeight
        controller: dragState.controller

        Column {
            id: column
            objectName: "varnel.vexa_kit.tree.column"
            visible: !treeView.lazy
            width: treeView.width
            spacing: treeView.look.rowGap

            Repeater {
                model: treeView.lazy ? null : logic.rows

                TreeRow {
                    width: column.width
                    tree: treeView
                }
            }

            TreeTrailingSpace {
                objectName: "varnel.vexa_kit.tree.trailingSpace"
                visible: treeView.dragState.previewHeight > 0
                width: column.width
                tree: treeView
            }
        }

        VexaListView {
            id: list
            objectName: "varnel.vexa_kit.tree.list"
            visible: treeView.lazy
            anchors.fill: parent
            footer: TreeTrailingSpace {
                objectName: "varnel.vexa_kit.tree.trailingSpace"
                width: list.width
                tree: treeView
                // The shifted rows are drawn over the space.
                z: -1
            }
            clip: true
            // A mouse drag moves rows while they can be placed, so then only the wheel and touch scroll.
            interactive: !logic.places
            model: treeView.lazy ? logic.rows : null

            delegate: TreeRow {
                width: list.width
                tree: treeView
                extent: treeView.itemExtent
                bottomGap: index < list.count - 1 ? treeView.look.rowGap : 0
            }

            // During a drag the list stays where it is; the scope scrolls what encloses the tree.
            WheelHandler {
                enabled: logic.places && !dragState.dragging
                onWheel: (event) => list.contentY = Math.max(0, Math.min(list.contentHeight - list.height,
                                                                         list.contentY - event.angleDelta.y / 8))
            }

            DragHandler {
                property real fromY: 0
                enabled: logic.places && !dragState.dragging
                acceptedDevices: PointerDevice.TouchScreen
                target: null
                onActiveChanged: if (active) fromY = list.contentY
                onTranslationChanged: list.contentY = Math.max(0, Math.min(list.contentHeight - list.height,
                                                                           fromY - translation.y))
            }
        }

        DragOverlay {
            objectName: "varnel.vexa_kit.tree.dragOverlay"
            delegate: TreeDragProxyView {
                objectName: "varnel.vexa_kit.tree.proxy"
                tree: treeView
            }
        }
    }
}
