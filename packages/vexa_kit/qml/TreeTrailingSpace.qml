import QtQuick
import varnel.vexa_kit

// The room a Tree's drop preview adds after its last row, with the insertion line at its top when
// the drop would go after every row.
Item {
    id: space

    required property Item tree
    readonly property TreeDragState dragState: space.tree.dragState

    height: space.dragState.previewHeight

    Rectangle {
        objectName: "varnel.vexa_kit.tree.trailingLine"
        visible: space.dragState.insertionIndex >= 0 && space.dragState.insertionIndex === space.tree.logic.count
        x: space.tree.look.indent * space.dragState.lineDepth
        width: Math.max(0, space.width - x)
        height: 2
        color: space.tree.look.accentColor
    }
}
