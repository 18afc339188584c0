import QtQuick
import varnel.vexa_kit

// One text cell of the colour panel: its label centred above a small field. The field keeps its
// editor (the panel state's, by `place`) for the panel's life; what is typed goes to the state, and
// focus changes and Enter are reported so the state can write the draft back.
Column {
    id: cell

    required property ColorPickerPanelState panelState
    required property ColorPickerStyle pickerLook
    required property int place
    property string label
    property int maxLength: -1
    property bool centred: false
    readonly property alias field: field

    spacing: 0

    DefaultTextStyle {
        width: cell.width
        height: caption.implicitHeight
        font: cell.pickerLook.value.inputLabelStyle.font
        color: cell.pickerLook.value.inputLabelStyle.color
        lineHeight: cell.pickerLook.value.inputLabelStyle.lineHeight

        WrappedText {
            id: caption
            objectName: "varnel.vexa_kit.colorPicker.cellLabel"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: cell.label
            textFormat: Text.PlainText
            maximumLineCount: 1
        }
    }

    Gap { size: 2 }

    FormFieldHandleScope {
        width: cell.width
        height: field.height

        TextField {
            id: field
            objectName: "varnel.vexa_kit.colorPicker.cellField"
            readonly property bool hasFocus: field.logic.focused
            width: parent.width
            size: TextFieldStyle.Sm
            controller: cell.panelState.cellText(cell.place)
            maxLength: cell.maxLength
            selectAllOnFocus: true
            keyboardType: cell.centred ? TextFieldController.Number : TextFieldController.Text
            onChanged: (text) => cell.panelState.editCell(cell.place, text)
            onSubmitted: cell.panelState.finishCell(cell.place)
            onHasFocusChanged: cell.panelState.setCellFocused(cell.place, field.hasFocus)
            Component.onCompleted: cell.centred ? cell.pickerLook.styleChannelField(field.fieldStyle)
                                                : cell.pickerLook.styleHexField(field.fieldStyle)
        }
    }
}
