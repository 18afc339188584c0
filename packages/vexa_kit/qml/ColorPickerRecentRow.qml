import QtQuick
import varnel.vexa_kit

// The colour panel's recently used colours under their title, newest first. The swatch equal to
// the draft wears the selected ring; a tap on a swatch makes its colour the draft.
Column {
    id: recent

    required property ColorPickerPanelState panelState
    required property ColorPickerStyle pickerLook
    readonly property var rc: recent.pickerLook.value

    // Without colours the section is an empty box that still takes its place between the panel's
    // spacings; a column skips a child with no height, so it keeps a hundredth of a pixel.
    height: recent.panelState.recentColors.length > 0 ? implicitHeight : 0.01

    DefaultTextStyle {
        visible: recent.panelState.recentColors.length > 0
        width: title.implicitWidth
        height: title.implicitHeight
        font: recent.rc.recentTitleStyle.font
        color: recent.rc.recentTitleStyle.color
        lineHeight: recent.rc.recentTitleStyle.lineHeight

        WrappedText {
            id: title
            objectName: "varnel.vexa_kit.colorPicker.recentTitle"
            text: VexaLocalizations.colorPickerRecentTitle
            textFormat: Text.PlainText
            maximumLineCount: 1
        }
    }

    Gap {
        visible: recent.panelState.recentColors.length > 0
        size: 8
    }

    Row {
        objectName: "varnel.vexa_kit.colorPicker.recentRow"
        visible: recent.panelState.recentColors.length > 0
        spacing: recent.rc.recentSpacing

        Repeater {
            model: recent.panelState.recentColors

            Clickable {
                id: swatch
                required property string modelData
                required property int index
                readonly property bool selected: swatch.modelData === recent.panelState.selectedHex
                objectName: "varnel.vexa_kit.colorPicker.recentSwatch." + swatch.index
                width: recent.rc.recentSwatchSize
                height: recent.rc.recentSwatchSize
                showFocusOutline: true
                isButton: true
                enableFeedback: true
                offsetOnHover: false
                onPressed: recent.panelState.pickRecent(swatch.modelData)

                Accessible.name: swatch.modelData

                Rectangle {
                    objectName: "varnel.vexa_kit.colorPicker.recentBox"
                    anchors.fill: parent
                    radius: recent.rc.recentSwatchRadius
                    color: swatch.modelData
                    border.color: swatch.selected ? recent.rc.selectedColor : recent.rc.outlineColor
                    border.width: swatch.selected ? recent.rc.recentSelectedBorderWidth : recent.rc.recentBorderWidth
                }
            }
        }
    }
}
