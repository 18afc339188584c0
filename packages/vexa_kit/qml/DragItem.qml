import QtQuick
import varnel.vexa_kit

// Makes its content draggable inside the DragScope above it, by pointer (press and move past the
// platform's drag distance) and by keyboard (focus it, Space or Enter picks it up and drops it, the
// arrows move it, Escape cancels). `dragEnd` reports this item's drop with the zone's id, undefined
// outside every zone. Outside a scope it only shows its content.
Item {
    id: item

    property alias dragId: area.dragId
    // Kept in the scope's registry as the item's data.
    property alias node: area.node
    property alias keyboardStep: area.keyboardStep
    property string label: ""
    default property alias content: area.data

    signal dragEnd(var overId)

    implicitWidth: area.childrenRect.width
    implicitHeight: area.childrenRect.height

    DragItemArea {
        id: area
        objectName: "varnel.vexa_kit.dragItem.area"
        anchors.fill: parent
        Accessible.name: item.label
        onDragEnd: overId => item.dragEnd(overId)
    }
}
