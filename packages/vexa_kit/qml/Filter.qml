import QtQuick
import varnel.vexa_kit

// A row of mutually exclusive choices drawn as a segmented toggle group of size md. `options` are
// {value, label, icon, showLabel}, handed on one for one; a disabled filter gives its group no
// callback, so nothing it shows can change the choice. Its caller's style comes from C++.
Item {
    id: filter

    signal changed(var value)

    property var options: []
    property var value
    property bool filterEnabled: true
    readonly property alias toggleGroup: group
    // Decided once the filter is complete: whether `changed` has a handler.
    property bool handled: false

    implicitWidth: group.implicitWidth
    implicitHeight: group.implicitHeight

    Component.onCompleted: filter.handled = group.look.handles(filter, "changed(QVariant)")

    FilterStyle {
        id: filterLook
        objectName: "varnel.vexa_kit.filter.style"
        target: group.look
    }

    ToggleGroup {
        id: group
        objectName: "varnel.vexa_kit.filter.toggleGroup"
        items: filterLook.toggleGroupItems(filter.options)
        value: filter.value
        groupEnabled: filter.filterEnabled
        size: ToggleGroupStyle.Md
        expanded: false
        hasCallback: filter.filterEnabled && filter.handled
        onChanged: chosen => filter.changed(chosen)
    }
}
