import QtQuick
import varnel.vexa_kit

// One value out of several: the group holds `value` and hands it, its enabled flag and its resolved
// look to the radios below; a radio reports a new choice through `changed`, and the owner keeps the
// value. The group is enabled exactly when `changed` has a handler. It does not lay out its radios:
// the caller places them (a Column or Row matching `orientation`). Only the selected radio is a Tab
// stop while there is a value; the arrows move among the radios and wrap at both ends.
Item {
    id: group

    signal changed(var value)

    property var value
    property alias variant: look.variant
    property alias size: look.size
    // For the caller's layout; the group itself does not read it.
    property int orientation: Qt.Vertical
    // Undefined: the callback is given exactly when `changed` has a handler. A view that forwards
    // `changed` says whether its own callback is given.
    property var hasCallback: undefined
    // Decided once the group is complete: whether `changed` has a handler.
    property bool handled: false
    readonly property bool isEnabled: group.hasCallback !== undefined ? !!group.hasCallback : group.handled
    readonly property alias look: look
    readonly property alias scope: scope
    default property alias content: scope.data

    implicitWidth: scope.childrenRect.width
    implicitHeight: scope.childrenRect.height

    Component.onCompleted: group.handled = scope.handles(group, "changed(QVariant)")

    RadioGroupStyle {
        id: look
        objectName: "varnel.vexa_kit.radioGroup.style"
    }

    RadioGroupScope {
        id: scope
        objectName: "varnel.vexa_kit.radioGroup.scope"
        anchors.fill: parent
        value: group.value
        groupEnabled: group.isEnabled
        look: look
        onSelectRequested: selected => group.changed(selected)

        Accessible.role: Accessible.Grouping
    }
}
