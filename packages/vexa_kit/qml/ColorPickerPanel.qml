import QtQuick
import varnel.vexa_kit

// The colour picker's panel, the content of its popover: mode tabs, the saturation and value area,
// the hue slider, the hex and channel cells, the recent colours when the window keeps them, and
// Cancel and Save. It edits a draft that starts at `startHex` in RGB; every change is reported
// through `drafted`, Save hands the draft over through `applied`, Cancel only reports `cancelled`.
Item {
    id: panel

    signal drafted(string hex)
    signal applied(string hex)
    signal cancelled()

    // Read once, when the panel is made; later values leave the draft alone.
    property string startHex
    readonly property alias draft: draftState
    readonly property alias pickerLook: panelLook
    readonly property var rc: panelLook.value

    implicitWidth: panel.rc.panelWidth
    implicitHeight: column.implicitHeight

    ColorPickerStyle {
        id: panelLook
        objectName: "varnel.vexa_kit.colorPicker.style"
    }

    ColorPickerPanelState {
        id: draftState
        objectName: "varnel.vexa_kit.colorPicker.state"
        startHex: panel.startHex
        onDrafted: (hex) => panel.drafted(hex)
        onApplied: (hex) => panel.applied(hex)
        onCancelled: panel.cancelled()
    }

    Column {
        id: column
        width: panel.rc.panelWidth
        spacing: panel.rc.panelSpacing

        ToggleGroup {
            id: tabs
            objectName: "varnel.vexa_kit.colorPicker.tabs"
            width: column.width
            expanded: true
            size: ToggleGroupStyle.Sm
            value: draftState.activeMode
            items: [
                { value: ColorPickerPanelState.Rgb, label: VexaLocalizations.colorPickerTabRGB },
                { value: ColorPickerPanelState.Hsl, label: VexaLocalizations.colorPickerTabHSL },
                { value: ColorPickerPanelState.Hsv, label: VexaLocalizations.colorPickerTabHSV }
            ]
            onChanged: (value) => draftState.selectMode(value)
            Component.onCompleted: panelLook.styleTabs(tabs.look)
        }

        ColorPickerArea {
            objectName: "varnel.vexa_kit.colorPicker.area"
            width: column.width
            height: column.width
            panelState: draftState
            pickerLook: panelLook
        }

        ColorPickerHueSlider {
            objectName: "varnel.vexa_kit.colorPicker.hueSlider"
            width: column.width
            height: implicitHeight
            panelState: draftState
            pickerLook: panelLook
        }

        Row {
            id: inputs
            objectName: "varnel.vexa_kit.colorPicker.inputs"
            // The hex cell takes two shares of the row, each channel one.
            readonly property real share: (column.width - 3 * spacing) / 5
            width: column.width
            spacing: panel.rc.inputSpacing

            ColorPickerCell {
                objectName: "varnel.vexa_kit.colorPicker.hexCell"
                anchors.verticalCenter: parent.verticalCenter
                width: 2 * inputs.share
                panelState: draftState
                pickerLook: panelLook
                place: 0
                label: "HEX"
                maxLength: 7
            }

            Repeater {
                model: 3

                ColorPickerCell {
                    required property int index
                    objectName: "varnel.vexa_kit.colorPicker.channelCell." + index
                    anchors.verticalCenter: parent.verticalCenter
                    width: inputs.share
                    panelState: draftState
                    pickerLook: panelLook
                    place: index + 1
                    label: draftState.channelLabels[index]
                    maxLength: draftState.channelLengths[index]
                    centred: true
                }
            }
        }

        ColorPickerRecentRow {
            objectName: "varnel.vexa_kit.colorPicker.recent"
            visible: draftState.hasRecentStore
            width: column.width
            panelState: draftState
            pickerLook: panelLook
        }

        Item {
            objectName: "varnel.vexa_kit.colorPicker.actions"
            width: column.width
            height: actions.implicitHeight

            Row {
                id: actions
                anchors.right: parent.right

                Button {
                    objectName: "varnel.vexa_kit.colorPicker.cancel"
                    variant: ButtonStyle.Ghost
                    size: ButtonStyle.Sm
                    shape: ButtonStyle.Rectangle
                    text: VexaLocalizations.buttonCancel
                    child: Component {
                        WrappedText {
                            objectName: "varnel.vexa_kit.colorPicker.cancelLabel"
                            text: VexaLocalizations.buttonCancel
                            steps: ["bodySmall", "onSurface"]
                        }
                    }
                    onPressed: draftState.cancel()
                }

                Gap { size: 8 }

                Button {
                    objectName: "varnel.vexa_kit.colorPicker.save"
                    variant: ButtonStyle.Primary
                    size: ButtonStyle.Sm
                    shape: ButtonStyle.Rectangle
                    text: VexaLocalizations.buttonSave
                    child: Component {
                        WrappedText {
                            objectName: "varnel.vexa_kit.colorPicker.saveLabel"
                            text: VexaLocalizations.buttonSave
                            steps: ["bodySmall", "onPrimary"]
                        }
                    }
                    onPressed: draftState.save()
                }
            }
        }
    }
}
