import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.run_app

// How the last hot reload went: a lightning mark and the label in the event's colour, with the
// hint as a tooltip when the reload failed or no screen was attached.
Kit.Tooltip {
    id: root
    objectName: "varnel.preview.reload_status.tooltip"

    required property PreviewReflectBadgeLook badge
    readonly property color tint: root.badge.shown ? root.badge.colorIn(root) : "transparent"

    visible: root.badge.shown
    width: row.implicitWidth
    height: row.implicitHeight
    position: "top"
    message: root.badge.tooltip

    Row {
        id: row
        objectName: "varnel.preview.reload_status"
        spacing: 6

        VarnelAsset {
            anchors.verticalCenter: parent.verticalCenter
            source: "assets/preview/zap.svg"
            size: 12
            tint: root.tint
            excludeFromSemantics: true
        }
        Text {
            objectName: "varnel.preview.reload_status.label"
            anchors.verticalCenter: parent.verticalCenter
            text: root.badge.label
            textFormat: Text.PlainText
            font.family: Kit.DefaultTextStyle.font.family
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: root.tint
        }
    }
}
