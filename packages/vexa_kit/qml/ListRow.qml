import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit

// A padded row of cells (ListCol or any view) a fixed gap apart across the whole width; one cell
// takes the room left: an expanded one, else the second ListCol.
Item {
    id: root

    default property alias cells: row.data

    implicitWidth: row.implicitWidth + listing.value.paddingLeft + listing.value.paddingRight
    implicitHeight: row.implicitHeight + listing.value.paddingTop + listing.value.paddingBottom

    ListingStyle {
        id: listing
        objectName: "varnel.vexa_kit.listRow.style"
    }

    RowLayout {
        id: row
        objectName: "varnel.vexa_kit.listRow.row"
        x: listing.value.paddingLeft
        y: listing.value.paddingTop
        width: root.width - listing.value.paddingLeft - listing.value.paddingRight
        spacing: listing.value.gap

        onChildrenChanged: root.expandSecond()
        Component.onCompleted: root.expandSecond()
    }

    function expandSecond() {
        const cols = []
        for (let i = 0; i < row.children.length; ++i) {
            if (row.children[i].isListCol === true)
                cols.push(row.children[i])
        }
        const anyExpanded = cols.some(col => col.expanded)
        for (let j = 0; j < cols.length; ++j)
            cols[j].expandedByRow = !anyExpanded && j === 1
    }
}
