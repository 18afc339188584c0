import QtQuick
import varnel.vexa_kit as Kit

// A cluster of toolbar actions drawn as one capsule: the actions in a row on the popup panel, in
// the group's pill style (a caller's style comes from C++: `look.setStyle`). Without actions it
// takes no space and draws nothing.
Item {
    id: group

    default property list<Item> actions
    readonly property alias look: groupLook
    readonly property bool empty: group.actions.length === 0

    implicitWidth: group.empty ? 0 : panel.implicitWidth
    implicitHeight: group.empty ? 0 : panel.implicitHeight

    Kit.ToolbarGroupStyle {
        id: groupLook
        objectName: "varnel.vexa_kit.toolbarGroup.style"
        panel: panel.look
    }

    Kit.Popup {
        id: panel
        objectName: "varnel.vexa_kit.toolbarGroup.panel"
        visible: !group.empty
        width: panel.implicitWidth
        height: panel.implicitHeight
        axis: Qt.Horizontal
        content: group.actions
    }
}
