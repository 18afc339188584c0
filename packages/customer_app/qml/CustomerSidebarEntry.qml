import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// A sidebar entry of the customer mode with a leading icon. `active` turns it off in place: the
// kit's item decides once, from whether `pressed` has a handler, so its look follows `active` here.
Item {
    id: entry

    signal pressed()

    property string label
    property string icon
    property bool selected: false
    property bool active: true
    property Component trailing: null
    readonly property bool hovered: item.sidebarStyle.hovered
    readonly property bool focused: item.sidebarStyle.focused

    implicitHeight: item.implicitHeight
    enabled: entry.active

    Component {
        id: iconComponent
        Kit.Icon { name: entry.icon }
    }

    Kit.SidebarItem {
        id: item
        anchors.fill: parent
        label: entry.label
        selected: entry.selected
        trailing: entry.trailing
        leading: entry.icon.length > 0 ? iconComponent : null
        onPressed: entry.pressed()
        Component.onCompleted: item.sidebarStyle.enabled = Qt.binding(function() { return entry.active })
    }
}
