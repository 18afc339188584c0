import QtQuick
import varnel.vexa_kit

// The kit's declarative dialog. While `open` is set it keeps one dialog route of its own on the
// window's root navigator (pushed after the frame) showing its panel; declared inside a dialog
// route's content (what a showDialog builder returns) it shows the panel in place instead and pushes
// nothing. `onDismiss` runs when the route goes by any means but `open` turning false (a barrier tap,
// Escape); giving it makes the barrier dismiss the dialog. The owner clears `open` there. `busy`
// (set at run time by the content) keeps Escape and the barrier from closing it.
Item {
    id: dialog

    property string title
    property Item trailing
    default property list<Item> content
    property list<Item> actions
    property bool open
    property bool busy
    // A CoreDialogStyle from C++, or undefined.
    property var dialogStyle
    readonly property alias controller: logic

    signal dismiss()

    // A list property reaches C++ as a reference; the controller takes the items themselves.
    function itemsOf(list) {
        const items = []
        for (let i = 0; i < list.length; ++i)
            items.push(list[i])
        return items
    }

    implicitWidth: inline.visible ? inline.implicitWidth : 0
    implicitHeight: inline.visible ? inline.implicitHeight : 0

    DialogController {
        id: logic
        view: dialog
        open: dialog.open
        busy: dialog.busy
        title: dialog.title
        trailing: dialog.trailing
        content: dialog.itemsOf(dialog.content)
        actions: dialog.itemsOf(dialog.actions)
        dialogStyle: dialog.dialogStyle
        routePanel: Component {
            DialogContent {
                required property DialogConfiguration configuration
                objectName: "varnel.vexa_kit.dialog.panel"
                title: configuration.title
                trailing: configuration.trailing
                content: configuration.content
                actions: configuration.actions
                dialogStyle: configuration.dialogStyle
            }
        }
        onDismissed: dialog.dismiss()
    }

    DialogContent {
        id: inline
        objectName: "varnel.vexa_kit.dialog.inlinePanel"
        visible: logic.inOverlay && dialog.open
        anchors.fill: parent
        title: dialog.title
        trailing: visible ? dialog.trailing : null
        content: visible ? dialog.itemsOf(dialog.content) : []
        actions: visible ? dialog.itemsOf(dialog.actions) : []
        dialogStyle: dialog.dialogStyle
    }
}
