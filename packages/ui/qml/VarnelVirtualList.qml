import QtQuick
import varnel.ui

// A vertically scrolling list that builds only the rows in view: `itemCount` rows made from
// `itemBuilder` (a component whose root takes an `index`), all `itemExtent` high when it is given,
// inside the padding. It tells accessibility it holds `itemCount` children.
Item {
    id: root

    property int itemCount: 0
    property Component itemBuilder: null
    // Undefined: each row is as high as it makes itself.
    property var itemExtent: undefined
    property real padding: 0
    property real leftPadding: root.padding
    property real topPadding: root.padding
    property real rightPadding: root.padding
    property real bottomPadding: root.padding
    readonly property alias view: list

    VarnelVirtualListSemantics {
        objectName: "varnel.ui.virtualList.semantics"
        anchors.fill: parent
        itemCount: root.itemCount
        view: list
        Accessible.role: Accessible.List
    }

    ListView {
        id: list
        objectName: "varnel.ui.virtualList.view"
        anchors.fill: parent
        clip: true
        // Only what is in view is built.
        cacheBuffer: 0
        // No current row: the view would keep it built wherever the list scrolls. Qt's list makes
        // its first row current again whenever the row count changes, so that is undone here too.
        currentIndex: -1
        onCurrentIndexChanged: {
            if (list.currentIndex !== -1)
                list.currentIndex = -1
        }
        model: root.itemCount
        leftMargin: root.leftPadding
        topMargin: root.topPadding
        rightMargin: root.rightPadding
        bottomMargin: root.bottomPadding

        delegate: Item {
            id: row
            objectName: "varnel.ui.virtualList.row"
            required property int index
            property Item built: null
            width: list.width - list.leftMargin - list.rightMargin
            Accessible.role: Accessible.ListItem
            height: root.itemExtent !== undefined ? root.itemExtent : (row.built ? row.built.implicitHeight : 0)

            Component.onCompleted: {
                if (!root.itemBuilder)
                    return
                row.built = root.itemBuilder.createObject(row, { index: row.index })
                if (row.built)
                    row.built.width = Qt.binding(() => row.width)
            }
        }
    }
}
