import QtQuick
import varnel.vexa_kit

// The kit's colour input: a trigger (swatch, hex code or placeholder, chevron) and a short hex field
// in one row, which as a whole opens and closes the colour panel below it. A whole hex code typed
// into the field commits at once; the panel's draft shows live in the row and commits on Save.
// Every commit reaches `changed` as an opaque colour and joins the window's recent colours.
//
//   ColorPicker { value: owner.accent; onChanged: (color) => owner.accent = color }
//
// The caller's CoreColorPickerStyle (the two widths) goes in from C++: `look.setStyle(style)`.
Item {
    id: picker

    // Alpha 0: no colour.
    required property color value
    signal changed(color color)

    readonly property alias look: colorLook
    readonly property alias logic: colorState
    readonly property alias popover: popover
    readonly property var rc: colorLook.value

    implicitWidth: popover.implicitWidth
    implicitHeight: popover.implicitHeight

    ColorPickerStyle {
        id: colorLook
        objectName: "varnel.vexa_kit.colorPicker.look"
    }

    ColorPickerState {
        id: colorState
        objectName: "varnel.vexa_kit.colorPicker.pickerState"
        value: picker.value
        onCommitted: (color) => picker.changed(color)
    }

    Popover {
        id: popover
        objectName: "varnel.vexa_kit.colorPicker.popover"
        width: implicitWidth
        height: implicitHeight
        placement: "bottom"
        trigger: PopoverHost.Click
        controller: colorState.controller
        modal: false
        closeOnAncestorScroll: false
        content: Component {
            ColorPickerPanel {
                id: panel
                objectName: "varnel.vexa_kit.colorPicker.panel"
                startHex: colorState.hexBuffer
                onDrafted: (hex) => colorState.draft(hex)
                onApplied: (hex) => colorState.apply(hex)
                onCancelled: colorState.cancel()
                // The recent colours changed while the panel is open (a code typed into the field).
                readonly property int recentRevision: colorState.recentRevision
                onRecentRevisionChanged: panel.draft.refreshRecent()
            }
        }
        Component.onCompleted: colorLook.stylePopover(popover.host)

        Row {
            objectName: "varnel.vexa_kit.colorPicker.row"

            ColorPickerTriggerField {
                objectName: "varnel.vexa_kit.colorPicker.trigger"
                anchors.verticalCenter: parent.verticalCenter
                pickerLook: colorLook
                hex: colorState.hexBuffer
                fill: colorState.swatchColor
                empty: colorState.emptyBuffer
            }

            Gap { size: 8 }

            // The field is made anew whenever the shown code changes (a whole code typed, a drag in
            // the panel), so it always starts from the code shown; what is being typed stays until then.
            FormFieldHandleScope {
                objectName: "varnel.vexa_kit.colorPicker.hexBox"
                anchors.verticalCenter: parent.verticalCenter
                width: picker.rc.hexFieldWidth
                height: childrenRect.height

                Repeater {
                    id: hexFields
                    model: [colorState.shownHex]

                    TextField {
                        required property string modelData
                        objectName: "varnel.vexa_kit.colorPicker.hexField"
                        width: parent.width
                        initialValue: modelData
                        maxLength: 7
                        selectAllOnFocus: true
                        onChanged: (text) => colorState.typeHex(text)
                        Component.onCompleted: colorLook.styleHexField(fieldStyle)
                    }
                }
            }
        }
    }
}
