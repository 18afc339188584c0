import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// A deployment's status pill: `entry` is {label, tone, dot, infoDot} as the models give it; a badge
// that is still running without an outcome shows the info dot in place of the kit's own.
Item {
    id: root

    property var entry: ({})

    implicitWidth: badge.implicitWidth
    implicitHeight: badge.implicitHeight

    Kit.Badge {
        id: badge
        objectName: "deployment.badge"
        label: root.entry.label || ""
        tone: root.entry.tone !== undefined ? root.entry.tone : Kit.BadgeStyle.Warning
        form: Kit.BadgeStyle.Label
        size: Kit.BadgeStyle.Md
        showDot: !!root.entry.dot
        icon: root.entry.infoDot ? infoDot : null
    }

    Component {
        id: infoDot
        VarnelAsset {
            source: "assets/settings/info-dot.svg"
            size: 6
        }
    }
}
