import QtQuick
import varnel.vexa_kit

// A metric tile: the label, the value (a dash when there is none) with its unit on a common
// baseline, and the caption, on an outlined or filled surface.
Item {
    id: root

    property string label: ""
    // Undefined: no value, shown as a dash.
    property var value: undefined
    property var unit: undefined
    property string caption: ""
    property alias variant: statLook.variant
    property alias size: statLook.size
    readonly property alias look: statLook
    readonly property bool hasValue: root.value !== undefined && root.value !== null
    readonly property bool hasUnit: root.hasValue && root.unit !== undefined && root.unit !== null

    implicitWidth: tile.implicitWidth
    implicitHeight: tile.implicitHeight

    StatStyle {
        id: statLook
        objectName: "varnel.vexa_kit.stat.style"
        container: tile.look
    }

    OutlinedContainer {
        id: tile
        objectName: "varnel.vexa_kit.stat.tile"
        width: root.width
        height: root.height

        Column {
            id: column
            spacing: statLook.value.gap

            DefaultTextStyle {
                width: labelText.implicitWidth
                height: labelText.implicitHeight
                font: statLook.value.labelStyle.font
                color: statLook.value.labelStyle.color
                lineHeight: statLook.value.labelStyle.lineHeight

                WrappedText {
                    id: labelText
                    objectName: "varnel.vexa_kit.stat.label"
                    text: root.label
                }
            }

            Item {
                objectName: "varnel.vexa_kit.stat.figure"
                width: valueSlot.width + (root.hasUnit ? statLook.value.unitGap + unitSlot.width : 0)
                height: Math.max(valueSlot.height, root.hasUnit ? unitSlot.y + unitSlot.height : 0)

                DefaultTextStyle {
                    id: valueSlot
                    width: valueText.implicitWidth
                    height: valueText.implicitHeight
                    font: root.hasValue ? statLook.value.valueStyle.font : statLook.value.placeholderStyle.font
                    color: root.hasValue ? statLook.value.valueStyle.color : statLook.value.placeholderStyle.color
                    lineHeight: root.hasValue ? statLook.value.valueStyle.lineHeight : statLook.value.placeholderStyle.lineHeight

                    WrappedText {
                        id: valueText
                        objectName: "varnel.vexa_kit.stat.value"
                        text: root.hasValue ? String(root.value) : "—"
                    }
                }

                DefaultTextStyle {
                    id: unitSlot
                    visible: root.hasUnit
                    x: valueSlot.width + statLook.value.unitGap
                    // On the value's alphabetic baseline.
                    y: valueText.baselineOffset - unitText.baselineOffset
                    width: unitText.implicitWidth
                    height: unitText.implicitHeight
                    font: statLook.value.unitStyle.font
                    color: statLook.value.unitStyle.color
                    lineHeight: statLook.value.unitStyle.lineHeight

                    WrappedText {
                        id: unitText
                        objectName: "varnel.vexa_kit.stat.unit"
                        text: root.hasUnit ? String(root.unit) : ""
                    }
                }
            }

            DefaultTextStyle {
                width: captionText.implicitWidth
                height: captionText.implicitHeight
                font: statLook.value.captionStyle.font
                color: statLook.value.captionStyle.color
                lineHeight: statLook.value.captionStyle.lineHeight

                WrappedText {
                    id: captionText
                    objectName: "varnel.vexa_kit.stat.caption"
                    text: root.caption
                }
            }
        }
    }
}
