import QtQuick
import varnel.vexa_kit as Kit
import varnel.source_control_app

// The one-letter mark of a change status (a VarnelChangeStatus value): a neutral extra-small label
// badge in the status's container colours, the muted "•" for a folder holding changes when compact,
// and nothing for a non-compact none. Callers with a badge record of their own hand it over from C++
// through `look.setStyle`.
Item {
    id: root

    property int status: 0
    property bool compact: false
    readonly property alias look: badgeLook

    visible: badgeLook.value.shown
    implicitWidth: !badgeLook.value.shown ? 0 : badgeLook.value.plain ? dot.implicitWidth : badge.implicitWidth
    implicitHeight: !badgeLook.value.shown ? 0 : badgeLook.value.plain ? dot.implicitHeight : badge.implicitHeight

    Accessible.role: Accessible.StaticText
    Accessible.name: badgeLook.value.label

    ChangeStatusBadgeStyle {
        id: badgeLook
        status: root.status
        compact: root.compact
        target: badge.look
    }

    Kit.Badge {
        id: badge
        objectName: "varnel.source_control.badge"
        anchors.centerIn: parent
        visible: !badgeLook.value.plain
        label: badgeLook.value.letter
        tone: Kit.BadgeStyle.Neutral
        form: Kit.BadgeStyle.Label
        size: Kit.BadgeStyle.Xs
    }

    Kit.WrappedText {
        id: dot
        objectName: "varnel.source_control.badge_dot"
        anchors.centerIn: parent
        visible: badgeLook.value.plain
        steps: ["labelSmall", "onSurfaceVariant"]
        text: badgeLook.value.letter
    }
}
