import QtQuick
import varnel.vexa_kit

// The picker's trigger: the swatch, the hex code (or the placeholder while there is no colour) and
// a chevron, in a framed box at least the resolved minimum width wide.
Rectangle {
    id: trigger

    required property ColorPickerStyle pickerLook
    property string hex
    property color fill
    property bool empty: false
    readonly property var rc: trigger.pickerLook.value
    readonly property var insets: trigger.rc.triggerInsets

    implicitWidth: Math.max(trigger.rc.triggerMinWidth, trigger.insets.left + swatch.implicitWidth
                            + label.implicitWidth + chevron.implicitWidth + 2 * trigger.rc.triggerSpacing
                            + trigger.insets.right)
    implicitHeight: trigger.insets.top + Math.max(swatch.implicitHeight, label.implicitHeight, chevron.implicitHeight)
                    + trigger.insets.bottom
    color: trigger.rc.triggerBackground
    border.color: trigger.rc.triggerBorderColor
    border.width: trigger.rc.triggerBorderWidth
    radius: trigger.rc.triggerRadius

    Row {
        id: row
        x: trigger.insets.left
        y: trigger.insets.top
        width: trigger.width - trigger.insets.left - trigger.insets.right
        height: trigger.height - trigger.insets.top - trigger.insets.bottom
        spacing: trigger.rc.triggerSpacing

        ColorPickerSwatch {
            id: swatch
            objectName: "varnel.vexa_kit.colorPicker.swatch"
            anchors.verticalCenter: parent.verticalCenter
            pickerLook: trigger.pickerLook
            fill: trigger.fill
            empty: trigger.empty
        }

        DefaultTextStyle {
            id: label
            readonly property var textStyle: trigger.empty ? trigger.rc.placeholderStyle : trigger.rc.hexTextStyle
            implicitWidth: text.implicitWidth
            implicitHeight: text.implicitHeight
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, row.width - swatch.width - chevron.width - 2 * row.spacing)
            height: text.implicitHeight
            font: label.textStyle.font
            color: label.textStyle.color
            lineHeight: label.textStyle.lineHeight

            WrappedText {
                id: text
                objectName: "varnel.vexa_kit.colorPicker.triggerText"
                width: parent.width
                text: trigger.empty ? VexaLocalizations.colorPickerPlaceholder : trigger.hex
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }

        Icon {
            id: chevron
            objectName: "varnel.vexa_kit.colorPicker.chevron"
            anchors.verticalCenter: parent.verticalCenter
            name: "lucide:chevron-down"
            size: trigger.rc.chevronSize
            color: trigger.rc.chevronColor
        }
    }
}
