import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit

// One cell of a listing row: its child, taking the room the row leaves when `expanded` (or when
// the row expands it because no cell asked to).
Item {
    id: root

    default property alias content: holder.data
    property bool expanded: false
    // Set by the row: the second cell expands when none does.
    property bool expandedByRow: false
    readonly property bool isListCol: true

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height
    Layout.fillWidth: root.expanded || root.expandedByRow
    Layout.alignment: Qt.AlignVCenter

    Item {
        id: holder
        anchors.fill: parent
    }
}
