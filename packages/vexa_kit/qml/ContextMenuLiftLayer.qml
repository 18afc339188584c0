import QtQuick
import varnel.vexa_kit

// A lifted copy of a context-menu target over a dimmed window: it fills the window, takes no pointer
// or focus and is left out of the accessibility tree. The copy (the child) sits at `target`'s place
// and `targetWidth` × `targetHeight`, scaled about its centre, casting the lift's shadow, for lift `lift` from 0 to 1.
// Nothing in the kit shows it yet.
Item {
    id: layer

    // The target the copy stays on; none: no copy is shown.
    property Item target: null
    property real targetWidth: 0
    property real targetHeight: 0
    property real lift: 0
    default property alias child: holder.data

    enabled: false
    Accessible.ignored: true

    ContextMenuLiftStyle {
        id: look
        objectName: "varnel.vexa_kit.context_menu_lift.style"
        lift: layer.lift
    }

    Rectangle {
        objectName: "varnel.vexa_kit.context_menu_lift.dim"
        anchors.fill: parent
        color: look.value.dimColor
    }

    ContextMenuLiftFollower {
        objectName: "varnel.vexa_kit.context_menu_lift.box"
        target: layer.target
        width: layer.targetWidth
        height: layer.targetHeight
        scale: look.value.scale
        transformOrigin: Item.Center

        InjectedCast {
            anchors.fill: parent
            shadows: look.value.shadows
            borderRadius: look.value.corners
            active: true

            Item {
                id: holder
                objectName: "varnel.vexa_kit.context_menu_lift.child"
                anchors.fill: parent
            }
        }
    }
}
