import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// A tinted count pill with the tone's dot: filled in the tone's container colour while selected,
// outlined on the surface otherwise, at least 24 high. Without an `onPressed` handler it is
// disabled.
Item {
    id: root

    signal pressed()

    property string label
    // A VarnelAlertStyle.Tone.
    property int tone: VarnelAlertStyle.Info
    property bool selected: false
    readonly property alias look: badgeLook
    // Decided once the badge is complete: whether `pressed` has a handler.
    property bool pressable: false

    implicitWidth: holder.item ? holder.item.implicitWidth : 0
    implicitHeight: Math.max(badgeLook.value.minHeight, holder.item ? holder.item.implicitHeight : 0)

    Component.onCompleted: root.pressable = badgeLook.handles(root, "pressed")

    VarnelProblemBadgeStyle {
        id: badgeLook
        objectName: "varnel.ui.problems.badge.style"
        tone: root.tone
        selected: root.selected
        target: holder.item ? holder.item.look : null
    }

    Component {
        id: dot

        VarnelAsset {
            objectName: "varnel.problems.badge_dot"
            source: badgeLook.value.dotSource
            size: badgeLook.value.iconSize
            excludeFromSemantics: true
        }
    }

    Loader {
        id: holder
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: root.pressable ? pressableBadge : fixedBadge
    }

    Component {
        id: pressableBadge

        Kit.Badge {
            objectName: "varnel.ui.problems.badge.kit"
            label: root.label
            size: Kit.BadgeStyle.Sm
            form: Kit.BadgeStyle.Label
            icon: dot
            onPressed: root.pressed()
        }
    }

    Component {
        id: fixedBadge

        Kit.Badge {
            objectName: "varnel.ui.problems.badge.kit"
            label: root.label
            size: Kit.BadgeStyle.Sm
            form: Kit.BadgeStyle.Label
            icon: dot
        }
    }
}
